/*
 * Keeps the layer names and a bit table of which layer pairs collide, one 32-bit row per layer.
 * Contact filtering asks Collides about each pair, and SetIgnore edits the table and raises the
 * version that the physics world compares before stepping.
 */
#include "engine/physics/physics_layers.h"

#include "engine/core/log.h"

namespace engine {
namespace {
bool InRange(int layer) {
    return layer >= 0 && layer < PhysicsLayers::kCount;
}
const std::string kNoName;
}  // namespace

PhysicsLayers::PhysicsLayers() {
    _names[0] = "Default";
    _collides.fill(kAllLayers);
}

void PhysicsLayers::SetName(int layer, std::string name) {
    if (!InRange(layer)) {
        Log::Error("Physics layer {} does not exist (0 to 31)", layer);
        return;
    }
    _names[layer] = std::move(name);
}

const std::string& PhysicsLayers::Name(int layer) const {
    return InRange(layer) ? _names[layer] : kNoName;
}

int PhysicsLayers::FromName(std::string_view name) const {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    for (int layer = 0; layer < kCount; ++layer)
        if (_names[layer] == name) return layer;
    return -1;
}

uint32_t PhysicsLayers::Mask(std::initializer_list<std::string_view> names) const {
    uint32_t mask = 0;
    for (std::string_view name : names)
        if (const int layer = FromName(name); layer >= 0) mask |= 1u << layer;
    return mask;
}

bool PhysicsLayers::Collides(int a, int b) const {
    // A layer outside the table collides with everything.
    if (!InRange(a) || !InRange(b)) return true;
    return (_collides[a] >> b) & 1u;
}

void PhysicsLayers::SetIgnore(int a, int b, bool ignore) {
    if (!InRange(a) || !InRange(b)) {
        Log::Error("Physics layers {} and {}: a layer runs from 0 to 31", a, b);
        return;
    }
    if (ignore) {
        // Both rows change so that argument order never matters: ignoring 2 and 5 clears bit 5 of
        // row 2 and bit 2 of row 5.
        _collides[a] &= ~(1u << b);
        _collides[b] &= ~(1u << a);
    } else {
        _collides[a] |= 1u << b;
        _collides[b] |= 1u << a;
    }
    ++_version;
}

}  // namespace engine
