// The local stand-in of the full-screen native plug-in: each FsnAd object holds at most one ad of the simulated
// network, shown as a full-screen "FullScreenNative" panel that pauses the game while it is up.
#include <memory>
#include <mutex>

#include "engine/core/log.h"
#include "sdk/ad_plugins.h"
#include "sdk/local/ad_network.h"
#include "sdk/local/ad_plugin_stand_ins.h"
#include "sdk/local/answer_queue.h"

namespace sdk {

namespace {

using java::Arg;
using java::Args;
using java::ProxyRef;
using java::Value;

constexpr const char* kSdkName = "FsnAd";
constexpr const char* kFormat = "FullScreenNative";

// Calls the listener and keeps its std::exception failures out of the caller, which may be the
// network's worker or the answer queue. A null listener is skipped, so callers need not check.
// Call it without holding the plug-in's mutex: a listener may call straight back into the plug-in.
void Tell(const ProxyRef& listener, std::string_view method, const Args& args = {}) {
    if (!listener) return;
    try {
        listener->Invoke(method, args);
    } catch (const std::exception& error) {
        engine::Log::Error("FsnAd: the listener's {} threw: {}", method, error.what());
    }
}

// Queues work with no added delay of its own, so that a listener hears its answer through the
// run's queue and not from inside the call that caused it.
void Soon(std::function<void()> work) {
    StandIns& script = StandIns::Current();
    script.Answers().Later(script.timing, 0.0, std::move(work));
}

/// One FsnAd object. Its methods are called on the frame loop; the network answers on its worker or the frame loop.
class FsnPlugin : public std::enable_shared_from_this<FsnPlugin> {
public:
    // Stores the settings and unlocks loading; it starts no load. The arguments are read by
    // position: unit, countdown, load after close, muted, dismiss on click.
    Value Init(const Args& args) {
        std::lock_guard lock(_mutex);
        _unit = Arg<std::string>(args, 0);
        Arg<int32_t>(args, 1);  // the countdown: the network script's time on screen stands in for it
        _loadNewAfterClose = Arg<bool>(args, 2);
        Arg<bool>(args, 3);  // start muted: a test ad has no sound
        _dismissOnClick = Arg<bool>(args, 4);
        _initialised = true;
        return {};
    }

    Value SetListener(const Args& args) {
        std::lock_guard lock(_mutex);
        // Replaces the earlier listener. A load already under way reports its end to the listener
        // set at that moment, because Loaded reads this field again.
        _loadListener = Arg<ProxyRef>(args, 0);
        return {};
    }

    Value LoadAd(const Args& args) {
        if (!Arg<java::ObjectRef>(args, 0)) throw java::JavaError("NullPointerException: no activity");
        StartLoad();
        return {};
    }

    // Takes the ready ad, shows it and reports the end to the listener in argument 1. A missing
    // activity throws at once, while a missing ad is reported later through that listener.
    Value ShowAd(const Args& args) {
        if (!Arg<java::ObjectRef>(args, 0)) throw java::JavaError("NullPointerException: no activity");
        const ProxyRef completed = Arg<ProxyRef>(args, 1);
        std::shared_ptr<NetworkAd> ad;
        {
            std::lock_guard lock(_mutex);
            // Taking the ad out under the lock means two shows cannot get the same one, and
            // IsAdReady is false from here on.
            ad = std::move(_ready);
            _ready = nullptr;
        }
        if (!ad) {
            Soon([completed] { Tell(completed, "OnAdCompleted", {std::string("No ad is ready")}); });
            return {};
        }
        // Exactly one completion per show, whichever of close, failure or dismissal comes first.
        auto done = std::make_shared<std::once_flag>();
        // The callbacks below hold the plug-in weakly, so they do not keep it alive by themselves
        // and do nothing to it once it is gone.
        const std::weak_ptr<FsnPlugin> weak = weak_from_this();
        const auto complete = [weak, completed, done](std::string message) {
            bool first = false;
            // The flag is shared by all copies of this lambda. If a click completes the show and a
            // close follows, the second call leaves `first` false and returns.
            std::call_once(*done, [&] { first = true; });
            if (!first) return;
            Tell(completed, "OnAdCompleted", {message});
            // An empty message means the ad was shown and ended; only then may the next load
            // start. The listener is told first, so if it calls LoadAd itself, the automatic load
            // finds one under way and does nothing.
            if (const auto self = weak.lock(); self && message.empty()) self->AfterClose();
        };
        AdListener listener;
        listener.paid = [weak, unit = ad->Unit()](const AdPayment& payment) {
            const auto self = weak.lock();
            if (!self) return;
            Tell(self->LoadListener(), "OnAdPaid",
                 {std::string("LocalTestAdSource"), unit, static_cast<double>(payment.micros), payment.currency});
        };
        // A click ends the show only when Init asked for that. The ad is held weakly, since its
        // own listener holding it strongly would form a cycle.
        listener.clicked = [weak, ad = std::weak_ptr<NetworkAd>(ad), complete] {
            const auto self = weak.lock();
            if (!self || !self->DismissOnClick()) return;
            if (const auto shown = ad.lock()) shown->Destroy();
            complete("");
        };
        listener.closed = [complete] { complete(""); };
        listener.showFailed = [complete](const std::string& message) {
            // The fallback text keeps a failure without a message from looking like a normal
            // close, which would trigger a reload.
            complete(message.empty() ? "The ad could not be shown" : message);
        };
        // The listener goes in before the show starts, so no event of the show can be missed.
        // shared_from_this needs the plug-in to be owned by a shared_ptr, as the factory below
        // arranges.
        ad->Listen(shared_from_this(), std::move(listener));
        ad->ShowFullScreen();
        return {};
    }

