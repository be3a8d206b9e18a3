#pragma once

#include <string>

#include "presentation/screens/controller.h"

namespace engine {
template <class T>
class Class;
}

namespace game {

/// The booster pack of level 7, for a rewarded ad: the wings and the soda at the start of every try of that level.
class StarterPackController : public Vx::View::Controller {
public:
    static constexpr const char* STARTERPACK_SCENE_NAME = "StarterPack";
    static constexpr const char* Placement = "XmasBooster_Reward";

    static void Describe(engine::Class<StarterPackController>& type);

    std::string SceneName() const override { return STARTERPACK_SCENE_NAME; }
    void OnKeyBack() override {}

    /// Watches the ad; the reward adds the pack to the profile, closes the offer and saves. A declined ad leaves
    /// the offer open. The buttons wait while the ad is on its way.
    void Claim();
    void Close();

private:
    bool _adPending = false;
};

}  // namespace game
