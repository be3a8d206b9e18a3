#pragma once

#include <memory>
#include <string>

#include "engine/core/handle.h"
#include "engine/registry/ordered_map.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/task/task.h"
#include "gameplay/skins/skin_info_so.h"

namespace game {

/// Dresses an interface figure in a skin. A skin whose skeleton key the asset catalogue holds brings its own
/// skeleton data; the others are outfits of the shared rig, named by `outfits` (skeleton key to the rig's skin name),
/// as the player's figure in the level reads them.
class SkinFigure {
public:
    using Outfits = engine::OrderedMap<std::string, std::string>;

    /// What a figure needs to look like a skin.
    struct Look {
        std::shared_ptr<const engine::SkeletonData> data;  // null: keep the figure's data
        std::string outfit;                                // the rig's skin worn between poses; empty: the default
    };

    /// The outfit of the skin's skeleton key, or "" when none is known.
    static std::string OutfitOf(const SkinInfo_SO& skin, const Outfits& outfits);
    /// The skin's look: its own skeleton data when the catalogue has it, else `rig` in the skin's outfit. Data that
    /// fails to load is logged and gives the rig.
    static engine::Task<Look> LoadLook(std::shared_ptr<SkinInfo_SO> skin, Outfits outfits,
                                       std::shared_ptr<const engine::SkeletonData> rig);
    static void Wear(engine::SkeletonPlayer& figure, const Look& look);
    /// LoadLook, then Wear while the figure (held weakly) is still there.
    static engine::Task<> Dress(engine::Handle<engine::SkeletonGraphic> figure, std::shared_ptr<SkinInfo_SO> skin,
                                Outfits outfits, std::shared_ptr<const engine::SkeletonData> rig);
    /// Plays the animation `pose` looping on track 0 and puts the slots in the set-up pose. Wears the skin of the same
    /// name when the figure's data has one (skins with data of their own), else `outfit`.
    static void Pose(engine::SkeletonPlayer& figure, const std::string& pose, const std::string& outfit);
};

}  // namespace game
