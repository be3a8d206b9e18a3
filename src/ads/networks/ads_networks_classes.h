#pragma once

namespace engine {
class Registry;
}

namespace game {

/// The ad networks' classes that data files may name: the network adapters, the plug-in bridges and the game's
/// ads API.
/// The app calls it once per run, after the layers below.
void RegisterAdsNetworksClasses(engine::Registry& registry);

}  // namespace game
