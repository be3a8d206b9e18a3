/*
 * Turns the tween's progress into an alpha, a scale or a position for one screen panel. Show and
 * Hide work out a start and an end value and call Play; ApplyProgress then eases between the two,
 * and OnEndAnimation reports the end through the base class. All writes go through Apply, which
 * asks Driven whether the needed component is there. When it is not, Show and Hide report at once
 * and nothing is played.
 */
#include "presentation/screens/scene_default_animation.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/gfx/renderer.h"
#include "engine/registry/registry.h"
#include "engine/ui/layout/canvas.h"
#include "presentation/screens/manager.h"

namespace game::Vx::View {
namespace {
constexpr float kFallbackDuration = 0.283f;  // seconds, when the manager's duration is not above 0
}

void SceneDefaultAnimation::OnCreate() {
    const float duration = Manager::SceneAnimationDuration();
    _animationDuration = duration > 0.0f ? duration : kFallbackDuration;
    _showEase = GetEasingFunction(_showEaseType);
    _hideEase = GetEasingFunction(_hideEaseType);
}

// The easing functions are looked up once and kept, so the types and the functions have to change
// together. A call before OnCreate also holds, since OnCreate looks the functions up again from
// the stored types.
void SceneDefaultAnimation::SetEaseTypes(EaseType show, EaseType hide) {
    _showEaseType = show, _hideEaseType = hide;
    _showEase = GetEasingFunction(show);
    _hideEase = GetEasingFunction(hide);
}

engine::RectTransform* SceneDefaultAnimation::RectTransform() {
    if (!_rectTransform) _rectTransform = GetObject().GetComponent<engine::RectTransform>();
    return _rectTransform.Get();
}

// The search starts at the parent, so a canvas on the animated object itself is never taken as the
// area to travel across. A failed search is tried again on the next call; a canvas once found is
// kept while its handle stays valid.
engine::RectTransform* SceneDefaultAnimation::CanvasRectTransform() {
    if (!_canvasRectTransform) {
        engine::Object* parent = GetObject().Parent();
        if (engine::Canvas* canvas = parent ? parent->GetComponentInParent<engine::Canvas>() : nullptr)
            _canvasRectTransform = canvas->GetObject().GetComponent<engine::RectTransform>();
    }
    return _canvasRectTransform.Get();
}

engine::CanvasGroup* SceneDefaultAnimation::CanvasGroup() {
    if (!_canvasGroup) _canvasGroup = GetObject().GetComponent<engine::CanvasGroup>();
    return _canvasGroup.Get();
}

SceneDefaultAnimation::AnimationType SceneDefaultAnimation::Driven() {
    const bool missing = _animationType == AnimationType::Fade
                             ? !CanvasGroup()
                             : _animationType != AnimationType::None && !RectTransform();
    if (!missing) return _animationType;
    // Apply calls Driven for each value it writes, so the flag keeps the warning to one per
    // animation.
    if (!_warned) {
        _warned = true;
        engine::Log::Warning("[VxMgr] '{}' has no {} to animate; it shows and hides at once", GetObject().Name(),
                             _animationType == AnimationType::Fade ? "canvas group" : "rectangle");
    }
    return AnimationType::None;
}

glm::vec2 SceneDefaultAnimation::TravelSize() {
    if (engine::RectTransform* canvasRect = CanvasRectTransform()) {
        if (engine::Canvas* canvas = canvasRect->GetObject().GetComponent<engine::Canvas>()) {
            // The layout is brought up to date before either size below is read. A canvas on a
            // root object gives its own size, a nested one the size of its rectangle.
            canvas->EnsureLayout();
            if (!canvasRect->GetObject().Parent()) return canvas->Size();
        }
        return canvasRect->Size();
    }
    return glm::vec2(engine::Renderer::Current().ScreenSize());
}

// The meaning of the pair depends on the type: alpha in x for a fade, a scale for both axes, or an
// anchored position. With a travel width of 1000 and the panel at y = 150, SlideFromRight gives
// (1000, 150) to (0, 150). The horizontal slides keep the panel's y, while the vertical ones end
// at (0, 0).
void SceneDefaultAnimation::ShowRange(glm::vec2& from, glm::vec2& to) {
    const glm::vec2 size = TravelSize();
    const float y = RectTransform() ? RectTransform()->AnchoredPosition().y : 0.0f;
    to = glm::vec2(0.0f);
    switch (_animationType) {
        case AnimationType::None:
            break;
        case AnimationType::Fade:
            from = glm::vec2(0.0f), to = glm::vec2(1.0f, 0.0f);
            return;
        case AnimationType::Scale:
            from = glm::vec2(0.0f), to = glm::vec2(1.0f);
            return;
        case AnimationType::SlideFromBottom:
            from = {0.0f, -size.y};
            return;
        case AnimationType::SlideFromTop:
            from = {0.0f, size.y};
            return;
        case AnimationType::SlideFromLeft:
            from = {-size.x, y}, to = {0.0f, y};
            return;
        case AnimationType::SlideFromRight:
            from = {size.x, y}, to = {0.0f, y};
            return;
    }
    // Only None gets here; both outputs become zero, so the caller never reads an unset vector.
    from = to;
}

void SceneDefaultAnimation::Apply(glm::vec2 value) {
    // Asked again for each value, so a component that goes away in the middle of a tween ends the
    // writes instead of being used through a null pointer.
    switch (Driven()) {
        case AnimationType::None:
            return;
        case AnimationType::Fade:
            CanvasGroup()->SetAlpha(value.x);
            return;
        case AnimationType::Scale:
            RectTransform()->SetScale(value);
            return;
        default:
            RectTransform()->SetAnchoredPosition(value);
            return;
    }
}

void SceneDefaultAnimation::HideBeforeShowing() {
    if (Driven() == AnimationType::None) return;
    glm::vec2 from, to;
    ShowRange(from, to);
    Apply(from);
}

void SceneDefaultAnimation::Show() {
    if (Driven() == AnimationType::None) {
        OnShown();
        return;
    }
    ShowRange(_start, _end);
    _state = State::SHOW;
    Play();
}

void SceneDefaultAnimation::Hide() {
    if (Driven() == AnimationType::None) {
        OnHidden();
        return;
    }
    // The arguments are swapped, so the hidden pose lands in _end: the slide from (1000, 150) to
    // (0, 150) now runs from (0, 150) to (1000, 150).
    ShowRange(_end, _start);
    _state = State::HIDE;
    Play();
}

void SceneDefaultAnimation::ApplyProgress(float progress) {
    const EasingFunction& ease = _state == State::SHOW ? _showEase : _hideEase;
    Apply({ease(_start.x, _end.x, progress), ease(_start.y, _end.y, progress)});
}

void SceneDefaultAnimation::OnEndAnimation() {
    // The state is copied and reset before the report, because the report may lead to another Show
    // or Hide that sets _state anew; a reset after it would lose that.
    const State ended = _state;
    _state = State::IDLE;
    if (ended == State::HIDE) OnHidden();
    if (ended == State::SHOW) OnShown();
}

void SceneDefaultAnimation::Describe(engine::Class<SceneDefaultAnimation>& type) {
    type.Field("m_AnimationType", &SceneDefaultAnimation::_animationType)
        .Field("m_ShowEaseType", &SceneDefaultAnimation::_showEaseType)
        .Field("m_HideEaseType", &SceneDefaultAnimation::_hideEaseType);
}

}  // namespace game::Vx::View
