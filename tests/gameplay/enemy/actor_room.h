/*
 * Sets up a small playable level for actor tests: a run, a walled grid, a navigation surface over
 * it, and the stage setup and data that level messages carry. A test constructs the room, adds
 * actors to it, then calls Send to drive them through the services dispatch. Every message sent
 * this way shares the same stage data object, so a change of mode reaches whoever still holds it.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_surface.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/tile_wall_collider.h"
#include "engine/registry/registry.h"
#include "foundation/bus/services_dispatch.h"
#include "foundation/constants/const.h"
#include "gameplay/gameplay_run.h"
#include "gameplay/level/gameplay_service.h"
#include "gameplay/stage/stage_data.h"
#include "gameplay/stage/stage_object.h"
#include "gameplay/stage/stage_setup.h"
#include "support/has_value.h"

namespace test {

/// A stand-in for the player: a stage object named "Player" with a dynamic body and a trigger circle that notes
/// who touched it.
class PlayerDouble : public game::StageObject {
public:
    // Adds no field, so the flag that KeepPlace looks up on the player has to come from the
    // StageObject base named at registration.
    static void Describe(engine::Class<PlayerDouble>& type) {}
    // Gets one name per enter event, in order of contact, so the same name can appear more than
    // once.
    std::vector<std::string> touchedBy;

protected:
    void OnTriggerEnter(engine::Object& other) override { touchedBy.push_back(other.Name()); }
};

/// A walled room of one-unit cells, x and y from 0 to `size`, its walls on the wall layer, a navigation surface
/// over it, and the level's rules (bound = the room).
struct ActorRoom {
    // Rows must form a square, since the row count alone gives the size used for both axes.
    explicit ActorRoom(std::vector<std::string> rows = {}) {
        run.GetRegistry().Register<PlayerDouble, game::StageObject>("test::PlayerDouble");
        if (rows.empty()) {
            rows.assign(12, std::string(12, '.'));
            for (int i = 0; i < 12; ++i)
                rows[0][i] = rows[11][i] = rows[i][0] = rows[i][11] = '#';
        }
        size = static_cast<float>(rows.size());
        engine::Object& walls = run.GetWorld().CreateObject("Walls");
        walls.SetLayer(game::GameLayers::Wall);
        // The origin is the top left corner and rows run downwards: in a room of 12, row 0 covers
        // y from 11 to 12.
        walls.SetWorldPosition({0.0f, size, 0.0f});
        walls.AddComponent<engine::TileWallCollider>(rows, 1.0f);
        surface = &run.GetWorld()
                       .CreateObject("NavMeshSurface")
                       .AddComponent<engine::NavSurface>(engine::Rect{0, 0, size, size});
        // Built once, after the walls have been added, so that the surface can take them into
        // account.
        surface->Build();
        setup = &run.GetWorld().CreateObject("StageSetup").AddComponent<game::StageSetup>();
        // The size is printed with six decimals, so 12 rows give 12.000000 for both "z" and "w".
        // Prepare lasts 1 here, so a test that waits it out must advance a little further.
        setup->SetupData(R"({"levelBound": {"x": 0, "y": 0, "z": )" + std::to_string(size) + R"(, "w": )" +
                         std::to_string(size) + R"(}, "phaseGame": {"Prepare": 1, "Hide": 30, "Angry": 20}})");
        data = std::make_shared<game::StageData>();
    }

    /// Stage objects keep where the test put them at "Setup".
    void KeepPlace(game::StageObject& object) {
        const engine::ClassInfo* type = run.GetRegistry().ClassOf(object);
        // The field is looked up on the object's real class, so the address passed must be that of
        // the whole object. The cast to void pointer yields it even when the StageObject part does
        // not lie at the start.
        auto field = type->FindField("_ignoreSetupTransform", dynamic_cast<void*>(&object));
        ASSERT_HAS_VALUE(field);
        *static_cast<bool*>(field->address) = true;
    }

    PlayerDouble& Player(glm::vec2 at) {
        engine::Object& object = run.GetWorld().CreateObject("Player");
        object.SetLayer(game::GameLayers::Player);
        object.SetWorldPosition(glm::vec3(at, 0.0f));
        object.AddComponent<engine::Body>(engine::Body::Type::Dynamic);
        object.AddComponent<engine::CircleCollider>().SetRadius(0.3f);
        // The trigger is wider than the solid circle, so a touch is noted before the bodies meet:
        // another circle of radius 0.3 enters it at a centre distance of 0.75, and the bodies
        // touch at 0.6.
        auto& trigger = object.AddComponent<engine::CircleCollider>();
        trigger.SetRadius(0.45f);
        trigger.SetTrigger(true);
        auto& player = object.AddComponent<PlayerDouble>();
        KeepPlace(player);
        return player;
    }

    // Writes the mode on each call. Leaving it out sets Hide again, even after an earlier Hunter
    // message, so Hunter tests must pass it every time.
    void Send(const std::string& command, game::E_Mode mode = game::E_Mode::Hide,
              game::E_Phase phase = game::E_Phase::Notset) {
        data->SetMode(mode);
        game::GameplayService message = game::GameplayService::Make(command);
        message.stageData = data;
        message.stageSetup = setup;
        message.phase = phase;
        game::ServicesDispatch::Execute(message);
    }

    GameplayRun t;
    // Bound to a member of t, so t has to be declared before it.
    engine::Run& run = t.run;
    float size = 0.0f;
    engine::NavSurface* surface = nullptr;
    game::StageSetup* setup = nullptr;
    std::shared_ptr<game::StageData> data;
};

}  // namespace test
