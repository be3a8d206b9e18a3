#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/navigation/nav_surface.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/tile_wall_collider.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "foundation/constants/const.h"
#include "gameplay/ai/fsm_timer_condition.h"
#include "gameplay/gameplay_run.h"
#include "gameplay/player/player.h"
#include "support/has_value.h"

namespace test {

/// A 12 x 12 room of one-unit cells walled all round (x and y from 0 to 12), with a navigation surface, and the
/// player standing in its middle at (6, 6) as the game's template builds it: a dynamic body with a circle, the
/// figure, a torch and the scare-hold timer.
struct PlayerRoom : GameplayRun {
    PlayerRoom() {
        std::vector<std::string> rows(12, std::string(12, '.'));
        for (int i = 0; i < 12; ++i)
            rows[0][i] = rows[11][i] = rows[i][0] = rows[i][11] = '#';
        engine::Object& walls = run.GetWorld().CreateObject("Walls");
        walls.SetLayer(game::Const::WallLayer);
        walls.SetWorldPosition({0.0f, 12.0f, 0.0f});
        walls.AddComponent<engine::TileWallCollider>(rows, 1.0f);
        surface =
            &run.GetWorld().CreateObject("NavMeshSurface").AddComponent<engine::NavSurface>(engine::Rect{0, 0, 12, 12});
        EXPECT_TRUE(surface->Build());

        engine::Object& object = run.GetWorld().CreateDetached("Player");
        object.SetLayer(game::Const::PlayerLayer);
        object.SetWorldPosition({6.0f, 6.0f, 0.0f});
        auto& body = object.AddComponent<engine::Body>(engine::Body::Type::Dynamic);
        object.AddComponent<engine::CircleCollider>(0.3f);
        auto& figure = object.AddComponent<engine::SkeletonAnimation>();
        figure.SetDataPath("characters/wick/wick.json");
        engine::Object& torch = run.GetWorld().CreateObject("Torch");
        torch.SetParent(&object, false);
        auto& light = torch.AddComponent<engine::Light>();
        auto& timer = object.AddComponent<game::FSM_Timer_Condition>();
        player = &object.AddComponent<game::Player>();
        Wire("_rb", body);
        Wire("_skeleton", figure);
        Wire("_renderer", figure);
        Wire("_modelMesh", figure);
        Wire("_hideCollectLight", light);
        Wire("_hunterLight", light);
        Wire("_transAnimTimeCondition", timer);
        run.GetWorld().AddToScene(object, run.GetWorld().ActiveScene());
    }

    /// Sets a handle field of the player through the registry, as a scene file would.
    template <class C>
    void Wire(const char* field, C& component) {
        const auto* info = run.GetRegistry().FindClass<game::Player>();
        ASSERT_TRUE(info);
        auto ref = info->FindField(field, player);
        ASSERT_HAS_VALUE(ref) << field;
        *static_cast<engine::Handle<C>*>(ref->address) = engine::Handle<C>(&component);
    }

    glm::vec2 At() const { return glm::vec2(player->GetObject().WorldPosition()); }
    void Seconds(float seconds) { run.Advance(seconds); }
    bool WallsSolid() { return run.GetPhysics().Layers().Collides(game::Const::PlayerLayer, game::Const::WallLayer); }

    engine::NavSurface* surface = nullptr;
    game::Player* player = nullptr;
};

}  // namespace test
