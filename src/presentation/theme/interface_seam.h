#pragma once

// The drawing assets and interface components that themes, tween components and button feedback touch. Sprites,
// textures and materials are the engine's own. The interface widgets (image, canvas group, rectangle, button,
// toggle) and fonts are being built in the engine's interface toolkit; until it lands these stand-ins hold just the
// members this layer uses and draw nothing, and each becomes an alias of (or a thin adapter over) the real one
// without anything above this file changing. The sprite renderer and tile map stand in for the engine's until their
// materials take a tint and the tile map a single colour.

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/gfx/material.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/texture.h"

namespace game::seam {

// The engine's drawing assets. A texture value holds any texture; fonts wait for the interface toolkit.
using Sprite = engine::Sprite;
using Texture = engine::Texture;
using Material = engine::Material;
struct Font {
    std::string name;
};
using SpriteList = std::vector<std::shared_ptr<Sprite>>;
using StringList = std::vector<std::string>;

/// An interface picture. Its material colour is its own (never shared) and multiplies its colour.
class Image : public engine::Component {
public:
    const std::shared_ptr<Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { _sprite = std::move(sprite); }
    engine::Color GetColor() const { return _color; }
    void SetColor(engine::Color color) { _color = color; }
    engine::Color MaterialColor() const { return _materialColor; }
    void SetMaterialColor(engine::Color color) { _materialColor = color; }
    /// Takes the sprite's own size (interface units are art pixels, 100 to a world unit); nothing without a sprite.
    void SetNativeSize() {
        if (_sprite) _size = _sprite->Size() * 100.0f;
    }
    glm::vec2 Size() const { return _size; }
    void SetSize(glm::vec2 size) { _size = size; }

private:
    std::shared_ptr<Sprite> _sprite;
    engine::Color _color = engine::Color::White();
    engine::Color _materialColor = engine::Color::White();
    glm::vec2 _size{100.0f};
};

/// Fades a subtree of the interface as one.
class CanvasGroup : public engine::Component {
public:
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = alpha; }

private:
    float _alpha = 1.0f;
};

/// An interface rectangle's placement relative to its anchors, in interface units.
class RectTransform : public engine::Component {
public:
    glm::vec2 AnchoredPosition() const { return _anchored; }
    void SetAnchoredPosition(glm::vec2 position) { _anchored = position; }

private:
    glm::vec2 _anchored{0.0f};
};

/// A world sprite. Like the image, its material colour is its own.
class SpriteRenderer : public engine::Component {
public:
    engine::Color GetColor() const { return _color; }
    void SetColor(engine::Color color) { _color = color; }
    engine::Color MaterialColor() const { return _materialColor; }
    void SetMaterialColor(engine::Color color) { _materialColor = color; }

private:
    engine::Color _color = engine::Color::White();
    engine::Color _materialColor = engine::Color::White();
};

/// A tile map's tint over every cell.
class TileMap : public engine::Component {
public:
    engine::Color GetColor() const { return _color; }
    void SetColor(engine::Color color) { _color = color; }

private:
    engine::Color _color = engine::Color::White();
};

class Button : public engine::Component {
public:
    engine::Event<>& OnClick() { return _onClick; }
    /// What a tap on the button does.
    void Click() {
        if (_interactable) _onClick.Raise();
    }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }

private:
    engine::Event<> _onClick;
    bool _interactable = true;
};

class Toggle : public engine::Component {
public:
    bool IsOn() const { return _isOn; }
    /// Raises the value-changed event when the value changes.
    void SetIsOn(bool on) {
        if (on == _isOn) return;
        _isOn = on;
        _onValueChanged.Raise(on);
    }
    engine::Event<bool>& OnValueChanged() { return _onValueChanged; }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }

private:
    engine::Event<bool> _onValueChanged;
    bool _isOn = false;
    bool _interactable = true;
};

}  // namespace game::seam
