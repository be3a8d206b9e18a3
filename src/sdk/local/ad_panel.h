#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/ui/layout/rect_transform.h"
#include "engine/ui/text/text.h"
#include "engine/ui/widgets/image.h"
#include "sdk/local/ad_network.h"

namespace sdk {

/// The panel of one shown test ad, drawn with the engine's interface in the game's colours and labelled "Test Ad":
/// a canvas of its own above every game screen, inside the safe area. A tap on a view ad, or on a full-screen
/// ad's call to action, is a click. A full-screen panel counts down in real time (it runs while the run is
/// paused), then shows its close button; a rewarded one says when the reward is granted. Made and destroyed by
/// the network, on the frame loop.
class AdPanel : public engine::Component {
public:
    /// A new panel for `ad` at `place` (FullScreen: the whole screen), in the persistent scene, hidden.
    static AdPanel& Build(const std::shared_ptr<NetworkAd>& ad, const AdViewPlace& place);

    /// Starts the countdown of a full-screen panel: `seconds` of real time.
    void StartCountdown(double seconds);
    /// The countdown ended: the close button is up (the reward line says "Reward granted" on a rewarded panel).
    void ShowCloseButton(bool rewardGranted);
    bool Closable() const { return _closable; }
    bool Counting() const { return _deadline >= 0.0; }

    engine::Rect ScreenRect() const;
    glm::vec2 CloseAt() const;
    glm::vec2 ActionAt() const;

protected:
    void OnUpdate() override;

private:
    void BuildFullScreen(const NetworkAd& ad);
    void BuildView(const AdViewPlace& place);

    std::weak_ptr<NetworkAd> _ad;
    double _deadline = -1.0;  // real seconds; -1 while not counting
    double _seconds = 0.0;    // the countdown's length
    bool _closable = false;
    bool _rewarded = false;
    engine::Handle<engine::RectTransform> _frame;  // what the panel covers
    engine::Handle<engine::Object> _countdown;
    engine::Handle<engine::Text> _countdownText;
    engine::Handle<engine::Image> _countdownRing;
    engine::Handle<engine::Object> _close;
    engine::Handle<engine::Text> _rewardText;
    engine::Handle<engine::RectTransform> _action;
    engine::Subscription _closeClicks;
    engine::Subscription _actionClicks;
};

}  // namespace sdk