    Value IsAdReady() {
        std::lock_guard lock(_mutex);
        return _ready != nullptr;
    }

    Value IsAdLoading() {
        std::lock_guard lock(_mutex);
        return _loading;
    }

private:
    ProxyRef LoadListener() {
        std::lock_guard lock(_mutex);
        return _loadListener;
    }
    bool DismissOnClick() {
        std::lock_guard lock(_mutex);
        return _dismissOnClick;
    }

    // Shared by LoadAd and the automatic reload. It throws before Init and does nothing while a
    // load is running or an ad is waiting, which keeps the object to one ad.
    void StartLoad() {
        ProxyRef listener;
        std::string unit;
        {
            std::lock_guard lock(_mutex);
            if (!_initialised) throw java::JavaError("IllegalStateException: LoadAd before Init");
            if (_loading || _ready) return;
            // Set in the same locked section as the check above, so two calls cannot both start a
            // load.
            _loading = true;
            listener = _loadListener;
            unit = _unit;
        }
        // Queued before the network is asked, and outside the lock.
        Soon([listener] { Tell(listener, "OnLoadingStarted"); });
        const std::weak_ptr<FsnPlugin> weak = weak_from_this();
        AdNetwork::Current().Load(kSdkName, kFormat, unit,
                                  [weak](const std::shared_ptr<NetworkAd>& ad, const std::string& error) {
                                      const auto self = weak.lock();
                                      if (self) self->Loaded(ad, error);
                                  });
    }

    void Loaded(const std::shared_ptr<NetworkAd>& ad, const std::string& error) {
        ProxyRef listener;
        {
            std::lock_guard lock(_mutex);
            // The state is settled before the listener hears of it. After a failure `ad` is null,
            // so the object is neither loading nor ready and the listener may call LoadAd again
            // right away.
            _loading = false;
            _ready = ad;
            listener = _loadListener;
        }
        if (ad) {
            Tell(listener, "OnLoadingCompleted", {int32_t{0}, std::string()});
        } else {
            // A failure is told through the same method as a success, with code 3 and the
            // network's error in place of code 0 and an empty text.
            Tell(listener, "OnLoadingCompleted", {int32_t{3}, error});
        }
    }

    // Asked to, the plug-in loads the next ad itself once one has been closed.
    void AfterClose() {
        bool reload = false;
        {
            std::lock_guard lock(_mutex);
            // Copied out so that the lock is free again before StartLoad, which takes the same
            // non-recursive mutex.
            reload = _loadNewAfterClose;
        }
        if (reload) StartLoad();
    }

    std::mutex _mutex;
    bool _initialised = false;
    std::string _unit;
    bool _loadNewAfterClose = false;
    bool _dismissOnClick = false;
    ProxyRef _loadListener;
    bool _loading = false;
    std::shared_ptr<NetworkAd> _ready;
};

}  // namespace

LocalJavaClass FsnAdPluginClass() {
    LocalJavaClass type;
    // Each construction makes its own plug-in, so two FsnAd objects share no ad, listener or
    // settings.
    type.construct = [](const Args& args) -> java::ObjectRef {
        if (!args.empty()) throw java::JavaError("NoSuchMethodError: FsnAd takes no constructor arguments");
        auto plugin = std::make_shared<FsnPlugin>();
        auto object = std::make_shared<LocalInstance>(plugins::fsn::kAdClass);
        // The object holds the plug-in; the plug-in's answers hold it only weakly.
        object->Define("Init", [plugin](const Args& a) { return plugin->Init(a); })
            .Define("SetFsnListener", [plugin](const Args& a) { return plugin->SetListener(a); })
            .Define("LoadAd", [plugin](const Args& a) { return plugin->LoadAd(a); })
            .Define("ShowAd", [plugin](const Args& a) { return plugin->ShowAd(a); })
            .Define("IsAdReady", [plugin](const Args&) { return plugin->IsAdReady(); })
            .Define("IsAdLoading", [plugin](const Args&) { return plugin->IsAdLoading(); });
        return object;
    };
    return type;
}

}  // namespace sdk
