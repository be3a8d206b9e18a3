/*
 * Turns a stage's JSON rules into level settings and watches gameplay messages for the win. Setup
 * takes mode and difficulty from the stage data, applies the rules through SetupData, and only
 * then subscribes a counter, because Collect mode reads the key requirement those rules have just
 * set. Hunter mode instead counts the crowd members listed at that moment, so they must exist
 * before Setup runs. ExportData writes the current settings back in the same JSON layout.
 */
#include "gameplay/stage/stage_setup.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/run.h"
#include "engine/text/json.h"
#include "foundation/bus/services_dispatch.h"
#include "foundation/constants/json_write_settings.h"
#include "gameplay/level/gameplay_service.h"
#include "gameplay/stage/stage_data.h"
#include "gameplay/stage/stage_object.h"

namespace game {

namespace {
// Crowd members are a class of a higher file of this layer; the registry tells them apart by name.
constexpr const char* kCrowdMemberClass = "game::CrowdMember";

int CountCrowdMembers() {
    const engine::Registry& registry = engine::Run::Current().GetRegistry();
    int count = 0;
    for (const auto& handle : StageObject::Manager()) {
        const StageObject* object = handle.Get();
        if (!object) continue;
        const engine::ClassInfo* type = registry.ClassOf(*object);
        // The match relies on the class name text: if CrowdMember were renamed without the
        // constant, the count would silently be 0.
        if (type && type->IsA(kCrowdMemberClass)) ++count;
    }
    return count;
}

// A member of the wrong type is treated like a missing one.
float Number(const engine::Json& object, const char* member, float fallback) {
    const auto found = object.find(member);
    return found != object.end() && found->is_number() ? found->get<float>() : fallback;
}
}  // namespace

bool SetupData::Read(const std::string& json, SetupData& data, std::string& error) {
    // Starting from defaults means nothing from an earlier read survives, even when parsing fails.
    data = SetupData{};
    engine::Json root;
    if (!engine::ParseJson(json, root, error)) return false;
    if (!root.is_object()) {
        error = "the rules are not a JSON object";
        return false;
    }
    // A bound that lacks some members is still taken, with 0 for each missing one.
    if (const auto bound = root.find("levelBound"); bound != root.end() && bound->is_object())
        data.levelBound = {Number(*bound, "x", 0), Number(*bound, "y", 0), Number(*bound, "z", 0),
                           Number(*bound, "w", 0)};
    if (const auto phases = root.find("phaseGame"); phases != root.end() && phases->is_object()) {
        for (const auto& [name, seconds] : phases->items()) {
            bool known = false;
            // Phase names are matched exactly against the enum's entries. A known phase whose
            // value is not a number is left out without a warning.
            for (const auto& entry : EnumEntries<E_Phase>()) {
                if (entry.name != name) continue;
                known = true;
                if (seconds.is_number()) data.phaseGame.Set(entry.value, seconds.get<float>());
            }
            if (!known) engine::Log::Warning("[StageSetup] Unknown phase \"{}\" in the rules", name);
        }
    }
    // Only a JSON integer is accepted: 3 is taken, while 3.0 or "3" leaves the requirement at 0.
    if (const auto keys = root.find("keyRequire"); keys != root.end() && keys->is_number_integer())
        data.keyRequire = keys->get<int>();
    data.lightIntensity = Number(root, "lightIntensity", 0.0f);
    return true;
}

void StageSetup::Describe(engine::Class<StageSetup>& type) {
    type.Field("_stageId", &StageSetup::_stageId)
        .Field("_levelBound", &StageSetup::_levelBound)
        .Field("_mode", &StageSetup::_mode)
        .Field("_difficulty", &StageSetup::_difficulty)
        .Field("_keyRequire", &StageSetup::_keyRequire)
        .Field("_lightCurve", &StageSetup::_lightCurve)
        .Field("_phaseGame", &StageSetup::_phaseGame);
}

void StageSetup::Setup(const std::shared_ptr<StageData>& data) {
    if (!data) return;
    _mode = data->Mode();
    _difficulty = data->Difficulty();
    SetupData(data->Common());

    // Ends the counter of an earlier call first; otherwise one message could be counted by two
    // subscriptions.
    _winCounter.Dispose();
    const char* counted = nullptr;
    int required = 0;
    if (_mode == E_Mode::Collect) {
        counted = GameplayService::CollectKey;
        required = _keyRequire;
    } else if (_mode == E_Mode::Hunter) {
        counted = GameplayService::CatchCrowdMember;
        required = CountCrowdMembers();  // the members present now
    }
    if (!counted) return;  // Hide: the exit door sends the win itself
    // The count lives on the heap so that the callback can change it between messages, and copies
    // of the callback share it.
    auto count = std::make_shared<int>(0);
    _winCounter = ServicesDispatch::Add<GameplayService>([counted, required, count](GameplayService& message) {
                      if (message.name != counted) return;
                      // With 3 required, the first two messages return here and the third sends
                      // the result. A requirement of 0 is met by the first message.
                      if (++*count < required) return;
                      GameplayService result = GameplayService::Make(GameplayService::Result);
                      result.geneBool = true;
                      ServicesDispatch::Execute(result);
                  }).Scoped();
}

void StageSetup::SetupData(const std::string& json) {
    // The struct needs its namespace here because the member function of the same name hides it.
    // Reading into a local leaves the component untouched on failure.
    game::SetupData data;
    std::string error;
    if (!game::SetupData::Read(json, data, error)) {
        engine::Log::Error("[StageSetup] The stage rules cannot be read: {}", error);
        return;
    }
    _levelBound = data.levelBound;
    _keyRequire = data.keyRequire;
    std::vector<engine::Keyframe> keys = _lightCurve.Keys();
    // An empty curve has no last key to change, so the intensity is then dropped. Otherwise only
    // the last key's value changes; its time and the earlier keys stay.
    if (!keys.empty() && data.lightIntensity != 0.0f) {
        keys.back().value = data.lightIntensity;
        _lightCurve.SetKeys(std::move(keys));
    }
    _phaseGame = data.phaseGame;
}

std::string StageSetup::ExportData() const {
    nlohmann::ordered_json json;
    json["levelBound"] = {{"x", _levelBound.x}, {"y", _levelBound.y}, {"z", _levelBound.z}, {"w", _levelBound.w}};
    // Created up front so that a stage without phases still exports an empty object.
    json["phaseGame"] = nlohmann::ordered_json::object();
    for (const auto& [phase, seconds] : _phaseGame)
        json["phaseGame"][std::string(EnumName(phase))] = seconds;
    json["keyRequire"] = _keyRequire;
    // This matches the value SetupData wrote when the curve's last key lies at time 1.
    json["lightIntensity"] = _lightCurve.Evaluate(1.0f);
    return VectorSerializeSetting::Write(std::move(json), 2);
}

}  // namespace game
