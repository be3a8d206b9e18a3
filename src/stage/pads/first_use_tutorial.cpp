/*
 * Drives a one-time hint for each kind of object, with its progress kept in two profile items
 * shared by all objects of that kind. A caller runs Start once, keeps the answer as its own flag,
 * hands that flag to LogShowWhenSeen each frame and calls RecordUse when the object is used.
 */
#include "stage/pads/first_use_tutorial.h"

#include <vector>

#include "analytics/metricbin/metricbin_wrapper.h"
#include "engine/core/object.h"
#include "engine/time/clock.h"
#include "foundation/bus/services_dispatch.h"
#include "gameplay/camera/camera_control.h"
#include "gameplay/profile/user.h"
#include "stage/pads/tutorial_service.h"

namespace game {

using TrevikGames::Tracking::MetricbinWrapper;
using TrevikGames::Tracking::ParameterData;

const FirstUseTutorial& FirstUseTutorial::JumpPad() {
    static constexpr FirstUseTutorial tutorial{TutorialService::JumpPadTut, "jumpPad_tutShow", "jump_pad_show",
                                               "jump_pad_use"};
    return tutorial;
}

const FirstUseTutorial& FirstUseTutorial::WormHole() {
    static constexpr FirstUseTutorial tutorial{TutorialService::WormHoleTut, "wormHole_tutShow", "worm_hole_show",
                                               "worm_hole_use"};
    return tutorial;
}

bool FirstUseTutorial::Start(engine::Object* arrow) const {
    if (arrow && !User::OwnItem(used)) arrow->SetActive(true);
    // Rests on a different item than the arrow: a player who saw the kind but never used it still
    // gets the arrow, yet no further show event.
    return User::GetItemAmount(shown) == 0;
}

void FirstUseTutorial::LogShowWhenSeen(bool& canLog, glm::vec3 position) const {
    if (!canLog) return;
    const CameraControl* camera = CameraControl::Instance();
    // Without a camera or out of view the flag stays set, so the next call tries again.
    if (!camera || !camera->InsideCamera(position)) return;
    MetricbinWrapper::LogEvent("tutorial_show", "tutorial_name", showEvent);
    canLog = false;
    User::SetItem(shown, 1);
    User::Save();
}

void FirstUseTutorial::RecordUse() const {
    if (User::OwnItem(used)) return;
    MetricbinWrapper::LogEvent("tutorial_use", std::vector<ParameterData>{
                                                   ParameterData("tutorial_name", useEvent),
                                                   ParameterData("tutorial_duration", engine::Time::SinceLevelLoad()),
                                               });
    User::AddItem(used, 1);
    User::Save();
    // The profile key doubles as the message name, by which pads and holes tell their own tutorial
    // from the other's.
    ServicesDispatch::Execute(TutorialService::Make(used));
}

}  // namespace game
