#pragma once

#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/handle.h"
#include "engine/ui/layout/rect_transform.h"
#include "engine/ui/widgets/graphic.h"
#include "presentation/simple_animation/simple_anim_base.h"

// The animation kinds that move one property between a hidden and a shown value. A scale acts on the interface
// rectangle's scale when the object has one, else on the object's own scale; the slides move a rectangle's
// anchored position.

namespace game::Lumatra::SimpleAnimation {

/// The alpha of a canvas group (the object's own, added when missing).
class SimpleAnimFade : public SimpleAnimBase {
public:
    float opacityStart = 0.0f;
    float opacityEnd = 1.0f;
    engine::Handle<engine::CanvasGroup> canvasGroup;

    static void Describe(engine::Class<SimpleAnimFade>& type);

protected:
    bool Init() override;
    void ApplyProgress(float progress) override;
};

class SimpleAnimScale : public SimpleAnimBase {
public:
    float scaleStart = 0.0f;
    float scaleEnd = 1.0f;

    static void Describe(engine::Class<SimpleAnimScale>& type);

protected:
    void ApplyProgress(float progress) override;
};

class SimpleAnimScaleVector : public SimpleAnimBase {
public:
    glm::vec3 scaleStart{0.0f};
    glm::vec3 scaleEnd{1.0f};

    static void Describe(engine::Class<SimpleAnimScaleVector>& type);

protected:
    void ApplyProgress(float progress) override;
};

/// Anchored positions, in the parent's canvas units.
class SimpleAnimSlide : public SimpleAnimBase {
public:
    glm::vec2 posStart{0.0f};
    glm::vec2 posEnd{0.0f};
    engine::Handle<engine::RectTransform> rect;  // the object's own when empty

    static void Describe(engine::Class<SimpleAnimSlide>& type);

protected:
    bool Init() override;
    void ApplyProgress(float progress) override;
};

/// As a slide, but with `Relative` the two positions are offsets from where the rectangle stood when the
/// animation was first used (`initialPos`).
class SimpleAnimSlideRelative : public SimpleAnimBase {
public:
    enum class MoveType : int32_t { LocalPosition = 0, Relative = 1 };

    glm::vec2 posStart{0.0f};
    glm::vec2 posEnd{0.0f};
    glm::vec2 initialPos{0.0f};
    engine::Handle<engine::RectTransform> rect;
    MoveType moveType = MoveType::Relative;

    static void Describe(engine::Class<SimpleAnimSlideRelative>& type);

protected:
    bool Init() override;
    void ApplyProgress(float progress) override;
};

}  // namespace game::Lumatra::SimpleAnimation
