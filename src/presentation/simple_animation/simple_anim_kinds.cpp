/*
 * Translates the base class's progress into an alpha, a scale or an anchored position. Init finds
 * the thing to drive: the fade adds a missing canvas group, while the slides fail without a
 * rectangle and so never animate. The scale kinds look their target up on each step and keep the
 * base Init. ApplyProgress then blends the two authored values and writes the result.
 */
#include "presentation/simple_animation/simple_anim_kinds.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/registry/registry.h"

namespace game::Lumatra::SimpleAnimation {
namespace {

template <class V>
V Lerp(const V& from, const V& to, float t) {
    // Not clamped: from 0 to 100, a progress of 1.1 gives 110, which lets overshooting eases show.
    return from + (to - from) * t;
}

// An interface rectangle scales about its pivot; anything else scales its object.
void ApplyScale(engine::Object& object, glm::vec3 scale) {
    // A rectangle takes only x and y, so the z of a vector scale has no effect on it.
    if (auto* rect = object.GetComponent<engine::RectTransform>()) {
        rect->SetScale({scale.x, scale.y});
        return;
    }
    object.SetLocalScale(scale);
}

bool FindRect(engine::Component& anim, engine::Handle<engine::RectTransform>& rect) {
    // A rectangle assigned beforehand wins, and may belong to another object.
    if (!rect) rect = anim.GetObject().GetComponent<engine::RectTransform>();
    if (rect) return true;
    engine::Log::Error("{} {}: no rectangle to slide", anim.GetObject().Name(), anim.ClassName());
    return false;
}

}  // namespace

bool SimpleAnimFade::Init() {
    // The order is the assigned group, then the object's own, then a new one, so a fade can always
    // run.
    if (!canvasGroup) canvasGroup = GetObject().GetComponent<engine::CanvasGroup>();
    if (!canvasGroup) canvasGroup = &GetObject().AddComponent<engine::CanvasGroup>();
    return true;
}

void SimpleAnimFade::ApplyProgress(float progress) {
    if (canvasGroup) canvasGroup->SetAlpha(Lerp(opacityStart, opacityEnd, progress));
}

void SimpleAnimScale::ApplyProgress(float progress) {
    // One number spreads to all three axes.
    ApplyScale(GetObject(), glm::vec3(Lerp(scaleStart, scaleEnd, progress)));
}

void SimpleAnimScaleVector::ApplyProgress(float progress) {
    ApplyScale(GetObject(), Lerp(scaleStart, scaleEnd, progress));
}

bool SimpleAnimSlide::Init() {
    return FindRect(*this, rect);
}

void SimpleAnimSlide::ApplyProgress(float progress) {
    if (rect) rect->SetAnchoredPosition(Lerp(posStart, posEnd, progress));
}

bool SimpleAnimSlideRelative::Init() {
    if (!FindRect(*this, rect)) return false;
    // Read once, before OnCreate or Run applies the first pose. Reading it again after a slide had
    // moved the rectangle would add the offset a second time.
    initialPos = rect->AnchoredPosition();
    return true;
}

void SimpleAnimSlideRelative::ApplyProgress(float progress) {
    if (!rect) return;
    // With initialPos (100, 50), posStart (-300, 0) and posEnd (0, 0), Relative slides from (-200,
    // 50) to (100, 50), while LocalPosition slides from (-300, 0) to (0, 0).
    const glm::vec2 origin = moveType == MoveType::Relative ? initialPos : glm::vec2(0.0f);
    rect->SetAnchoredPosition(origin + Lerp(posStart, posEnd, progress));
}

void SimpleAnimFade::Describe(engine::Class<SimpleAnimFade>& type) {
    type.Field("opacityStart", &SimpleAnimFade::opacityStart)
        .Field("opacityEnd", &SimpleAnimFade::opacityEnd)
        .Field("canvasGroup", &SimpleAnimFade::canvasGroup);
}

void SimpleAnimScale::Describe(engine::Class<SimpleAnimScale>& type) {
    type.Field("scaleStart", &SimpleAnimScale::scaleStart).Field("scaleEnd", &SimpleAnimScale::scaleEnd);
}

void SimpleAnimScaleVector::Describe(engine::Class<SimpleAnimScaleVector>& type) {
    type.Field("scaleStart", &SimpleAnimScaleVector::scaleStart).Field("scaleEnd", &SimpleAnimScaleVector::scaleEnd);
}

void SimpleAnimSlide::Describe(engine::Class<SimpleAnimSlide>& type) {
    type.Field("posStart", &SimpleAnimSlide::posStart)
        .Field("posEnd", &SimpleAnimSlide::posEnd)
        .Field("rect", &SimpleAnimSlide::rect);
}

// initialPos is registered as well, but Init overwrites it whenever a rectangle is found.
void SimpleAnimSlideRelative::Describe(engine::Class<SimpleAnimSlideRelative>& type) {
    type.Field("posStart", &SimpleAnimSlideRelative::posStart)
        .Field("posEnd", &SimpleAnimSlideRelative::posEnd)
        .Field("initialPos", &SimpleAnimSlideRelative::initialPos)
        .Field("rect", &SimpleAnimSlideRelative::rect)
        .Field("moveType", &SimpleAnimSlideRelative::moveType);
}

}  // namespace game::Lumatra::SimpleAnimation
