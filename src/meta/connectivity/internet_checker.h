#pragma once

#include "engine/core/component.h"

namespace engine {
template <class T>
class Class;
}

namespace game {

/// The popup form of the offline guard: from creation on, it tests the connection every second of real time and
/// while there is none stacks the "NoInternetPopup" screen; when the connection returns it closes the top screen.
/// Switched by the remote bool "require_internet" like RequireInternet. It acts only where a scene carries it; one
/// per run, a second one removes its own object.
class InternetChecker : public engine::Component {
public:
    static void Describe(engine::Class<InternetChecker>& type);

    void OnRemoteConfigFetch(bool success);

    static InternetChecker* Instance();
    bool Showing() const { return _showing; }

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    bool _showing = false;
    double _lastTimeCheck = 0.0;  // real seconds
    float _checkInterval = 1.0f;  // real seconds
    bool _require = true;
};

}  // namespace game
