/*
 * Holds the non-template helpers behind OstraUtilities: text hashing, transform matrices, reading
 * pictures back from the GPU, mesh merging and box outlines. They keep no state of their own and
 * mostly stand alone, but some build on each other: CombineMesh places vertices with
 * Get_TRS_Matrix, the sprite made from a render target goes through GetTexture2D, and the box
 * outlines end in DebugLines. CaptureCamera changes the camera it is given for the length of one
 * capture and then puts it back.
 */
#include "foundation/util/ostra_utilities.h"

#include <cmath>

#include "engine/animation/clip_animation.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/mesh_renderer.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/texture.h"
#include "engine/text/format.h"

namespace game {

namespace {
// UTF-8 to UTF-16 units; a malformed byte counts as one unit of its own value.
std::vector<uint16_t> Utf16Units(const std::string& text) {
    std::vector<uint16_t> units;
    for (size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many bytes the character takes.
        size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        // A sequence cut off by the end of the text is read as a single byte, which keeps the loop
        // below inside the string.
        if (i + length > text.size()) length = 1;
        // The mask strips the length bits from the lead byte: for two bytes 0x7F >> 2 = 0x1F.
        // Bytes C3 A9 give 0x03, then 0x03 << 6 | 0x29 = 0xE9.
        uint32_t code = length == 1 ? byte : byte & (0x7Fu >> length);
        for (size_t k = 1; k < length; ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        // Codes past 16 bits become a surrogate pair, so they add two units to the hash: 0x1F600
        // leaves 0xF600, which splits into 0xD83D and 0xDE00.
        if (code >= 0x10000) {
            code -= 0x10000;
            units.push_back(static_cast<uint16_t>(0xD800 + (code >> 10)));
            units.push_back(static_cast<uint16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            units.push_back(static_cast<uint16_t>(code));
        }
        i += length;
    }
    return units;
}
}  // namespace

int32_t OstraUtilities::StringToHash(const std::string& input) {
    uint32_t hash = 0;  // unsigned, so the wrap is defined
    // For "ab" this gives 97 * 31 + 98 = 3105.
    for (const uint16_t unit : Utf16Units(input))
        hash = hash * 31u + unit;
    return static_cast<int32_t>(hash);
}

std::string OstraUtilities::HashToString(int32_t hash) {
    std::string text;
    // Takes the lowest byte first and puts each later one in front: 0x4142 yields "B", then "AB".
    // The shift brings in zeros, so at most four characters come out.
    while (hash > 0) {
        text.insert(text.begin(), static_cast<char>(hash & 255));
        hash >>= 8;
    }
    return text;
}

std::string OstraUtilities::FormatString(float f) {
    return engine::Fixed(f, 2);
}

void OstraUtilities::LogCaller(int line, const std::string& memberName, const std::string& filePath) {
    engine::Log::Info("{} :: {} :: {}", line, memberName, filePath);
}

float OstraUtilities::InverseLerpColor(engine::Color a, engine::Color b, engine::Color value) {
    const float d = glm::distance(a.ToVec4(), b.ToVec4());
    // Equal end colours would divide by zero below, so they give 0 whatever `value` is.
    if (d == 0.0f) return 0.0f;
    return std::min(glm::distance(value.ToVec4(), a.ToVec4()) / d, 1.0f);
}

glm::mat4 OstraUtilities::GetTranslationMatrix(glm::vec3 position) {
    glm::mat4 matrix(1.0f);
    // Column 3 holds the translation, as glm matrices are column-major and multiply column
    // vectors.
    matrix[3] = glm::vec4(position, 1.0f);
    return matrix;
}

glm::mat4 OstraUtilities::GetScaleMatrix(glm::vec3 scale) {
    return glm::mat4(glm::vec4(scale.x, 0, 0, 0), glm::vec4(0, scale.y, 0, 0), glm::vec4(0, 0, scale.z, 0),
                     glm::vec4(0, 0, 0, 1));
}

glm::mat4 OstraUtilities::GetRotationMatrix(glm::vec3 anglesDeg) {
    const glm::vec3 r = glm::radians(anglesDeg);
    const float cx = std::cos(r.x), sx = std::sin(r.x);
    const float cy = std::cos(r.y), sy = std::sin(r.y);
    const float cz = std::cos(r.z), sz = std::sin(r.z);
    // glm is column-major: each vec4 below is a column.
    const glm::mat4 rx(glm::vec4(1, 0, 0, 0), glm::vec4(0, cx, sx, 0), glm::vec4(0, -sx, cx, 0), glm::vec4(0, 0, 0, 1));
    const glm::mat4 ry(glm::vec4(cy, 0, -sy, 0), glm::vec4(0, 1, 0, 0), glm::vec4(sy, 0, cy, 0), glm::vec4(0, 0, 0, 1));
    const glm::mat4 rz(glm::vec4(cz, sz, 0, 0), glm::vec4(-sz, cz, 0, 0), glm::vec4(0, 0, 1, 0), glm::vec4(0, 0, 0, 1));
    // With column vectors the rightmost factor acts first: the turn about z, then y, then x.
    // Swapping factors changes the result whenever more than one angle is set.
    return rx * ry * rz;
}

glm::mat4 OstraUtilities::Get_TRS_Matrix(glm::vec3 position, glm::vec3 rotationAngles, glm::vec3 scale) {
    // Scale acts first, in the object's own axes, then the rotation, then the move. In another
    // order the offset itself would be scaled or turned.
    return GetTranslationMatrix(position) * GetRotationMatrix(rotationAngles) * GetScaleMatrix(scale);
}

std::shared_ptr<engine::Sprite> OstraUtilities::CreateSprite(int width, int height) {
    return engine::Sprite::FromTexture(std::make_shared<engine::Texture>(width, height), {}, {0.5f, 0.5f}, 100.0f);
}

std::shared_ptr<engine::Sprite> OstraUtilities::CreateSpriteFromRenderTexture(engine::RenderTarget& renderTexture) {
    auto texture = GetTexture2D(renderTexture);
    return texture ? engine::Sprite::FromTexture(std::move(texture), {}, {0.5f, 0.5f}, 100.0f) : nullptr;
}

std::shared_ptr<engine::Texture> OstraUtilities::GetTexture2D(engine::RenderTarget& renderTexture) {
    auto texture = renderTexture.ReadBack();  // null without a graphics context
    if (texture) texture->Apply();
    return texture;
}

void OstraUtilities::ReleaseTexture(std::shared_ptr<engine::RenderTarget>& renderTexture) {
    renderTexture.reset();
}

std::shared_ptr<engine::Texture> OstraUtilities::CaptureCamera(engine::Camera& camera) {
    // Passing the camera's own mask leaves its layers as they are. The temporary target lives
    // until the end of this statement, long enough for the read back.
    return CaptureCamera(camera, camera.CullingMask())->ReadBack();
}

std::shared_ptr<engine::RenderTarget> OstraUtilities::CaptureCamera(engine::Camera& camera, uint32_t layerMask) {
    engine::Renderer& renderer = engine::Renderer::Current();
    const glm::ivec2 screen = renderer.ScreenSize();
    auto target = std::make_shared<engine::RenderTarget>(screen.x, screen.y);
    const uint32_t mask = camera.CullingMask();
    // Mask and target are saved before either is changed. The shared pointer also keeps the
    // earlier target alive while the camera points at the new one.
    std::shared_ptr<engine::RenderTarget> previous = camera.Target();
    camera.SetCullingMask(layerMask);
    camera.SetTarget(target);
    renderer.Capture();  // the whole frame, offscreen: the camera draws into its target on the way
    camera.SetCullingMask(mask);
    camera.SetTarget(std::move(previous));
    return target;
}

const engine::AnimClip* OstraUtilities::GetClipByIndex(engine::ClipAnimation& animation, size_t index) {
    const engine::ClipState* state = animation.StateAt(index);
    // The caller gets a borrowed pointer to the state's clip and must not delete it.
    return state ? &state->Clip() : nullptr;
}

std::shared_ptr<engine::Mesh> OstraUtilities::CombineMesh(const std::vector<engine::MeshRenderer*>& meshFilters,
                                                          glm::vec3& pivot) {
    // `pivot` is output only: its incoming value is overwritten. An empty list leaves it at zero
    // and yields an empty mesh. The renderer pointers are dereferenced unchecked, so none may be
    // null.
    pivot = glm::vec3(0.0f);
    for (const engine::MeshRenderer* filter : meshFilters)
        pivot += filter->GetObject().WorldPosition();
    if (!meshFilters.empty()) pivot /= static_cast<float>(meshFilters.size());
    auto combined = std::make_shared<engine::Mesh>();
    for (const engine::MeshRenderer* filter : meshFilters) {
        const auto& mesh = filter->GetMesh();
        if (!mesh) continue;
        const engine::Object& object = filter->GetObject();
        // Subtracting the pivot makes the vertices relative to it, so an object that shows the
        // combined mesh belongs at `pivot` to cover the originals.
        const glm::mat4 place =
            Get_TRS_Matrix(object.WorldPosition() - pivot, object.WorldEuler(), object.LossyScale());
        // Has to be read before this mesh's vertices are appended, because its indices count from
        // its own first vertex. After a mesh of 4 vertices, index 0 of the next becomes 4.
        const auto first = static_cast<uint32_t>(combined->vertices.size());
        // Taken by value, so the source mesh stays unchanged. Only the position is transformed;
        // the other vertex fields are copied as they are.
        for (engine::MeshVertex vertex : mesh->vertices) {
            vertex.position = glm::vec3(place * glm::vec4(vertex.position, 1.0f));
            combined->vertices.push_back(vertex);
        }
        for (const uint32_t index : mesh->indices)
            combined->indices.push_back(first + index);
    }
    return combined;
}

void OstraUtilities::DebugDrawBounds(const Bounds& bounds, engine::Color colour, float duration) {
    const glm::vec3 lo = bounds.Min(), hi = bounds.Max();
    // Corners 0-3 the bottom face (y low), 4-7 the top face, in the same order round the box.
    const glm::vec3 corner[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z},
                                 {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
    // Each pass draws a bottom edge, a top edge and the upright between them, 3 * 4 = 12 in all.
    // The modulo closes the loops: at i = 3 corner 3 joins 0, and 7 joins 4.
    for (int i = 0; i < 4; ++i) {
        DebugLines::Draw(corner[i], corner[(i + 1) % 4], colour, duration);
        DebugLines::Draw(corner[4 + i], corner[4 + (i + 1) % 4], colour, duration);
        DebugLines::Draw(corner[i], corner[4 + i], colour, duration);
    }
}

void OstraUtilities::GizmosDrawBounds(const Bounds& bounds, engine::Color colour) {
    DebugDrawBounds(bounds, colour, 0.0f);
}

}  // namespace game
