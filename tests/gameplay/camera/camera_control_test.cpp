/*
 * Exercises the level camera and the effects factory, mainly through messages on the services bus,
 * and reads the results from the lens and the world. The camera settles on a size that depends on
 * whether the player moves, so its tests run for seconds before they compare. The factory answers
 * a spawn during the call itself and removes the copy later, once its duration has run out in game
 * time.
 */
#include "gameplay/camera/camera_control.h"

#include <gtest/gtest.h>

#include "engine/content/scene_builder.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/gfx/virtual_camera.h"
#include "foundation/bus/services_dispatch.h"
#include "gameplay/camera/fx_factory.h"
#include "gameplay/player/player_room.h"
#include "gameplay/player/player_service.h"
#include "support/has_value.h"

namespace game {
namespace {

/// The room with the level camera: base size 5, follow zoom between 0.8 and 1.2 of it.
struct CameraRoom : test::PlayerRoom {
    CameraRoom() {
        engine::Object& rig = run.GetWorld().CreateObject("CameraRig");
        lens = &rig.AddComponent<engine::VirtualCamera>();
        lens->SetOrthographicSize(5.0f);
        // Built outside the scene so that the lens can be put in place first; the component joins
        // the scene only when it is complete.
        engine::Object& holder = run.GetWorld().CreateDetached("CameraControl");
        control = &holder.AddComponent<CameraControl>();
        // The camera field is reached by its registered name and arrives as an untyped address, so
        // the cast must name exactly the type the field is declared with. A renamed field stops
        // the test at Required.
        const auto* info = run.GetRegistry().FindClass<CameraControl>();
        *static_cast<engine::Handle<engine::VirtualCamera>*>(
            test::Required(info->FindField("_camera", control), "_camera").address) = lens;
        run.GetWorld().AddToScene(holder, run.GetWorld().ActiveScene());
    }
    engine::VirtualCamera* lens = nullptr;
    CameraControl* control = nullptr;
};

// Follows one run through its phases: the opening zoom, the follow at rest, the follow in motion,
// then a teleport that cuts the camera over and starts the follow again.
TEST(CameraControl, TheLensBreathesWithThePlayerAndCutsOverAtATeleport) {
    CameraRoom room;
    room.Seconds(0.1f);
    room.control->SetupCamera(0.4f);
    EXPECT_EQ(room.control->State, CameraControl::E_State::ZoomInOut);
    room.Seconds(3.0f);
    EXPECT_EQ(room.control->State, CameraControl::E_State::FollowPlayer);
    EXPECT_NEAR(room.lens->OrthographicSize(), 4.0f, 1e-4f);  // standing: 5 x 0.8
    // Three seconds of walking that turns every 30 frames: i / 30 is 0 at first and gives left,
    // then 1 gives right. The steady pacing keeps the player moving long enough for the size to
    // reach its upper bound.
    for (int i = 0; i < 180; ++i) {
        room.player->MoveDir = {(i / 30) % 2 ? 1.0f : -1.0f, 0.0f};  // pace to and fro inside the room
        room.run.Frame(1.0 / 60.0);
    }
    EXPECT_NEAR(room.lens->OrthographicSize(), 6.0f, 1e-4f);  // moving: 5 x 1.2
    room.player->MoveDir = {0.0f, 0.0f};

    PlayerService teleport = PlayerService::Make(PlayerService::Teleport);
    teleport.vec3Param = {3.0f, 4.0f, 0.0f};
    ServicesDispatch::Execute(teleport);
    // Read before any frame runs, so the cut must happen while the message is handled. The lens
    // ends 1.5 above the destination (4 + 1.5 = 5.5) and at depth -10.
    const glm::vec3 at = room.lens->GetObject().WorldPosition();
    EXPECT_EQ(at, glm::vec3(3.0f, 5.5f, -10.0f));
    // A teleport moves the lens but leaves its size alone, even though the player has just
    // stopped.
    EXPECT_FLOAT_EQ(room.lens->OrthographicSize(), 6.0f);
    EXPECT_EQ(room.control->State, CameraControl::E_State::Notset);
    EXPECT_FALSE(room.lens->Target());
    // The follow stays off for a moment after the cut: still no target after 0.3 s, the player
    // again after 0.4 s.
    room.Seconds(0.3f);
    EXPECT_FALSE(room.lens->Target());
    room.Seconds(0.1f);
    EXPECT_EQ(room.control->State, CameraControl::E_State::FollowPlayer);
    EXPECT_EQ(room.lens->Target().Get(), &room.player->GetObject());
}

// The player stands still, so the lens settles at the lower bound: 5 x 1.5 x 0.8 = 6. That equals
// the moving size at ratio 1, which is why the ratio is checked as well.
TEST(CameraControl, AZoomMessageMovesBothBounds) {
    CameraRoom room;
    room.Seconds(0.1f);
    room.control->Follow("Player");
    CameraService zoom = CameraService::Make(CameraService::Zoom);
    zoom.ratio = 1.5f;
    zoom.timer = 1.0f;
    ServicesDispatch::Execute(zoom);
    // Covers the one-second zoom and leaves three more for the size to settle.
    room.Seconds(4.0f);
    EXPECT_FLOAT_EQ(room.control->ZoomeRatio, 1.5f);
    EXPECT_NEAR(room.lens->OrthographicSize(), 5.0f * 1.5f * 0.8f, 1e-4f);
}

// A factory with no templates is sent a spawn and a feedback it does not know. Both must pass
// quietly: no callback, no error in the log.
TEST(FxFactory, UnknownEffectsAndFeedbacksAreSkipped) {
    test::GameplayRun t;
    t.run.GetWorld().CreateObject("Fx").AddComponent<FxFactory>();
    engine::LogCapture log;
    int called = 0;
    FxFactoryService spawn;
    spawn.name = "BloodExo";
    spawn.callback = [&](engine::Object&) { ++called; };
    ServicesDispatch::Execute<FxFactoryService>(FxFactoryService::SpawnFx, spawn);
    FxFactoryService feedback;
    feedback.name = "KillEnemy";
    ServicesDispatch::Execute<FxFactoryService>(FxFactoryService::PlayFeedback, feedback);
    // Lets a few frames go by, so that work put off past the call would show up too.
    t.run.Advance(0.1);
    EXPECT_EQ(called, 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST(FxFactory, SpawnsWhatItsTemplatesMakeWithoutPuttingThemInTheScene) {
    test::GameplayRun t;
    engine::World& world = t.run.GetWorld();
    const size_t rootsBefore = world.ActiveScene().RootCount();
    engine::Object* factory = engine::Instantiate("templates/fx/fx_factory");
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(world.ActiveScene().RootCount(), rootsBefore + 1);  // the templates it keeps are in no scene
    // Counted with the factory and its kept templates already alive; the effects must bring the
    // world back to exactly this number.
    const size_t liveWithFactory = world.LiveObjects();
    const struct {
        const char* name;
        const char* resource;
    } effects[] = {{"BloodExo", "templates/fx/blood_exo"}, {"Bone", "templates/fx/bone"}};
    for (const auto& effect : effects) {
        // Handles rather than pointers, since they read as empty once the object is gone, and the
        // end of the loop depends on that.
        std::vector<engine::Handle<engine::Object>> spawned;
        FxFactoryService spawn;
        spawn.name = effect.name;
        spawn.pos = {1.0f, 2.0f, 0.0f};
        spawn.scale = glm::vec3(0.7f);
        spawn.duration = 0.5f;
        spawn.callback = [&](engine::Object& made) { spawned.emplace_back(&made); };
        // Two spawns of one name must give two separate objects; handing out the kept template
        // itself would give the same one twice.
        for (int i = 0; i < 2; ++i)
            ServicesDispatch::Execute<FxFactoryService>(FxFactoryService::SpawnFx, spawn);
        ASSERT_EQ(spawned.size(), 2u) << effect.name;
        ASSERT_NE(spawned[0].Get(), spawned[1].Get());
        engine::Object& made = *spawned[0].Get();
        EXPECT_TRUE(made.ActiveInHierarchy());
        EXPECT_EQ(made.WorldPosition(), spawn.pos);
        EXPECT_EQ(made.LocalScale(), spawn.scale);
        // The same objects and fields as the template file builds.
        engine::Object* fromFile = engine::Instantiate(effect.resource);
        ASSERT_NE(fromFile, nullptr);
        // The spawned copy already carries this position and scale, so the file's copy needs them
        // before the two are written out and compared as a whole.
        fromFile->SetWorldPosition(spawn.pos);
        fromFile->SetLocalScale(spawn.scale);
        EXPECT_EQ(engine::WriteScene({&made}), engine::WriteScene({fromFile})) << effect.name;
        // Has no duration of its own, so it must be removed here or the live count after the loop
        // would be too high.
        world.DestroyNow(*fromFile);
        t.run.Advance(0.6);  // past the duration: both copies go
        EXPECT_FALSE(spawned[0].Get());
        EXPECT_FALSE(spawned[1].Get());
    }
    EXPECT_EQ(world.LiveObjects(), liveWithFactory);
    // The factory takes the templates it built with it: itself, its feedback's child, and two objects a template.
    world.DestroyNow(*factory);
    // For the two effects listed above that makes 1 + 1 + 2 x 2 = 6.
    EXPECT_EQ(world.LiveObjects(), liveWithFactory - 6);
}

}  // namespace
}  // namespace game
