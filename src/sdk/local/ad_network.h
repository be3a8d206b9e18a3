#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/post_queue.h"
#include "engine/core/rect.h"
#include "sdk/local/stand_ins.h"

// The simulated ad network that every ad stand-in of sdk/ sits on. It fills loads as the run's StandIns::ads
// scripts say, draws each shown ad as a panel labelled "Test Ad" above every game screen, and answers like the
// other stand-ins: later, from the answer worker (Timing::Worker) or on the frame loop by the run's clock
// (Timing::Clocked). Every request and event is also raised on StandIns::adEvents, on the frame loop.
//
// A full-screen ad pauses the run while it is up: its displayed (and paid) events go out first, then the run is
// paused (pause hooks run); the countdown runs in real time while the game stands still; when the ad closes the run
// is resumed before the closed event is sent, so whatever the close posts runs in a running game.

namespace sdk {

/// How a shown ad is drawn.
enum class AdLayout {
    FullScreen,    // covers the screen; closed after a countdown
    Banner,        // a strip along an edge
    Rectangle,     // a medium rectangle card
    NativeSmall,   // a compact native row: icon, headline, line of text, button
    NativeMedium,  // a native card with a picture
};

/// Where a view ad sits: along an edge (centred on it), in a corner, or in the middle of the screen.
enum class AdSpot { Bottom, Top, Center, TopLeft, TopRight, BottomLeft, BottomRight };

/// A view ad's place on screen. `size` is in points (a phone 360 points wide); a width of 0 spans the screen, and a
/// zero size takes the layout's usual one.
struct AdViewPlace {
    AdLayout layout = AdLayout::Banner;
    AdSpot spot = AdSpot::Bottom;
    glm::vec2 size{0.0f};
};
/// The usual size of a layout in points: banner 0 x 50 (full width), rectangle 300 x 250, native small 0 x 96,
/// native medium 0 x 320.
glm::vec2 DefaultAdSize(AdLayout layout);

/// One paid event: the value in millionths of the currency, the ISO currency code and the network's precision
/// label ("Unknown", "Estimated", "PublisherProvided" or "Precise").
struct AdPayment {
    int64_t micros = 0;
    std::string currency;
    std::string precision;
};

/// What an ad tells the SDK stand-in that loaded it; each may be empty. Calls come from the answer worker or the
/// frame loop (the run's timing), never inside the call that caused them, one at a time, and for a full-screen
/// show in this order: displayed, paid, clicked, rewarded, closed (or show failed alone).
struct AdListener {
    std::function<void()> displayed;  // the impression: the ad is on screen
    std::function<void(const AdPayment&)> paid;
    std::function<void()> clicked;
    std::function<void()> rewarded;  // a rewarded ad's countdown ended
    std::function<void()> closed;    // a full-screen ad was closed
    std::function<void(const std::string& message)> showFailed;
};

/// A panel on screen now (what tests and playtest look at).
struct AdPanelView {
    std::string network;
    std::string format;
    std::string unit;
    AdLayout layout = AdLayout::Banner;
    engine::Rect screen;  // pixels, origin top-left
    /// A full-screen ad's close button is there (its countdown has ended).
    bool closable = false;
    /// Where its close button (full screen) or its call-to-action button (views) is, in screen pixels.
    glm::vec2 closeAt{0.0f};
    glm::vec2 actionAt{0.0f};
};

class AdNetwork;
class AdPanel;

/// One filled ad, shared by the SDK stand-in that wraps it and by the answers in flight. Any thread may call it;
/// what it does on screen happens on the frame loop (at once when called there, else at the next frame).
class NetworkAd : public std::enable_shared_from_this<NetworkAd> {
public:
    const std::string& Network() const { return _network; }
    const std::string& Format() const { return _format; }
    const std::string& Unit() const { return _unit; }
    /// Made-up response details, as a mediation SDK reports them.
    const std::string& ResponseId() const { return _responseId; }
    const std::string& AdapterName() const { return _adapterName; }
    /// The script says reading the response details fails: the SDK stand-in should throw when asked.
    bool DetailsThrow() const { return _script.detailsThrow; }
    /// The script says destroying the ad fails: the SDK stand-in should throw from its destroy.
    bool DestroyThrows() const { return _script.destroyThrows; }

