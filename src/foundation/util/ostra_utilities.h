#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <iterator>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/random.h"
#include "engine/core/run.h"
#include "engine/task/routine.h"
#include "engine/task/task.h"
#include "foundation/util/common_functions.h"
#include "foundation/util/debug_lines.h"
#include "foundation/util/random_order.h"

namespace engine {
class AnimClip;
class Camera;
class ClipAnimation;
class MeshRenderer;
class RenderTarget;
class Sprite;
class Texture;
struct Mesh;
}  // namespace engine

namespace game {

/// Shared small functions of the game's scene objects: random picks, a dictionary upsert, range tests, a string
/// hash, matrices, and the delayed call. All on the main thread, on the caller's stack; only the delayed call
/// resumes later, on the frame loop.
class OstraUtilities {
public:
    /// Starts the delayed call as a routine of `owner`: the action runs on a later frame once `delay` seconds of
    /// scaled time have passed (never within the call, never while the time scale is 0), and not at all when
    /// the owner is deactivated or destroyed first or the handle is stopped.
    static engine::RoutineHandle InvokeRoutine(engine::Component& owner, std::function<void()> action, float delay);
    /// The delayed call as a task without owner. An empty action fails when the wait ends.
    static engine::Task<> InvokeRoutine(std::function<void()> action, float delay);

    /// One element at a uniformly drawn index of the run's random source; an empty collection raises
    /// EmptyCollectionError.
    template <class Collection>
    static auto GetRandomElement(const Collection& collection) -> const typename Collection::value_type& {
        const auto count = static_cast<int>(std::distance(std::begin(collection), std::end(collection)));
        if (count == 0) throw Lumatra::Utils::EmptyCollectionError("GetRandomElement: the collection is empty");
        auto at = std::begin(collection);
        std::advance(at, engine::Random::Range(0, count));
        return *at;
    }

    /// `count` elements in blocks: each full block is a permutation of the collection, so nothing repeats within
    /// a block (the last of one block may equal the first of the next). Drawn from its own generator, seeded from
    /// the run's random source so a seeded run repeats. An empty collection raises std::invalid_argument.
    template <class Collection>
    static std::vector<typename Collection::value_type> GetRandomNonRepeating(const Collection& collection, int count) {
        using T = typename Collection::value_type;
        if (std::begin(collection) == std::end(collection))
            throw std::invalid_argument("Collection cannot be null or empty");
        std::mt19937 random(engine::Run::Current().GetRandom().Next());
        const auto pass = [&] { return detail::RandomOrder<T>(collection, [&] { return random() >> 1; }); };
        std::vector<T> result;
        std::vector<T> current = pass();
        size_t front = 0;
        while (count > 0) {
            if (front == current.size()) {
                current = pass();
                front = 0;
            }
            const size_t take = std::min(static_cast<size_t>(count), current.size() - front);
            result.insert(result.end(), current.begin() + static_cast<std::ptrdiff_t>(front),
                          current.begin() + static_cast<std::ptrdiff_t>(front + take));
            front += take;
            count -= static_cast<int>(take);
        }
        return result;
    }

    template <class Map, class K, class V>
    static void AddOrReplace(Map& dict, const K& key, const V& value) {
        dict.insert_or_assign(key, value);
    }

    /// Bounds excluded for floats, included for ints.
    static bool InRange(float value, float min, float max) { return min < value && value < max; }
    static bool InRange(int value, int min, int max) { return min <= value && value <= max; }
    /// hash = hash * 31 + each UTF-16 unit, wrapping. `input` is UTF-8.
    static int32_t StringToHash(const std::string& input);
    /// The bytes of a positive hash as characters, most significant first; empty for 0 or less. Not an inverse of
    /// StringToHash.
    static std::string HashToString(int32_t hash);
    /// Two decimals: 1.005 -> "1.00" (the float's exact value decides).
    static std::string FormatString(float f);
    static void LogCaller(int line, const std::string& memberName, const std::string& filePath);
    /// Selection belongs to an editor, which this game has not: always false.
    static bool IsAnyChildSelected(const void* transform) { return false; }
    static float ConvertDegToRad(float degrees) { return degrees * 0.017453292f; }
    /// Where `value` lies from `a` toward `b` by colour distance, 0 to 1.
    static float InverseLerpColor(engine::Color a, engine::Color b, engine::Color value);

    static glm::mat4 GetTranslationMatrix(glm::vec3 position);
    static glm::mat4 GetScaleMatrix(glm::vec3 scale);
    /// Rx * Ry * Rz, right-handed, degrees.
    static glm::mat4 GetRotationMatrix(glm::vec3 anglesDeg);
    static glm::mat4 Get_TRS_Matrix(glm::vec3 position, glm::vec3 rotationAngles, glm::vec3 scale);

    // Pictures. The engine's textures are RGBA with 8 bits a channel, the one format every function here makes.
    /// A clear texture of that size in a sprite over all of it: pivot in the middle, 100 pixels a unit.
    static std::shared_ptr<engine::Sprite> CreateSprite(int width, int height);
    /// What the target holds, read back into a new texture, in a sprite as CreateSprite makes. These three give
    /// null when there is no graphics context to read from.
    static std::shared_ptr<engine::Sprite> CreateSpriteFromRenderTexture(engine::RenderTarget& renderTexture);
    /// What the target holds, read back into a new readable texture (needs the graphics context).
    static std::shared_ptr<engine::Texture> GetTexture2D(engine::RenderTarget& renderTexture);
    /// Lets go of the caller's target: a camera still drawing into it keeps it alive, otherwise its GPU objects
    /// go with it. Empty: nothing.
    static void ReleaseTexture(std::shared_ptr<engine::RenderTarget>& renderTexture);
    /// Draws the frame once with the camera drawing into a new screen-sized target, and returns what it drew.
    static std::shared_ptr<engine::Texture> CaptureCamera(engine::Camera& camera);
    /// The same with only the layers of `layerMask`, returning the target; the camera's mask and target are put
    /// back afterwards.
    static std::shared_ptr<engine::RenderTarget> CaptureCamera(engine::Camera& camera, uint32_t layerMask);

    /// The clip of the animation's state at `index` in the order the clips were added; null past the end.
    static const engine::AnimClip* GetClipByIndex(engine::ClipAnimation& animation, size_t index);

    /// One mesh of all the renderers' meshes, each placed by its object's world transform about `pivot`, the mean
    /// of the objects' world positions. Renderers without a mesh add nothing but still count toward the pivot.
    static std::shared_ptr<engine::Mesh> CombineMesh(const std::vector<engine::MeshRenderer*>& meshFilters,
                                                     glm::vec3& pivot);

    /// The 12 edges of the box as lines of that colour for `duration` seconds (one frame when 0).
    static void DebugDrawBounds(const Bounds& bounds, engine::Color colour, float duration);
    /// The same edges for one frame: there is no editor to keep gizmos in, so they draw as debug lines too.
    static void GizmosDrawBounds(const Bounds& bounds, engine::Color colour);
};

}  // namespace game
