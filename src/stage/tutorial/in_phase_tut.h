#pragma once

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "stage/tutorial/tutorial_step.h"

namespace game {

class GameplayService;

/// The phase hint text of a level: it shakes through the Angry phase, shows again when the Hide phase comes back
/// and hides at the result. Once played, it counts as seen when the level ends (its scene goes), however the level
/// ended. Its state stays Notset.
class InPhaseTut : public TutorialStep {
public:
    static void Describe(engine::Class<InPhaseTut>& type);

    void Play() override;
    bool IsFollowing() const { return _following; }

protected:
    void OnDestroy() override;

private:
    void OnMessage(GameplayService& message);
    void Shake(float seconds);
    void KillShake();

    engine::Handle<engine::Object> _text;
    bool _following = false;
    engine::Subscription _messages;
};

}  // namespace game
