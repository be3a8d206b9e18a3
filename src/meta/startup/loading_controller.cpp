/*
 * Animates the loading label with an endlessly repeating tween that starts on enable and is killed
 * on disable. Each step passes its progress to RevealText, which mixes the start and end texts.
 */
#include "meta/startup/loading_controller.h"

#include <algorithm>

#include "engine/registry/registry.h"
#include "engine/text/format.h"
#include "engine/tween/tween.h"

namespace game {

std::string RevealText(std::string_view from, std::string_view to, float progress) {
    const int shown = std::clamp(engine::RoundToInt(std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(to.size())),
                                 0, static_cast<int>(to.size()));
    std::string text(to.substr(0, static_cast<size_t>(shown)));
    // At 0.5 of "Charging..." round(5.5) = 6 letters come from the new text and "ng" from the old
    // one, so nothing seems to change; at 0.8 round(8.8) = 9 shows the first dot.
    if (from.size() > static_cast<size_t>(shown)) text += from.substr(static_cast<size_t>(shown));
    return text;
}

void LoadingController::OnEnable() {
    static constexpr std::string_view kFrom = "Charging";
    static constexpr std::string_view kTo = "Charging...";
    if (!_loadingLabel) return;
    const engine::Handle<engine::Text> label = _loadingLabel;
    label->SetText(std::string(kFrom));
    auto progress = std::make_shared<float>(0.0f);
    engine::TweenTo([progress] { return *progress; },
                    [progress, label](float value) {
                        *progress = value;
                        if (engine::Text* text = label.Get()) text->SetText(RevealText(kFrom, kTo, value));
                    },
                    1.0f, RevealSeconds)
        .SetLoops(-1, engine::LoopType::Restart)
        .SetTarget(engine::Handle<engine::Component>(this));
}

void LoadingController::OnDisable() {
    // The tween loops without end, so it has to be killed here; otherwise the next enable would
    // add a second one writing to the same label.
    engine::KillTweens(engine::Handle<engine::Component>(this));
}

void LoadingController::Describe(engine::Class<LoadingController>& type) {
    type.Field("_loadingLabel", &LoadingController::_loadingLabel);
}

}  // namespace game
