#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "analytics/firebase/firebase_manager.h"
#include "analytics/firebase/firebase_remote_config_helper.h"
#include "engine/content/scene_builder.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/haptics/haptics.h"
#include "foundation/bus/services_dispatch.h"
#include "gameplay/level/gameplay_service.h"
#include "gameplay/player/player_room.h"
#include "gameplay/stage/stage_data.h"
#include "gameplay/stage/stage_object.h"
#include "gameplay/stage/stage_setup.h"
#include "presentation/audio/audio_control.h"
#include "sdk/local/stand_ins.h"
#include "stage/stage_classes.h"
#include "support/has_value.h"

namespace test {

/// The player's walled room with the stage layer's classes, and a record of the sounds and haptics played.
/// `Setup` sends the level's "Setup" as a stage would: each live stage object gets a record of where it stands
/// now (with its own data, when given by object name), and the rules give the phase durations.
struct StageRoom : PlayerRoom {
    StageRoom() {
        engine::Log::SetEcho(false);
        game::RegisterStageClasses(run.GetRegistry());
        _sounds = game::AudioControl::Played().Subscribe([this](const std::string& name) { sounds.push_back(name); });
        _haptics = engine::Haptics::Listen(
            [this](engine::HapticPreset preset) { haptics.emplace_back(engine::Haptics::Name(preset)); });
        rules = &run.GetWorld().CreateObject("Rules").AddComponent<game::StageSetup>();
    }
    ~StageRoom() { engine::Log::SetEcho(true); }

    /// A copy of a template of the game at `at`, in the room's scene.
    engine::Object& Spawn(const std::string& templateName, glm::vec3 at) {
        engine::Object* object = engine::Instantiate(templateName);
        EXPECT_NE(object, nullptr) << templateName;
        if (!object) throw std::runtime_error("no template " + templateName);
        object->SetWorldPosition(at);
        return *object;
    }
    template <class T>
    T& Get(engine::Object& object) {
        T* found = object.GetComponentInChildren<T>(true);
        EXPECT_NE(found, nullptr);
        if (!found) throw std::runtime_error("missing component");
        return *found;
    }

    /// Writes an authored field of a component through the registry, as a scene file would.
    template <class T, class V>
    void SetField(T& component, const char* field, const V& value) {
        const auto* info = run.GetRegistry().ClassOf(component);
        ASSERT_TRUE(info);
        auto ref = info->FindField(field, dynamic_cast<void*>(&component));  // the most derived object
        ASSERT_HAS_VALUE(ref) << field;
        *static_cast<V*>(ref->address) = value;
    }

    void Setup(game::E_Mode mode, const std::map<std::string, std::string>& data = {}, float prepare = 10.0f) {
        stage = std::make_shared<game::StageData>();
        stage->SetMode(mode);
        rules->SetupData(R"({"phaseGame": {"Prepare": )" + std::to_string(prepare) + R"(, "Hide": 20, "Angry": 20}})");
        int id = 100;
        for (const auto& handle : game::StageObject::Manager()) {
            game::StageObject* object = handle.Get();
            if (!object) continue;
            SetField(*object, "_id", ++id);
            game::StageObjectInfo info = object->Export();
            if (const auto found = data.find(info.name); found != data.end()) info.data = found->second;
            stage->AddObjectInfo(id, info);
        }
        game::GameplayService message = game::GameplayService::Make(game::GameplayService::Setup);
        message.stageData = stage;
        message.stageSetup = engine::Handle<game::StageSetup>(rules);
        game::ServicesDispatch::Execute(message);
    }
    void Phase(game::E_Phase phase) {
        game::GameplayService message = game::GameplayService::Make(game::GameplayService::ChangePhase);
        message.phase = phase;
        game::ServicesDispatch::Execute(message);
    }
    /// The remote values fetched, with `overrides` laid over the shipped ones; false when the fetch did not end.
    bool FetchRemote(std::vector<sdk::RemoteOverride> overrides) {
        sdk::StandIns& standIns = sdk::StandIns::Current();
        standIns.timing = sdk::Timing::Clocked;
        standIns.firebase.answerSeconds = 0.02;
        standIns.remoteOverrides = std::move(overrides);
        engine::World& world = run.GetWorld();
        world.CreateObject("FirebaseManager").AddComponent<game::FirebaseManager>();
        world.CreateObject("FirebaseRemoteConfigHelper").AddComponent<game::FirebaseRemoteConfigHelper>();
        for (int i = 0; i < 300 && !game::FirebaseRemoteConfigHelper::HasInitialized(false); ++i)
            Frame();
        return game::FirebaseRemoteConfigHelper::HasInitialized(false);
    }
    void Send(const char* command) { game::ServicesDispatch::Execute(game::GameplayService::Make(command)); }
    void Frame() { run.Frame(1.0 / 60.0); }

    /// The level's messages heard since `Listen`, by command.
    void Listen() {
        _heard = game::ServicesDispatch::Add<game::GameplayService>([this](game::GameplayService& message) {
                     heard.push_back(message.name);
                     if (message.name == game::GameplayService::Result)
                         results.push_back({message.geneBool, message.geneStr});
                     if (message.name == game::GameplayService::MoveThroughWall)
                         throughWalls.push_back(message.geneBool);
                 }).Scoped();
    }

    game::StageSetup* rules = nullptr;
    std::shared_ptr<game::StageData> stage;
    std::vector<std::string> sounds, haptics, heard;
    std::vector<std::pair<bool, std::string>> results;
    std::vector<bool> throughWalls;

private:
    engine::Subscription _sounds, _haptics, _heard;
};

}  // namespace test
