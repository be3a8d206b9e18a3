/*
 * Holds a preset's ordered steps and derives its short name.
 */
#include "stage/decor/decor_anim_so.h"

#include "engine/registry/registry.h"

namespace game {

void DecorAnim_SO::Describe(engine::Class<DecorAnim_SO>& type) {
    type.Field("_group", &DecorAnim_SO::_group).Field("_decorAnim", &DecorAnim_SO::_decorAnim);
}

// "decor/LampSwing" has its last slash at 5, so the name starts at 6: "LampSwing". Without a slash
// the whole resource name is returned.
std::string DecorAnim_SO::Name() const {
    const std::string& resource = ResourceName();
    const size_t slash = resource.rfind('/');
    return slash == std::string::npos ? resource : resource.substr(slash + 1);
}

// Takes ownership and returns the preset, so calls can be chained.
DecorAnim_SO& DecorAnim_SO::Add(std::unique_ptr<DecorAnimBase<>> step) {
    _decorAnim.push_back(std::move(step));
    return *this;
}

}  // namespace game
