#include "foundation/timing/time_source.h"

#include "engine/core/run.h"

namespace game::TrevikGames::Core {

float ScaledTimeSource::Now() const {
    return engine::Run::Current().GetClock().Time();
}

float StartupRealtimeSource::Now() const {
    return static_cast<float>(engine::Run::Current().GetClock().RealTime());
}

SystemRealtimeSource::SystemRealtimeSource() : _startTime(engine::Run::Current().GetClock().Now()) {}

float SystemRealtimeSource::Now() const {
    return std::chrono::duration<float>(engine::Run::Current().GetClock().Now() - _startTime).count();
}

}  // namespace game::TrevikGames::Core