    /// Sets who hears the ad. Events scheduled from then on hold `owner` alive until they are delivered, so the
    /// SDK object may be let go inside one of them and still hear the rest (a paid event after the close).
    void Listen(std::weak_ptr<void> owner, AdListener listener);

    /// Covers the screen with the ad. A second show, or a show after Destroy, fails (showFailed).
    void ShowFullScreen();
    /// Shows the view ad at `place`, or again after HideView (in a new place when it changed). Its first show is
    /// its impression (displayed, then paid).
    void ShowView(AdViewPlace place);
    void HideView();
    /// Takes the ad off screen for good. Events already on their way still arrive.
    void Destroy();

    NetworkAd(AdNetwork& network, std::string sdk, std::string format, std::string unit, AdScript script, int serial);
    ~NetworkAd();
    NetworkAd(const NetworkAd&) = delete;
    NetworkAd& operator=(const NetworkAd&) = delete;

private:
    friend class AdNetwork;
    friend class AdPanel;
    enum class Stage { Loaded, Showing, Paused, Closed, Destroyed };

    void OnMain(std::function<void()> work);
    /// Sends the listener's events picked by `send`, in the run's timing, holding the owner alive.
    void Send(const std::string& event, std::function<void(const AdListener&)> send);
    void Publish(const std::string& event);
    // Main thread.
    void DoShowFullScreen();
    void DoShowView(AdViewPlace place);
    void DoHide();
    void DoDestroy();
    void PauseForShow();
    void CountdownEnded();
    void Close();
    void Click();
    void RemovePanel();

    AdNetwork* _net;             // read on the frame loop only, while `_alive` holds
    std::weak_ptr<bool> _alive;  // the network's
    engine::PostQueue* _posts;   // the run's, for calls from other threads
    std::thread::id _mainThread;
    const std::string _network;
    const std::string _format;
    const std::string _unit;
    const AdScript _script;
    const std::string _responseId;
    const std::string _adapterName;

    mutable std::mutex _listenerMutex;  // the listener is set on the thread that wraps the ad
    AdListener _listener;
    std::weak_ptr<void> _owner;

    // Main thread only.
    Stage _stage = Stage::Loaded;
    bool _impressed = false;
    bool _pausedRun = false;  // this ad paused the run, so it resumes it
    bool _rewardSent = false;
    engine::Handle<engine::Object> _panel;
    AdViewPlace _place;
    AdPanel* _panelComponent = nullptr;  // valid while `_panel` is
};

/// The network itself: one per run (made on first use, on the frame loop).
class AdNetwork {
public:
    /// Full-screen panels draw above view panels, and both above every game canvas.
    static constexpr int kViewSortingOrder = 32000;
    static constexpr int kFullScreenSortingOrder = 32500;

    static AdNetwork& Current();

    /// Answers an ad (or an error message with a null ad) once, or never.
    using LoadAnswer = std::function<void(std::shared_ptr<NetworkAd> ad, const std::string& error)>;
    /// Asks for an ad of `format` for `unit` on behalf of the SDK `sdk` ("AdMob", "MAX", ...). The format's next
    /// script decides: an ad, a failure with its message, or no answer; `loadSeconds` later, in the run's timing.
    /// Any thread.
    void Load(const std::string& sdk, const std::string& format, const std::string& unit, LoadAnswer answer);

    /// Starts the SDK `sdk`: `done` hears once whether its mediated networks started, as the script's `starts`
    /// say, or never. Any thread.
    void Start(const std::string& sdk, std::function<void(bool started)> done);

    /// The panels on screen, bottom first. Main thread.
    std::vector<AdPanelView> Panels() const;

    AdNetwork();
    ~AdNetwork();
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

private:
    friend class NetworkAd;
    friend class AdPanel;
    void Later(double seconds, std::function<void()> work);
    void Publish(const AdTraceEntry& entry);
    AdScript NextScript(const std::string& format);
    void DoLoad(const std::string& sdk, const std::string& format, const std::string& unit, LoadAnswer answer);

    std::thread::id _mainThread;
    engine::PostQueue* _posts;
    std::shared_ptr<bool> _alive;  // ads and posted work check it
    std::map<std::string, size_t> _loadsByFormat;
    int _serial = 0;
    // Ads with a panel, in the order they first showed: held, so that an ad let go while on screen still closes.
    std::vector<std::shared_ptr<NetworkAd>> _onScreen;
};

}  // namespace sdk
