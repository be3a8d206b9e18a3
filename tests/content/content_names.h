#pragma once

// What a content file says, as leaves of text: every value its components or its data asset hold, written through
// the registry's own writer interface, each with its field path ("_steps[].sound", "_outfits.Skeleton_Cyan") and,
// for an asset reference, the asset type it names. The checks in content_test.cpp decide which leaves are names and
// look each one up where the game would.

#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/registry/registry.h"

namespace content_test {

struct Leaf {
    std::string path;                      // list elements are "[]", map and record members ".name"
    std::string key;                       // the last member name: a map's key
    std::string text;                      // the value; numbers as decimal text
    std::optional<std::type_index> asset;  // set for an asset reference
};

/// Every leaf of the described fields of `self`, an instance of `type`, in written order.
std::vector<Leaf> LeavesOf(engine::Registry& registry, const engine::ClassInfo& type, const void* self);

}  // namespace content_test
