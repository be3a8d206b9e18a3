#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace engine {
template <class T>
class Class;
}

namespace game {

/// Keeps the player from playing offline when remote configuration asks for it: once start-up has called Init,
/// it tests the connection every second of real time, and while there is none shows its own overlay (`_group`) and
/// holds the game's time scale at 0. One lives for the run, on the root object of the Main scene; another one
/// removes its own object at creation.
class RequireInternet : public engine::Component {
public:
    static void Describe(engine::Class<RequireInternet>& type);

    /// Once, from start-up, after the first screen was asked for: from then on the guard acts.
    void Init();
    /// The remote-config fetch has ended: a good one sets `_require` from "require_internet" (default true); when
    /// that turns the guard off while it shows, the overlay goes and the time scale is given back.
    void OnRemoteConfigFetch(bool success);

    /// The live guard, or null.
    static RequireInternet* Instance();
    bool Showing() const { return _showing; }
    bool Required() const { return _require; }
    bool Initialised() const { return _init; }

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    bool Offline() const;
    void SetShowing(bool on);

    engine::Handle<engine::Object> _group;  // the overlay shown while offline
    bool _useDebug = false;                 // development: `_reachDebug` stands for the device's connection
    bool _reachDebug = false;
    bool _showing = false;
    double _lastTimeCheck = 0.0;  // real seconds of the last check
    float _checkInterval = 1.0f;  // real seconds between checks
    bool _require = true;
    bool _init = false;
};

}  // namespace game
