#pragma once

#include <glm/glm.hpp>

namespace engine {
class Object;
}

namespace game {

/// The first-use tutorial that jump pads and worm holes carry: an arrow shown until the player has used one of
/// their kind (profile item `used`, which is also the TutorialService command), one "tutorial_show" event the
/// first time one comes into view (remembered under `shown`) and one "tutorial_use" at the first use.
struct FirstUseTutorial {
    const char* used;       // "JumpPadTut"
    const char* shown;      // "jumpPad_tutShow"
    const char* showEvent;  // "tutorial_name" of the show event: "jump_pad_show"
    const char* useEvent;   // "tutorial_name" of the use event: "jump_pad_use"

    static const FirstUseTutorial& JumpPad();
    static const FirstUseTutorial& WormHole();

    /// At the object's first frame: shows the arrow unless the kind was used; answers whether the show event may
    /// still be sent.
    bool Start(engine::Object* arrow) const;
    /// Each frame: while `canLog`, sends the show event once `position` is inside the level camera's view, then
    /// clears `canLog` and records it in the profile (saved).
    void LogShowWhenSeen(bool& canLog, glm::vec3 position) const;
    /// At a use: the first one of the kind sends the use event with the seconds since the level loaded, records it
    /// in the profile (saved) and tells every object of the kind.
    void RecordUse() const;
};

}  // namespace game
