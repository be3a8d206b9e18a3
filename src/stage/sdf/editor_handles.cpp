/*
 * Exports the distance field of the component's sprite as a PNG when the GenerateSdf operation
 * runs. The method turns the sprite's name into a file name, resolves it with the export folder to
 * a path, has the generator build the field and hands the result to SaveTexture. A missing sprite,
 * an unresolved path or an existing file ends the run before anything is generated, while a failed
 * save throws.
 */
#include "stage/sdf/editor_handles.h"

#include <filesystem>
#include <stdexcept>

#include "engine/content/resource_path.h"
#include "engine/core/log.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/texture.h"
#include "engine/registry/registry.h"
#include "stage/sdf/signed_distance_field_generator_ex.h"

namespace game {

void EditorHandles::Describe(engine::Class<EditorHandles>& type) {
    type.Field("_sdfSprite", &EditorHandles::_sdfSprite)
        .Field("_exportPath", &EditorHandles::_exportPath)
        .Operation("GenerateSdf", &EditorHandles::GenerateSdf);
}

void EditorHandles::GenerateSdf() {
    const std::shared_ptr<engine::Sprite> sprite = _sdfSprite.Get();
    if (!sprite || sprite->Missing()) {
        engine::Log::Warning("EditorHandles {}: no sprite to export", GetObject().Name());
        return;
    }
    // A sprite named art/cat.svg gives cat_sdf.png. Sprites that share a stem also share this file
    // name, so in one folder the second export is skipped.
    const std::string name = std::filesystem::path(sprite->Name()).stem().string();
    const std::string fileName = name + "_sdf.png";
    // The folder is authored text: it must name a place inside the asset folder.
    const std::string resource = _exportPath.empty() ? fileName : _exportPath + "/" + fileName;
    const std::optional<std::filesystem::path> path = engine::ResolveResource(resource);
    if (!path) return;
    if (std::filesystem::exists(*path)) {
        engine::Log::Info(fileName + " already existed, skipping.");
        return;
    }
    engine::Rect whole;
    const engine::Texture& art = sprite->NativeTexture(whole);
    SaveTexture(*SignedDistanceFieldGeneratorEx::GenerateSdf(art, 100), path->string());
}

void EditorHandles::SaveTexture(const engine::Texture& texture, const std::string& path) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::string error;
    if (!texture.SavePng(path, error)) throw std::runtime_error("cannot save " + path + ": " + error);
    // Integer division rounds down, so 2047 bytes are logged as 1Kb.
    const auto bytes = std::filesystem::file_size(path);
    engine::Log::Info(std::to_string(bytes / 1024) + "Kb was saved as: " + path);
}

}  // namespace game
