#pragma once

namespace game::TrevikGames::TrevikAds {

enum class NetworkReachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

/// Whether the device can reach the internet, as the ads' load rule asks it. Nothing below the ads knows the
/// device's connectivity, so whoever does (the app, a test) sets it; reachable until told otherwise. Per run.
class InternetReachability {
public:
    static NetworkReachability Current();
    static void Set(NetworkReachability reachability);
};

}  // namespace game::TrevikGames::TrevikAds
