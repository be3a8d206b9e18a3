/*
 * Builds the parameter lists of the two screen-navigation events and hands them to
 * MetricbinWrapper's list overload. The controller form of ScreenGo reads the scene name and goes
 * through the name-based form, so both send the same four parameters.
 */
#include "analytics/metricbin/tracking_helper.h"

#include "analytics/metricbin/metricbin_wrapper.h"
#include "engine/core/run.h"

namespace game {
namespace {

using TrevikGames::Tracking::MetricbinWrapper;
using TrevikGames::Tracking::ParameterData;

// A float is a kind the Firebase conversion accepts; it widens to double there.
float SecondsOnScreen() {
    return engine::Run::Current().GetClock().TimeSinceLevelLoad();
}

}  // namespace

void TrackingHelper::ScreenGo(const Vx::View::IController& controller, const std::string& to,
                              const std::string& reason) {
    ScreenGo(controller.SceneName(), to, reason);
}

// Call this before the next single scene load: the clock is read here, and after the load it would
// give the new scene's time.
void TrackingHelper::ScreenGo(const std::string& from, const std::string& to, const std::string& reason) {
    MetricbinWrapper::LogEvent("screen_go", {ParameterData("screen_name", to), ParameterData("button_name", reason),
                                             ParameterData("prev_screen_name", from),
                                             ParameterData("prev_screen_duration", SecondsOnScreen())});
}

void TrackingHelper::ScreenExit(const Vx::View::IController& controller) {
    MetricbinWrapper::LogEvent("screen_exit", {ParameterData("prev_screen_name", controller.SceneName()),
                                               ParameterData("prev_screen_duration", SecondsOnScreen())});
}

}  // namespace game
