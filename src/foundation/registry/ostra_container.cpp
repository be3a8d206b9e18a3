#include "foundation/registry/ostra_container.h"

namespace game {

void OstraObject::Describe(engine::Class<OstraObject>& type) {
    DescribeBase(type);
    type.Field("_id", &OstraObject::_id).Field("_objGroup", &OstraObject::_objGroup);
}

void OstraObject::OnCreate() {
    if (Name.empty()) Name = std::to_string(_id);
    OstraContainer::OnCreate();
}

}  // namespace game
