/*
 * Resolves a clip in two steps: the JSON asset for the resource, then the sound that asset names,
 * taken from the audio system.
 */
#include "presentation/audio/clip_resource.h"

#include <filesystem>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/content/data_asset.h"
#include "engine/content/resource_path.h"
#include "engine/core/run.h"
#include "presentation/audio/audio_control.h"

namespace game {

std::shared_ptr<const engine::SoundClip> LoadClipResource(std::string_view resource) {
    const std::string name = "resources/" + std::string(resource);
    const auto file =
        engine::ResolveResourceUnder(engine::Run::Current().Options().assetDir, engine::WithJsonExtension(name));
    std::error_code ignored;
    // Checked before LoadDataAsset so a missing file ends here; passing an error_code keeps the
    // check from throwing.
    if (!file || !std::filesystem::is_regular_file(*file, ignored)) return nullptr;
    const auto asset = engine::LoadDataAsset<SoundClipAsset>(name);
    return asset ? engine::AudioSystem::Get().Clip(asset->file) : nullptr;
}

}  // namespace game
