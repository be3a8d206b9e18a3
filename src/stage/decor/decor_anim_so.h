#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/content/data_asset.h"
#include "stage/decor/decor_anim_base.h"

namespace engine {
template <class T>
class Class;
}

namespace game {

/// A decor preset: an ordered list of steps, authored as a data asset ("decor/LampSwing") whose steps name their
/// class in "$type". Shared by every decor object that plays it; it holds no run state.
class DecorAnim_SO : public engine::DataAsset {
public:
    static void Describe(engine::Class<DecorAnim_SO>& type);

    const std::string& Group() const { return _group; }
    /// The asset's own name: the last part of its resource name.
    std::string Name() const;
    const std::vector<std::unique_ptr<DecorAnimBase<>>>& Steps() const { return _decorAnim; }
    /// Adds a step (presets made in code).
    DecorAnim_SO& Add(std::unique_ptr<DecorAnimBase<>> step);

private:
    std::string _group;
    std::vector<std::unique_ptr<DecorAnimBase<>>> _decorAnim;
};

}  // namespace game
