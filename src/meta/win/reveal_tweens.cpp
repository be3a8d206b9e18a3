/*
 * Builds the short tweens of the reveals: scale, material float and colour alpha. Each getter and
 * setter captures a weak handle and checks it on every call, so a tween that outlives its object
 * does nothing. Each tween is also given its component as target, which lets callers kill it
 * through that component.
 */
#include "meta/win/reveal_tweens.h"

#include "engine/gfx/material.h"
#include "engine/ui/layout/rect_transform.h"
#include "engine/ui/widgets/graphic.h"

namespace game {

engine::Tween RevealTweens::ScaleTo(engine::Object& object, float to, float seconds, engine::Ease ease) {
    auto* rect = object.GetComponent<engine::RectTransform>();
    // An object without a rectangle gets a default, empty tween instead of a failure.
    if (!rect) return {};
    const engine::Handle<engine::RectTransform> weak(rect);
    return engine::TweenTo([weak] { return weak ? weak->Scale().x : 1.0f; },
                           [weak](float s) {
                               if (weak) weak->SetScale({s, s});
                           },
                           to, seconds)
        .SetEase(ease)
        .SetTarget(engine::Handle<engine::Component>(rect));
}

engine::Tween RevealTweens::PopIn(engine::Object& object) {
    object.SetActive(true);
    // The scale is zeroed first because ScaleTo takes no start value: its getter reads the current
    // scale, which must be 0 here.
    if (auto* rect = object.GetComponent<engine::RectTransform>()) rect->SetScale({0.0f, 0.0f});
    return ScaleTo(object, 1.0f, 0.4f, engine::Ease::OutBack);
}

engine::Tween RevealTweens::MaterialFloat(engine::Graphic& graphic, const std::string& property, float from, float to,
                                          float seconds) {
    const engine::Handle<engine::Graphic> weak(&graphic);
    // The start value is written at once, so the getter reads `from` and the graphic does not show
    // an older value before the first step.
    if (engine::Material* material = graphic.GetMaterial()) material->SetFloat(property, from);
    return engine::TweenTo(
               [weak, property] {
                   engine::Material* material = weak ? weak->GetMaterial() : nullptr;
                   return material ? material->GetFloat(property) : 0.0f;
               },
               [weak, property](float value) {
                   if (engine::Material* material = weak ? weak->GetMaterial() : nullptr)
                       material->SetFloat(property, value);
               },
               to, seconds)
        .SetTarget(engine::Handle<engine::Component>(&graphic));
}

engine::Tween RevealTweens::Fade(engine::Graphic& graphic, float to, float seconds) {
    const engine::Handle<engine::Graphic> weak(&graphic);
    return engine::TweenTo([weak] { return weak ? weak->GetColor().a : 0.0f; },
                           [weak](float a) {
                               // The colour is read again on each step and only its alpha
                               // replaced, so a tint set meanwhile survives.
                               if (weak) weak->SetColor(weak->GetColor().WithAlpha(a));
                           },
                           to, seconds)
        .SetTarget(engine::Handle<engine::Component>(&graphic));
}

}  // namespace game
