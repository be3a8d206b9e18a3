#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "foundation/util/random_order.h"

namespace engine {
class Object;
}

namespace game::Lumatra::Utils {

/// Raised by the random picks on an empty collection.
class EmptyCollectionError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

namespace detail {
template <class T>
std::string ElementText(const T& value) {
    if constexpr (fmt::is_formattable<T>::value) {
        return fmt::format("{}", value);
    } else {
        return "?";
    }
}
}  // namespace detail

/// Small stateless helpers over lists, maps, colours, vectors, layers and objects. Errors are logged, never thrown,
/// except by GetRandom on an empty list.
class CommonFunctions {
public:
    /// The element at `index`; out of range: logged (when asked), then the first element for a negative index, the
    /// last for a large one, `p_Default` for an empty list.
    template <class T>
    static T GetIndexOrHighest(std::span<const T> list, int index, bool showError = true, T p_Default = T{}) {
        if (index >= 0 && static_cast<size_t>(index) < list.size()) return list[static_cast<size_t>(index)];
        if (showError) engine::Log::Error("Error: array out of bound, index {}", index);
        if (list.empty()) return p_Default;
        return index < 0 ? list.front() : list.back();
    }
    template <class T>
    static T GetIndexOrHighest(const std::vector<T>& list, int index, bool showError = true, T p_Default = T{}) {
        return GetIndexOrHighest(std::span<const T>(list), index, showError, std::move(p_Default));
    }
    /// One-based access, clamped, with the error log.
    template <class T>
    static T GetArrayStartAtOne(const std::vector<T>& list, int id) {
        return GetIndexOrHighest(list, id - 1, true, T{});
    }

    template <class Map>
    static typename Map::mapped_type GetDict(const Map& dict, const typename Map::key_type& index,
                                             bool showError = true) {
        if (const auto found = dict.find(index); found != dict.end()) return found->second;
        if (showError) engine::Log::Error("Error: dictionary does not contain index " + detail::ElementText(index));
        return typename Map::mapped_type{};
    }

    /// A uniformly drawn element from the run's random source; an empty list raises EmptyCollectionError.
    template <class T>
    static const T& GetRandom(const std::vector<T>& list) {
        if (list.empty()) throw EmptyCollectionError("GetRandom: the list is empty");
        return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
    }

    /// Every order equally likely. Without a generator, one seeded from the run's random source.
    template <class T>
    static void Shuffle(std::vector<T>& list, engine::RandomSource* rnd = nullptr) {
        engine::RandomSource own(SeedFromRun());
        engine::RandomSource& random = rnd ? *rnd : own;
        for (size_t i = 0; i + 1 < list.size(); ++i) {
            const auto j = static_cast<size_t>(random.Range(static_cast<int>(i), static_cast<int>(list.size())));
            std::swap(list[i], list[j]);
        }
    }
    /// The same entries in a random order. Seeded from the run's random source, so a seeded run repeats.
    template <class Map>
    static std::vector<std::pair<typename Map::key_type, typename Map::mapped_type>> Shuffle(const Map& source) {
        engine::RandomSource random(SeedFromRun());
        using Entry = std::pair<typename Map::key_type, typename Map::mapped_type>;
        auto shuffled = game::detail::RandomOrder<Entry>(source, [&] { return random.Next() >> 1; });
        return shuffled;
    }

    template <class T>
    static void Swap(std::vector<T>& list, size_t i, size_t j) {
        std::swap(list.at(i), list.at(j));
    }

    template <class T>
    static void LogElements(const std::vector<T>& list) {
        engine::Log::Info("Begin List");
        for (const auto& element : list)
            engine::Log::Info(detail::ElementText(element));
    }

    static engine::Color SetAlpha(engine::Color col, float alpha) { return col.WithAlpha(alpha); }
    static engine::Color SetColorKeepAlpha(engine::Color col, engine::Color newCol) { return newCol.WithAlpha(col.a); }
    static glm::vec3 SetX(glm::vec3 vector, float x) { return {x, vector.y, vector.z}; }
    static glm::vec3 SetY(glm::vec3 vector, float y) { return {vector.x, y, vector.z}; }
    static glm::vec3 SetZ(glm::vec3 vector, float z) { return {vector.x, vector.y, z}; }
    static glm::vec3 YToZ(glm::vec2 vect) { return {vect.x, 0.0f, vect.y}; }
    /// 0 to 360 degrees: the angle between the two, turned to 360 minus it when `to` points more than 90 degrees
    /// away from +x (the side is picked from +x, not from `from`).
    static float GetAngle360(glm::vec2 from, glm::vec2 to);
    /// "[" and "]" become colour tags of the label's rich text.
    static std::string HighlightText(const std::string& str, const std::string& color = "yellow");

    static bool IsInLayerMask(const engine::Object& obj, int32_t mask);
    /// The lowest set bit; an empty mask logs "Invalid LayerMask." and gives 0.
    static int LayerMaskToLayer(int32_t layerMask);
    /// Makes the object a root that survives scene loads.
    static void SetRootThenDontDestroy(engine::Object& gO);

private:
    static uint64_t SeedFromRun();
};

}  // namespace game::Lumatra::Utils
