/*
 * Static shorthands that look up the current run on each call and pass straight to its clock or
 * random source. They hold no state of their own, so a change of the current run changes what they
 * read.
 */
#include "engine/core/random.h"
#include "engine/core/run.h"
#include "engine/time/clock.h"

namespace engine {

float Time::DeltaTime() {
    return Run::Current().GetClock().DeltaTime();
}
float Time::UnscaledDeltaTime() {
    return Run::Current().GetClock().UnscaledDeltaTime();
}
float Time::Now() {
    return Run::Current().GetClock().Time();
}
float Time::Unscaled() {
    return Run::Current().GetClock().UnscaledTime();
}
double Time::Real() {
    return Run::Current().GetClock().RealTime();
}
float Time::Scale() {
    return Run::Current().GetClock().TimeScale();
}
void Time::SetScale(float scale) {
    Run::Current().GetClock().SetTimeScale(scale);
}
float Time::SinceLevelLoad() {
    return Run::Current().GetClock().TimeSinceLevelLoad();
}
int64_t Time::Frame() {
    return Run::Current().GetClock().FrameCount();
}

float Random::Value() {
    return Run::Current().GetRandom().Value();
}
float Random::Range(float min, float max) {
    return Run::Current().GetRandom().Range(min, max);
}
// The argument types pick the overload: two ints reach the integer form, two floats the one above.
int Random::Range(int min, int max) {
    return Run::Current().GetRandom().Range(min, max);
}
void Random::Seed(uint64_t seed) {
    Run::Current().GetRandom().Seed(seed);
}

}  // namespace engine
