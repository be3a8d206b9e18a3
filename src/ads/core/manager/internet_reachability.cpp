/*
 * Holds one reachability value per run: Set overwrites it, Current reads it back, and a run in
 * which nobody called Set reads as connected.
 */
#include "ads/core/manager/internet_reachability.h"

#include "engine/core/run.h"

namespace game::TrevikGames::TrevikAds {

namespace {
struct ReachabilityState {
    NetworkReachability value = NetworkReachability::ViaLocalAreaNetwork;
};
}  // namespace

NetworkReachability InternetReachability::Current() {
    return engine::PerRun<ReachabilityState>().value;
}

void InternetReachability::Set(NetworkReachability reachability) {
    engine::PerRun<ReachabilityState>().value = reachability;
}

}  // namespace game::TrevikGames::TrevikAds
