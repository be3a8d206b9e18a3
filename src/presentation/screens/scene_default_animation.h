#pragma once

#include <glm/glm.hpp>

#include "engine/core/handle.h"
#include "engine/ui/layout/rect_transform.h"
#include "engine/ui/widgets/graphic.h"
#include "presentation/screens/scene_animation.h"

namespace game::Vx::View {

/// A fade, scale or slide of the object it sits on (a child of the screen's canvas), lasting the manager's
/// SceneAnimationDuration. Slides move by the size of the nearest ancestor canvas, in its units (by the screen's
/// pixels when there is none). A fade without a canvas group, or a scale or slide without a rectangle, is logged
/// and acts as None.
class SceneDefaultAnimation : public SceneAnimation {
public:
    enum class AnimationType : int32_t {
        None,
        Fade,
        Scale,
        SlideFromBottom,
        SlideFromTop,
        SlideFromLeft,
        SlideFromRight
    };
    enum class State : int32_t { IDLE, SHOW, HIDE };

    void HideBeforeShowing() override;
    void Show() override;
    void Hide() override;
    void ApplyProgress(float progress) override;
    void OnEndAnimation() override;

    AnimationType Type() const { return _animationType; }
    void SetType(AnimationType type) { _animationType = type; }
    void SetEaseTypes(EaseType show, EaseType hide);

    engine::RectTransform* RectTransform();
    engine::RectTransform* CanvasRectTransform();
    engine::CanvasGroup* CanvasGroup();

    static void Describe(engine::Class<SceneDefaultAnimation>& type);

protected:
    void OnCreate() override;

private:
    /// The type that can actually be driven here (None when what it drives is missing).
    AnimationType Driven();
    glm::vec2 TravelSize();
    /// The (start, end) of a show; a hide runs it backwards.
    void ShowRange(glm::vec2& from, glm::vec2& to);
    void Apply(glm::vec2 value);

    AnimationType _animationType = AnimationType::SlideFromRight;
    EaseType _showEaseType = EaseType::easeInOutExpo;
    EaseType _hideEaseType = EaseType::easeInOutExpo;
    glm::vec2 _start{0.0f};
    glm::vec2 _end{0.0f};
    engine::Handle<engine::RectTransform> _rectTransform;
    engine::Handle<engine::RectTransform> _canvasRectTransform;
    engine::Handle<engine::CanvasGroup> _canvasGroup;
    State _state = State::IDLE;
    EasingFunction _showEase;
    EasingFunction _hideEase;
    bool _warned = false;
};

}  // namespace game::Vx::View
