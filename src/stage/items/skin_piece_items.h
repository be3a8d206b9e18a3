#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/registry/registry.h"

namespace game {

/// A skin-piece pickup removes itself at its first frame when no skin is left to assemble (or the skin-piece
/// feature is off). Its picture stays as authored.
class SkinPieceItems : public engine::Component {
public:
    static void Describe(engine::Class<SkinPieceItems>& type);

protected:
    void OnStart() override;

private:
    engine::Handle<engine::SpriteRenderer> _model;
};

}  // namespace game
