/*
 * Works out what a figure must wear for a skin, then puts it on. Loading is a task that can
 * suspend, while wearing and posing act at once on a live figure. The shared rig is the fallback
 * on every path that yields no skeleton data of the skin's own.
 */
#include "meta/shop/skin_figure.h"

#include "engine/core/log.h"
#include "engine/core/run.h"

namespace game {

std::string SkinFigure::OutfitOf(const SkinInfo_SO& skin, const Outfits& outfits) {
    if (const std::string* outfit = outfits.Find(skin.SkeletonPath())) return *outfit;
    return {};
}

engine::Task<SkinFigure::Look> SkinFigure::LoadLook(std::shared_ptr<SkinInfo_SO> skin, Outfits outfits,
                                                    std::shared_ptr<const engine::SkeletonData> rig) {
    // The fallback is complete before anything can fail, so the early exit, a null result and a
    // thrown error all return a usable look. A null skin gives the rig with an empty outfit.
    Look look{rig, skin ? OutfitOf(*skin, outfits) : std::string()};
    if (!skin || !engine::Run::Current().Catalogue().Find(skin->SkeletonPath())) co_return look;
    try {
        if (std::shared_ptr<engine::SkeletonData> own = co_await skin->GetSkeletonAsset()) look.data = own;
    } catch (const std::exception& error) {
        engine::Log::Warning("[SkinFigure] Skin '{}' did not load: {}", skin->Name(), error.what());
    }
    co_return look;
}

void SkinFigure::Wear(engine::SkeletonPlayer& figure, const Look& look) {
    if (look.data) figure.SetData(look.data);
    figure.SetSkin(look.outfit);
}

engine::Task<> SkinFigure::Dress(engine::Handle<engine::SkeletonGraphic> figure, std::shared_ptr<SkinInfo_SO> skin,
                                 Outfits outfits, std::shared_ptr<const engine::SkeletonData> rig) {
    const Look look = co_await LoadLook(std::move(skin), std::move(outfits), std::move(rig));
    // The handle is resolved only after the load, because the figure may be destroyed while the
    // task is suspended.
    if (engine::SkeletonGraphic* target = figure.Get()) Wear(*target, look);
}

void SkinFigure::Pose(engine::SkeletonPlayer& figure, const std::string& pose, const std::string& outfit) {
    figure.Play(pose, true, 0);
    engine::Skeleton* skeleton = figure.GetSkeleton();
    // Without a skeleton there is nothing to search, so the outfit is used.
    figure.SetSkin(skeleton && skeleton->HasSkin(pose) ? pose : outfit);
    if (skeleton) skeleton->SetSlotsToSetupPose();
}

}  // namespace game
