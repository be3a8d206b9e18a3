/*
 * Carries resolved theme values to their targets: images, tile maps, the active state of objects,
 * and authored calls. Binding<T>::ApplyFromState calls ApplyValue only for a first value or one
 * that differs from the last, so nothing here compares values. Targets are handles, looked up at
 * every push because they may be gone by then. The image bindings and ActiveBinding fall back to
 * the host's object, which works only once the host has set itself as owner.
 */
#include "presentation/theme/theme_bindings.h"

#include "engine/core/log.h"
#include "engine/registry/registry.h"

namespace game {
namespace {

// The set image, else the host object's own image, looked for again at every push while none is set.
engine::Image* FindImage(engine::Handle<engine::Image>& image, const Ostrany::OstraFlexTheme::BindingBase& binding) {
    if (!image)
        if (auto* owner = binding.Owner())
            image = engine::Handle<engine::Image>(owner->GetObject().GetComponent<engine::Image>());
    return image.Get();
}

void ShowSprite(engine::Image& image, const std::shared_ptr<engine::Sprite>& sprite, bool setNativeSize) {
    image.SetSprite(sprite);
    // A null sprite is still handed to the image, but the size stays, as there is no sprite to
    // take it from.
    if (setNativeSize && sprite) image.SetNativeSize();
}

}  // namespace

void ImageSpriteBinding::Describe(engine::Class<ImageSpriteBinding>& type) {
    type.Field("_image", &ImageSpriteBinding::_image).Field("_setNativeSize", &ImageSpriteBinding::_setNativeSize);
}

void ImageSpriteBinding::ApplyValue(const std::shared_ptr<engine::Sprite>& value) {
    if (engine::Image* image = FindImage(_image, *this)) ShowSprite(*image, value, _setNativeSize);
}

void ImageSpritev2Binding::Describe(engine::Class<ImageSpritev2Binding>& type) {
    type.Field("_image", &ImageSpritev2Binding::_image)
        .Field("_sprite", &ImageSpritev2Binding::_sprite)
        .Field("_setNativeSize", &ImageSpritev2Binding::_setNativeSize);
}

// The number only serves as a signal: pushes of 3, 3 and 5 set the sprite twice, since the
// repeated 3 is dropped before this call.
void ImageSpritev2Binding::ApplyValue(const int32_t&) {
    if (engine::Image* image = FindImage(_image, *this)) ShowSprite(*image, _sprite.Get(), _setNativeSize);
}

void ImageColorBinding::Describe(engine::Class<ImageColorBinding>& type) {
    type.Field("_image", &ImageColorBinding::_image);
}

void ImageColorBinding::ApplyValue(const engine::Color& value) {
    if (engine::Image* image = FindImage(_image, *this)) image->SetColor(value);
}

void ActiveBinding::Describe(engine::Class<ActiveBinding>& type) {
    type.Field("_target", &ActiveBinding::_target);
}

void ActiveBinding::ApplyValue(const bool& value) {
    // The fallback is stored, so later pushes reuse it while that object lives. Without an owner
    // the target stays empty and the flag is dropped.
    if (!_target)
        if (auto* owner = Owner()) _target = owner->GetObject().Self();
    if (engine::Object* target = _target.Get()) target->SetActive(value);
}

void ActiveGroupBinding::Describe(engine::Class<ActiveGroupBinding>& type) {
    type.Field("_target", &ActiveGroupBinding::_target);
}

void ActiveGroupBinding::ApplyValue(const bool& value) {
    // A copy: showing one object may run code that edits this binding's host.
    const std::vector<engine::Handle<engine::Object>> targets = _target;
    // Each handle is looked up at its turn, so an object destroyed by an earlier SetActive is
    // skipped. There is no fallback to the host's object here.
    for (const auto& target : targets)
        if (engine::Object* object = target.Get()) object->SetActive(value);
}

void TileColorBinding::Describe(engine::Class<TileColorBinding>& type) {
    type.Field("_tile", &TileColorBinding::_tile);
}

void TileColorBinding::ApplyValue(const engine::Color& value) {
    // Unlike the image bindings, this does not search the host's object: without a tile map the
    // colour is dropped.
    if (engine::TileMap* tile = _tile.Get()) tile->SetColor(value);
}

void CallbackBinding::Describe(engine::Class<CallbackBinding>& type) {
    type.Field("callback", &CallbackBinding::callback);
}

void CallbackBinding::ApplyValue(const bool&) {
    engine::Log::Info("callback");
    // The calls run for false as well as for true. They need a live owner, so a binding registered
    // without a host invokes nothing.
    if (!callback.Empty() && Owner()) callback.Invoke();
}

}  // namespace game
