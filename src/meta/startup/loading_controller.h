#pragma once

#include <string>
#include <string_view>

#include "engine/core/handle.h"
#include "engine/ui/text/text.h"
#include "presentation/screens/controller.h"

namespace engine {
template <class T>
class Class;
}

namespace game {

/// The screen of the "Loading" scene, the framework's loading scene: a label that spells "Charging..." dot by dot,
/// over and over, while it is enabled. The back key does nothing.
class LoadingController : public Vx::View::Controller {
public:
    static constexpr const char* LOADING_SCENE_NAME = "Loading";
    static constexpr float RevealSeconds = 2.5f;

    static void Describe(engine::Class<LoadingController>& type);

    std::string SceneName() const override { return LOADING_SCENE_NAME; }
    void OnKeyBack() override {}

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Handle<engine::Text> _loadingLabel;
};

/// A text tween's text at `progress` (0..1): the first round(progress x length) characters of `to`, followed by
/// what is left of `from` beyond them.
std::string RevealText(std::string_view from, std::string_view to, float progress);

}  // namespace game
