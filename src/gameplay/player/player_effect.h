#pragma once

#include <memory>
#include <string>

#include "engine/core/color.h"
#include "engine/registry/asset_ref.h"
#include "engine/registry/registry.h"

namespace engine {
class Sprite;
class Object;
}  // namespace engine

namespace game {

class Player;

/// One timed change to the player, authored inside a pickup and applied in the pickup's order. Timed kinds take a
/// ticket from their class's counter: only the latest application of a class undoes itself, after `Duration()`
/// seconds of scaled time, as a delayed call on the player (dropped with it). Undos copy what they need when
/// applied, so they outlive the pickup that applied them.
class PlayerEffect {
public:
    static void Describe(engine::Class<PlayerEffect>& type);
    virtual ~PlayerEffect() = default;

    float Duration() const { return _duration; }
    void SetDuration(float duration) { _duration = duration; }
    virtual void Apply(Player& player) = 0;

protected:
    float _duration = 0.0f;  // seconds
};

class SpeedEffect : public PlayerEffect {
public:
    static void Describe(engine::Class<SpeedEffect>& type);
    static int& Count();
    void Apply(Player& player) override;
    float _ratio = 1.0f;
};

class InvisibleEffect : public PlayerEffect {
public:
    static void Describe(engine::Class<InvisibleEffect>& type);
    static int& Count();
    void Apply(Player& player) override;
    float _alpha = 0.3f;
};

class ScaleEffect : public PlayerEffect {
public:
    static void Describe(engine::Class<ScaleEffect>& type);
    static int& Count();
    void Apply(Player& player) override;
    float _scale = 1.0f;
};

/// Sends one "CollectKey" per application.
class KeyEffect : public PlayerEffect {
public:
    static void Describe(engine::Class<KeyEffect>& type);
    void Apply(Player& player) override;
};

/// Overlapping applications restore the order from before the first of them.
class ChangeLayerEffect : public PlayerEffect {
public:
    static void Describe(engine::Class<ChangeLayerEffect>& type);
    static int& Count();
    void Apply(Player& player) override;
    int _orderLayer = 0;
};

/// Flies over walls with the fly shield, and lands on the navigation mesh at the end. A player destroyed first only
/// gets its wall collision back.
class WalkThroughWallEffect : public PlayerEffect {
public:
    static void Describe(engine::Class<WalkThroughWallEffect>& type);
    static int& Count();
    void Apply(Player& player) override;
};

class RadarEffect : public PlayerEffect {
public:
    static void Describe(engine::Class<RadarEffect>& type);
    static int& Count();
    void Apply(Player& player) override;
};

/// Widens the torch to a 100° cone of `_expandRatio` units; overlapping applications restore the light from before
/// the first of them.
class ExpandLight : public PlayerEffect {
public:
    static void Describe(engine::Class<ExpandLight>& type);
    static int& Count();
    void Apply(Player& player) override;
    float _expandRatio = 1.0f;
};

class ZoomCamera : public PlayerEffect {
public:
    static void Describe(engine::Class<ZoomCamera>& type);
    static int& Count();
    void Apply(Player& player) override;
    float _zoomRatio = 1.0f;
};

class GlowEffect : public PlayerEffect {
public:
    static void Describe(engine::Class<GlowEffect>& type);
    void Apply(Player& player) override;
    engine::Color _color = engine::Color::White();
};

/// A copy of `_prefab` under the player's pop-up anchor, showing `Spr` when set, destroyed after `Duration()`.
class FloatPopEffect : public PlayerEffect {
public:
    static void Describe(engine::Class<FloatPopEffect>& type);
    void Apply(Player& player) override;
    std::string _prefab;  // template resource
    std::shared_ptr<engine::Sprite> Spr;
};

/// A copy of `_fxPrefab` on the player for 0.5 s, whatever the duration says.
class PlayFxPrefab : public PlayerEffect {
public:
    static void Describe(engine::Class<PlayFxPrefab>& type);
    void Apply(Player& player) override;
    std::string _fxPrefab;  // template resource
};

}  // namespace game
