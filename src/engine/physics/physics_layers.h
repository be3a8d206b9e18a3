#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

/// Every layer in a mask.
inline constexpr uint32_t kAllLayers = 0xffffffffu;

/// The 32 collision layers: their names and which pairs collide. An object's layer (Object::Layer) picks its row.
/// One table serves the whole run and outlives scenes, so a switch made by one level stays until it is undone.
class PhysicsLayers {
public:
    static constexpr int kCount = 32;

    PhysicsLayers();

    void SetName(int layer, std::string name);
    const std::string& Name(int layer) const;
    /// The layer of that name, or -1.
    int FromName(std::string_view name) const;
    /// A mask of the named layers; unknown names add nothing.
    uint32_t Mask(std::initializer_list<std::string_view> names) const;

    bool Collides(int a, int b) const;
    /// Whether layers a and b stop colliding (and stop raising triggers). Symmetric. Out-of-range layers are
    /// ignored with an error line.
    void SetIgnore(int a, int b, bool ignore);
    /// Grows on every change, so the world knows to filter its contacts again.
    uint64_t Version() const { return _version; }

private:
    std::array<std::string, kCount> _names;
    std::array<uint32_t, kCount> _collides;  // bit b of row a: a and b collide
    uint64_t _version = 0;
};

}  // namespace engine
