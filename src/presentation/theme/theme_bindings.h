#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/tile_map.h"
#include "engine/registry/asset_ref.h"
#include "engine/registry/scene_event.h"
#include "engine/ui/widgets/image.h"
#include "presentation/theme/theme_binding_host.h"

namespace engine {
template <class T>
class Class;
}

namespace game {

using Ostrany::OstraFlexTheme::Binding;

/// Shows the token's sprite on an image (the host's own image when none is set). With `_setNativeSize` a live
/// sprite also resizes the image to the sprite's size.
class ImageSpriteBinding : public Binding<std::shared_ptr<engine::Sprite>> {
public:
    static void Describe(engine::Class<ImageSpriteBinding>& type);
    ImageSpriteBinding() = default;
    explicit ImageSpriteBinding(engine::Handle<engine::Image> image, bool setNativeSize = false)
        : _image(image), _setNativeSize(setNativeSize) {}

protected:
    void ApplyValue(const std::shared_ptr<engine::Sprite>& value) override;

private:
    engine::Handle<engine::Image> _image;
    bool _setNativeSize = false;
};

/// Shows its own sprite on an image whenever the token's integer first arrives or changes.
class ImageSpritev2Binding : public Binding<int32_t> {
public:
    static void Describe(engine::Class<ImageSpritev2Binding>& type);
    ImageSpritev2Binding() = default;
    ImageSpritev2Binding(engine::Handle<engine::Image> image, const std::shared_ptr<engine::Sprite>& sprite,
                         bool setNativeSize = false)
        : _image(image), _setNativeSize(setNativeSize) {
        _sprite.Set(sprite, sprite ? sprite->Name() : std::string());
    }

protected:
    void ApplyValue(const int32_t& value) override;

private:
    engine::Handle<engine::Image> _image;
    engine::AssetRef<engine::Sprite> _sprite;  // authored as the picture's path
    bool _setNativeSize = false;
};

/// Tints an image (the host's own image when none is set).
class ImageColorBinding : public Binding<engine::Color> {
public:
    static void Describe(engine::Class<ImageColorBinding>& type);
    ImageColorBinding() = default;
    explicit ImageColorBinding(engine::Handle<engine::Image> image) : _image(image) {}

protected:
    void ApplyValue(const engine::Color& value) override;

private:
    engine::Handle<engine::Image> _image;
};

/// Shows or hides an object (the host's own when none is set). Put the host outside the target: hiding the
/// host's own object disables the host.
class ActiveBinding : public Binding<bool> {
public:
    static void Describe(engine::Class<ActiveBinding>& type);
    ActiveBinding() = default;
    explicit ActiveBinding(engine::Handle<engine::Object> target) : _target(target) {}

protected:
    void ApplyValue(const bool& value) override;

private:
    engine::Handle<engine::Object> _target;
};

/// Shows or hides each object of a list, in order.
class ActiveGroupBinding : public Binding<bool> {
public:
    static void Describe(engine::Class<ActiveGroupBinding>& type);
    ActiveGroupBinding() = default;
    explicit ActiveGroupBinding(std::vector<engine::Handle<engine::Object>> targets) : _target(std::move(targets)) {}

protected:
    void ApplyValue(const bool& value) override;

private:
    std::vector<engine::Handle<engine::Object>> _target;
};

/// Tints a tile map.
class TileColorBinding : public Binding<engine::Color> {
public:
    static void Describe(engine::Class<TileColorBinding>& type);
    TileColorBinding() = default;
    explicit TileColorBinding(engine::Handle<engine::TileMap> tile) : _tile(tile) {}

protected:
    void ApplyValue(const engine::Color& value) override;

private:
    engine::Handle<engine::TileMap> _tile;
};

/// Runs authored calls whenever the token's flag first arrives or changes; the flag itself is passed nowhere.
class CallbackBinding : public Binding<bool> {
public:
    static void Describe(engine::Class<CallbackBinding>& type);
    engine::SceneEvent callback;

protected:
    void ApplyValue(const bool& value) override;
};

/// Hands each new value to code.
template <class T>
class GenericBinding : public Binding<T> {
public:
    GenericBinding() = default;
    explicit GenericBinding(std::function<void(const T&)> onApply) : OnApply(std::move(onApply)) {}
    std::function<void(const T&)> OnApply;

protected:
    void ApplyValue(const T& value) override {
        if (OnApply) OnApply(value);
    }
};

}  // namespace game
