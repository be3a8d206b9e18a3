#pragma once

#include <memory>
#include <string>

#include "ads/core/ports/main_thread_poster.h"
#include "sdk/java_bridge.h"

namespace game {

/// The native-ad plug-in's load listener for one slot, made with the slot. The plug-in calls it on its own threads;
/// each method posts the call, with the slot's tag, to NativeAdBridge's handler of the same name on the frame loop.
class NativeAdLoadCallback final : public sdk::java::JavaProxy {
public:
    NativeAdLoadCallback(std::string tag, std::shared_ptr<TrevikGames::TrevikAds::MainThreadPoster> poster);
    sdk::java::Value Invoke(std::string_view method, const sdk::java::Args& args) override;

private:
    std::string _tag;
    std::shared_ptr<TrevikGames::TrevikAds::MainThreadPoster> _poster;
};

/// The plug-in's display listener, a new one for every show; posts as the load listener does.
class NativeAdDisplayCallback final : public sdk::java::JavaProxy {
public:
    NativeAdDisplayCallback(std::string tag, std::shared_ptr<TrevikGames::TrevikAds::MainThreadPoster> poster);
    sdk::java::Value Invoke(std::string_view method, const sdk::java::Args& args) override;

private:
    std::string _tag;
    std::shared_ptr<TrevikGames::TrevikAds::MainThreadPoster> _poster;
};

}  // namespace game
