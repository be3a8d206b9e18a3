#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/registry/asset_ref.h"

namespace engine {
class Sprite;
class Texture;
template <class T>
class Class;
}  // namespace engine

namespace game {

/// An authoring tool on a scene object: exports the distance field of `_sdfSprite` as "<name>_sdf.png" into
/// `_exportPath` under the asset folder, for shaders that draw outlines, glows and soft edges.
class EditorHandles : public engine::Component {
public:
    static void Describe(engine::Class<EditorHandles>& type);

    /// Generates and saves the field with a border of 100; an existing file is left alone (and logged).
    void GenerateSdf();

private:
    static void SaveTexture(const engine::Texture& texture, const std::string& path);

    engine::AssetRef<engine::Sprite> _sdfSprite;
    std::string _exportPath;  // a folder under the asset folder ("art/sdf")
};

}  // namespace game
