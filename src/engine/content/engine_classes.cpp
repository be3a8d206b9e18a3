/*
 * Fills a registry with the engine's classes, enums and asset loaders, so that content can name
 * them by strings such as "engine::Camera". Simple components are registered here one by one,
 * while particles, feedback, animation, timelines, skeletons, lights and UI are left to helper
 * functions. Sprites and textures get a loader each, and a fallback set at the end serves data
 * assets, looking classes up in the registry at the time of each call.
 */
#include "engine/animation/clip_animation.h"
#include "engine/animation/feedback_player.h"
#include "engine/animation/timeline.h"
#include "engine/audio/mixer.h"
#include "engine/audio/sound_emitter.h"
#include "engine/content/data_asset.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/particle_emitter.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/gfx/tile_map.h"
#include "engine/gfx/virtual_camera.h"
#include "engine/light/lighting.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_surface.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/tile_wall_collider.h"
#include "engine/registry/registry.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/ui/ui_classes.h"

namespace engine {

void RegisterEngineClasses(Registry& registry) {
    registry.Register<DataAsset>("engine::DataAsset");
    // Pictures are named by their file under the asset folder ("art/player/head.svg").
    registry.SetAssetLoader<Sprite>([](const std::string& path) { return Sprite::Load(path); });
    // Textures too, at the picture's own size ("resources/cat.svg").
    registry.SetAssetLoader<Texture>([](const std::string& path) { return Texture::Load(path); });
    registry.RegisterEnum<TextureFilter>("engine::TextureFilter",
                                         {{"Linear", TextureFilter::Linear}, {"Nearest", TextureFilter::Nearest}});
    registry.RegisterEnum<CameraKind>("engine::CameraKind",
                                      {{"Base", CameraKind::Base}, {"Overlay", CameraKind::Overlay}});
    registry.Register<Camera>("engine::Camera");
    registry.Register<VirtualCamera>("engine::VirtualCamera");
    registry.Register<CameraBrain>("engine::CameraBrain");
    registry.Register<RendererComponent>("engine::RendererComponent");
    // The second template argument gives the base class, which is what lets a query for
    // "engine::RendererComponent" accept a SpriteRenderer or a TileMap as well.
    registry.Register<SpriteRenderer, RendererComponent>("engine::SpriteRenderer");
    registry.Register<TileMap, RendererComponent>("engine::TileMap");
    RegisterParticleClasses(registry);
    RegisterFeedbackClasses(registry);
    registry.RegisterEnum<SoundGroup>(
        "engine::SoundGroup",
        {{"Music", SoundGroup::Music}, {"Effects", SoundGroup::Effects}, {"Voice", SoundGroup::Voice}});
    registry.Register<SoundEmitter>("engine::SoundEmitter");
    registry.RegisterEnum<Body::Type>(
        "engine::Body::Type",
        {{"Dynamic", Body::Type::Dynamic}, {"Kinematic", Body::Type::Kinematic}, {"Static", Body::Type::Static}});
    registry.Register<Body>("engine::Body");
    registry.Register<Collider>("engine::Collider");
    registry.Register<CircleCollider, Collider>("engine::CircleCollider");
    registry.Register<BoxCollider, Collider>("engine::BoxCollider");
    registry.Register<TileWallCollider, Collider>("engine::TileWallCollider");
    registry.Register<NavSurface>("engine::NavSurface");
    registry.Register<NavAgent>("engine::NavAgent");
    RegisterAnimationClasses(registry);
    RegisterTimelineClasses(registry);
    RegisterSkeletonClasses(registry);
    RegisterLightClasses(registry);
    RegisterUiClasses(registry);
    // AssetRef<T> of a data asset class loads through the data-asset cache.
    registry.SetFallbackLoader([&registry](std::type_index wanted, const std::string& path) -> std::shared_ptr<void> {
        const ClassInfo* type = registry.FindClass(wanted);
        // Null is the answer both for a type the registry does not know and for a known class that
        // is not a data asset; the path is not looked at in either case.
        if (!type || !type->IsA(typeid(DataAsset))) return nullptr;
        std::shared_ptr<DataAsset> asset = LoadDataAsset(path, wanted);
        if (!asset) return nullptr;
        const DataAsset& loaded = *asset;
        const ClassInfo* actual = registry.FindClass(typeid(loaded));
        // The caller gets a pointer to the wanted class, though the object may be of a class
        // derived from it. dynamic_cast<void*> finds the start of the complete object and CastTo
        // goes from there to the wanted part. This shared_ptr constructor shares ownership with
        // the asset, so the whole object lives as long as the returned pointer.
        return std::shared_ptr<void>(asset, actual->CastTo(wanted, dynamic_cast<void*>(asset.get())));
    });
}

}  // namespace engine
