// A stage whose player is missing: every placed object that looks the player up by name skips what needs it and
// leaves the rest of the level to run.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "stage/stage_room.h"

namespace game {
namespace {

using test::StageRoom;

TEST(StageWithoutPlayer, DoorPadsHolesAndPropsRunThroughEveryPhase) {
    StageRoom room;
    room.run.GetWorld().DestroyNow(room.player->GetObject());
    engine::LogCapture log;
    for (const char* name :
         {"templates/stage/items/exit_door_sequence", "templates/stage/items/jump_pad",
          "templates/stage/items/worm_holes", "templates/stage/items/sliding_shelf", "templates/stage/items/cage"})
        room.Spawn(name, {6, 6, 0});
    room.Setup(E_Mode::Hide);
    for (E_Phase phase : {E_Phase::Notset, E_Phase::Prepare, E_Phase::Hide, E_Phase::Angry}) {
        room.Phase(phase);
        room.Seconds(2.0f);
    }
    room.Send(GameplayService::Result);
    room.Seconds(1.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(StageObject::FindByName("Player"), nullptr);
}

}  // namespace
}  // namespace game
