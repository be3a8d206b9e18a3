/*
 * Keeps a list of the stage objects in the current run and places each one when the level
 * announces its stage data. OnCreate subscribes to gameplay messages and joins the list; the Setup
 * message then leads through OnGameplayMessage to the record lookup and on to Setup. Export goes
 * the other way, from the scene to a record.
 */
#include "gameplay/stage/stage_object.h"

#include <algorithm>

#include "engine/core/run.h"
#include "foundation/bus/services_dispatch.h"
#include "gameplay/level/gameplay_service.h"

namespace game {

namespace {
struct ManagerState {
    std::vector<engine::Handle<StageObject>> objects;
};
std::vector<engine::Handle<StageObject>>& Objects() {
    // The list belongs to the run, so stage objects of separate runs do not mix.
    return engine::PerRun<ManagerState>().objects;
}
}  // namespace

void StageObject::Describe(engine::Class<StageObject>& type) {
    type.Field("_id", &StageObject::_id).Field("_ignoreSetupTransform", &StageObject::_ignoreSetupTransform);
}

const std::vector<engine::Handle<StageObject>>& StageObject::Manager() {
    return Objects();
}

StageObject* StageObject::FindByName(const std::string& name) {
    for (const auto& handle : Manager())
        if (StageObject* object = handle.Get(); object && object->GetObject().Name() == name) return object;
    return nullptr;
}

void StageObject::OnCreate() {
    // The callback captures this, so the scoped subscription is held in a member and ends with the
    // component.
    _gameplay = ServicesDispatch::Add<GameplayService>([this](GameplayService& message) {
                    OnGameplayMessage(message);
                }).Scoped();
    Objects().emplace_back(this);
    // The list entry goes with the component: a handle would read empty anyway, this keeps the list short.
    _listed = engine::Subscription([self = engine::Handle<StageObject>(this)] {
        // Without a current run there is no per-run list to edit.
        if (!engine::Run::TryCurrent()) return;
        std::erase_if(Objects(), [&](const engine::Handle<StageObject>& handle) { return !handle || handle == self; });
    });
}

void StageObject::OnGameplayMessage(GameplayService& message) {
    if (message.name != GameplayService::Setup) return;
    if (!message.stageData) return;  // no stage to read a record from
    // An object whose id has no record still gets the default one: unless it ignores the
    // transform, it moves to the origin at unit scale.
    Setup(message.stageData->FindObjectInfo(_id, GetObject().Name()));
}

void StageObject::Setup(const StageObjectInfo& info) {
    if (!_ignoreSetupTransform) {
        engine::Object& object = GetObject();
        object.SetWorldPosition(info.pos);
        // The record holds a quaternion, glm yields radians and the object takes degrees.
        object.SetWorldEuler(glm::degrees(glm::eulerAngles(info.rotate)));
        object.SetLocalScale(info.scale);
    }
    // The cast gives null for classes without data of their own. This step runs even when the
    // transform is ignored.
    if (auto* withData = dynamic_cast<ISetupData*>(this)) withData->SetupData(info.data);
}

StageObjectInfo StageObject::Export() {
    engine::Object& object = GetObject();
    StageObjectInfo info;
    info.name = object.Name();
    info.pos = object.WorldPosition();
    // Reverses the conversion in Setup: degrees to radians, then to a quaternion.
    info.rotate = glm::quat(glm::radians(object.WorldEuler()));
    info.scale = object.LocalScale();
    if (auto* withData = dynamic_cast<ISetupData*>(this)) info.data = withData->ExportData();
    return info;
}

}  // namespace game
