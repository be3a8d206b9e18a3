#pragma once

#include <string>

#include "engine/animation/clip_animation.h"
#include "engine/core/handle.h"
#include "presentation/screens/scene_animation.h"

namespace game::Vx::View {

/// Plays a named show clip and hide clip of the ClipAnimation on the same object, by hand in real time, each
/// lasting the manager's SceneAnimationDuration. The engine's own clip stepping is left idle for these clips, so
/// the time scale never holds a screen change. A missing clip animation or clip is logged and reports at once.
class SceneLegacyAnimation : public SceneAnimation {
public:
    void HideBeforeShowing() override;
    void Show() override;
    void Hide() override;

    bool Animating() const override { return _isPlayingLegacyAnim; }
    engine::ClipAnimation* Animation();
    void SetClipNames(std::string show, std::string hide) {
        _showAnimName = std::move(show), _hideAnimName = std::move(hide);
    }

    static void Describe(engine::Class<SceneLegacyAnimation>& type);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    /// The clip's state, or null (logged) when there is none of that name.
    engine::ClipState* Clip(const std::string& name);
    void PlayClip(const std::string& name);
    void Report(const std::string& name);

    std::string _showAnimName = "Show";
    std::string _hideAnimName = "Hide";
    double _timeAtLastFrame = 0.0;
    double _timeAtCurrentFrame = 0.0;
    float _deltaTime = 0.0f;
    float _accumTime = 0.0f;
    bool _isPlayingLegacyAnim = false;
    bool _isEndAnim = false;
    std::string _currClipName;
    engine::Handle<engine::ClipAnimation> _animation;
};

}  // namespace game::Vx::View
