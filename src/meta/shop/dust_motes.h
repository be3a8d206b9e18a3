#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/registry/asset_ref.h"
#include "engine/ui/widgets/image.h"

namespace engine {
template <class T>
class Class;
class Sprite;
}  // namespace engine

namespace game {

/// Dust drifting up through an interface rectangle: a small pool of images under this object, each born at a random
/// spot of the lower part, rising and swaying, fading in and out over its life. The colour is the start colour of
/// new motes and is given at once to every live one. Scaled time.
class DustMotes : public engine::Component {
public:
    static void Describe(engine::Class<DustMotes>& type);

    engine::Color StartColor() const { return _startColor; }
    /// The start colour, also for every live mote.
    void SetColor(engine::Color color);
    int LiveCount() const;
    /// The colour live mote `index` is tinted with (alpha aside), for tests.
    engine::Color MoteColor(int index) const;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    struct Mote {
        engine::Handle<engine::Image> image;
        glm::vec2 start{0.0f};  // fractions of the rectangle
        float age = 0.0f;
        float life = 0.0f;  // 0: not alive
        float sway = 0.0f;  // phase
        float size = 0.0f;
    };
    void Spawn(Mote& mote);
    void Place(Mote& mote);

    engine::AssetRef<engine::Sprite> _sprite;
    engine::Color _startColor = engine::Color::White();
    int _count = 18;
    float _rate = 4.0f;               // motes a second
    glm::vec2 _lifetime{3.0f, 5.0f};  // seconds
    glm::vec2 _size{14.0f, 30.0f};    // canvas units
    float _rise = 0.7f;               // share of the rectangle's height a mote climbs in its life
    float _alpha = 0.8f;              // at the middle of its life
    std::vector<Mote> _motes;
    float _carry = 0.0f;
};

}  // namespace game
