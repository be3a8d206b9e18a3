/*
 * The check is made once, in OnStart, so a pickup that passes it is not removed here if the pieces
 * run out later.
 */
#include "stage/items/skin_piece_items.h"

#include "engine/core/object.h"
#include "engine/core/run.h"
#include "gameplay/skins/game_config.h"

namespace game {

void SkinPieceItems::Describe(engine::Class<SkinPieceItems>& type) {
    type.Field("_model", &SkinPieceItems::_model);
}

void SkinPieceItems::OnStart() {
    if (!SkinPieceConfig::IsRemain()) engine::Run::Current().GetWorld().Destroy(GetObject());
}

}  // namespace game
