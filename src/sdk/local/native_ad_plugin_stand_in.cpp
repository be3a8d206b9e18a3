// The local stand-in of the native-ad plug-in: one slot per tag, each holding at most one ad of the simulated
// network, shown as a compact or medium native panel at the top or bottom of the screen.
#include <map>
#include <memory>
#include <mutex>

#include "engine/core/log.h"
#include "engine/core/run.h"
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

// Answers the plug-in's static Java calls by method name, working on slots that are looked up by
// tag. A slot has to be created with init before other calls name its tag; they throw if it is
// unknown. Loads and shows go to the simulated network, whose answers return through weak slot
// pointers and are dropped once the slot is gone. The game hears of them through its load and
// display listeners, and events raised by the plug-in's own calls are queued so that they do not
// run inside the call.
constexpr const char* kSdkName = "NativeAd";
constexpr const char* kFormat = "Native";

/// One tag's ad. The plug-in's methods run on the frame loop; the network's answers on its worker or the frame
/// loop: both take the lock, and listeners are called outside it.
struct Slot {
    std::mutex mutex;
    std::string tag;
    std::string unit;
    int32_t layout = 0;
    // Decides what Hide does: true keeps the ad for another show, false destroys it, so that a new
    // load is needed.
    bool keepAfterHide = true;
    ProxyRef loadListener;
    ProxyRef displayListener;  // the last show's
    std::shared_ptr<NetworkAd> ad;
    bool loading = false;
    // Set by Show and cleared by Hide or a failed show, so onAdHidden is sent at most once per
    // show.
    bool showing = false;
    bool impressed = false;  // the ad's own first show has been reported by the network
    bool gone = false;       // destroyed: late answers are dropped
};

struct PluginState {
    // The map has no lock of its own. Network answers reach slots through weak pointers and never
    // through the map, which leaves it to the plug-in's methods on the frame loop.
    std::map<std::string, std::shared_ptr<Slot>, std::less<>> slots;
};

PluginState& Plugin() {
    return engine::PerRun<PluginState>();
}

/// Calls one listener method; an exception thrown by a listener stays on the plug-in's side, as Java's would.
void Tell(const ProxyRef& listener, std::string_view method, const Args& args = {}) {
    // A slot has no listeners until they are set, so an empty one is normal and ignored.
    if (!listener) return;
    try {
        listener->Invoke(method, args);
    } catch (const std::exception& error) {
        engine::Log::Error("NativeAdManager: the listener's {} threw: {}", method, error.what());
    }
}

/// Later, off the call that caused it.
void Soon(std::function<void()> work) {
    StandIns& script = StandIns::Current();
    script.Answers().Later(script.timing, 0.0, std::move(work));
}

// The index varies because some calls put the activity first: load has the tag at 1, hide has it
// at 0.
std::shared_ptr<Slot> SlotOf(const Args& args, std::size_t index) {
    const std::string tag = Arg<std::string>(args, index);
    const auto found = Plugin().slots.find(tag);
    if (found == Plugin().slots.end()) throw java::JavaError("IllegalStateException: no native ad slot '" + tag + "'");
    return found->second;
}

void RequireActivity(const Args& args) {
    if (!Arg<java::ObjectRef>(args, 0)) throw java::JavaError("NullPointerException: no activity");
}

// The ad's events, heard once it is filled: the impression and its payment follow the first show.
AdListener ListenerOf(const std::weak_ptr<Slot>& weak) {
    // Wraps each event: it drops the event if the slot has died or is gone, copies both listeners
    // under the lock, and releases the lock before calling use. The release matters because some
    // handlers lock the same non-recursive mutex again.
    const auto locked = [weak](const auto& use) {
        const std::shared_ptr<Slot> slot = weak.lock();
        if (!slot) return;
        ProxyRef load, display;
        {
            std::lock_guard lock(slot->mutex);
            if (slot->gone) return;
            load = slot->loadListener;
            display = slot->displayListener;
        }
        use(*slot, load, display);
    };
    AdListener listener;
    listener.displayed = [locked] {
        locked([](Slot& slot, const ProxyRef& load, const ProxyRef& display) {
            {
                std::lock_guard lock(slot.mutex);
                // Set before the listeners are told, so a Show made from inside one of them
                // already counts as a repeat show.
                slot.impressed = true;
            }
            // The null argument means the display succeeded; a failure sends a message string
            // through the same method.
            Tell(display, "onAdDisplayed", {std::monostate{}});
            Tell(load, "onAdImpression");
        });
    };
    listener.paid = [locked](const AdPayment& payment) {
        locked([payment](Slot& slot, const ProxyRef& load, const ProxyRef&) {
            // The unit is read without the lock because it is written in Init, before the slot
            // enters the map.
            Tell(load, "onAdPaid", {std::string("LocalTestAdSource"), slot.unit, payment.micros, payment.currency});
        });
    };
    listener.clicked = [locked] {
        locked([](Slot&, const ProxyRef& load, const ProxyRef&) { Tell(load, "onAdClicked"); });
    };
    listener.showFailed = [locked](const std::string& message) {
        locked([message](Slot& slot, const ProxyRef&, const ProxyRef& display) {
            {
                std::lock_guard lock(slot.mutex);
                // A later hide then sends no onAdHidden for a view that never appeared.
                slot.showing = false;
                slot.ad = nullptr;  // a view that failed to show is spent
            }
            Tell(display, "onAdDisplayed", {message});
        });
    };
    return listener;
}

void Init(const Args& args) {
    auto slot = std::make_shared<Slot>();
    slot->tag = Arg<std::string>(args, 0);
    slot->unit = Arg<std::string>(args, 1);
    slot->layout = Arg<int32_t>(args, 2);
    slot->keepAfterHide = Arg<bool>(args, 3);
    // Checked before the map is touched, so a bad layout throws and leaves an existing slot with
    // this tag as it was.
    if (slot->layout != 0 && slot->layout != 1)
        throw java::JavaError("IllegalArgumentException: layout " + std::to_string(slot->layout));
    auto& slots = Plugin().slots;
    // A repeated init for a tag retires the old slot. The new one starts without an ad or
    // listeners, so setLoadListener has to be called again. The lock ends with this block, before
    // the assignment below can free the old slot and its mutex.
    if (const auto old = slots.find(slot->tag); old != slots.end()) {
        std::lock_guard lock(old->second->mutex);
        old->second->gone = true;
        if (old->second->ad) old->second->ad->Destroy();
    }
    slots[slot->tag] = std::move(slot);
}

void Load(const Args& args) {
    RequireActivity(args);
    const std::shared_ptr<Slot> slot = SlotOf(args, 1);
    ProxyRef listener;
    {
        std::lock_guard lock(slot->mutex);
        // A second load during a running one is ignored, and the listener hears nothing extra.
        if (slot->loading) return;
        slot->loading = true;
        listener = slot->loadListener;
    }
    Soon([listener] { Tell(listener, "onLoadingStarted"); });
    const std::weak_ptr<Slot> weak = slot;
    AdNetwork::Current().Load(kSdkName, kFormat, slot->unit,
                              [weak](const std::shared_ptr<NetworkAd>& ad, const std::string& error) {
                                  const std::shared_ptr<Slot> slot = weak.lock();
                                  if (!slot) return;
                                  ProxyRef listener;
                                  {
                                      std::lock_guard lock(slot->mutex);
                                      if (slot->gone) return;
                                      // Cleared on success and on failure, so a failed load can be
                                      // tried again.
                                      slot->loading = false;
                                      // Read again instead of reusing the listener from the start
                                      // of the load, so one set in the meantime gets the result.
                                      listener = slot->loadListener;
                                      if (ad) {
                                          if (slot->ad) slot->ad->Destroy();  // a fresh ad replaces the old one
                                          slot->ad = ad;
                                          // The new ad has yet to report its own impression, so
                                          // its first show must wait for that report.
                                          slot->impressed = false;
                                          ad->Listen(slot, ListenerOf(slot));
                                      }
                                  }
                                  if (ad) {
                                      Tell(listener, "onLoadingCompleted", {int32_t{0}, std::string()});
                                  } else {
                                      // Success sends 0 and an empty string, failure sends 3 and
                                      // the network's error. An ad loaded earlier stays in the
                                      // slot.
                                      Tell(listener, "onLoadingCompleted", {int32_t{3}, error});
                                  }
                              });
}

void Show(const Args& args) {
    RequireActivity(args);
    const std::shared_ptr<Slot> slot = SlotOf(args, 1);
    const int32_t position = Arg<int32_t>(args, 2);
    const ProxyRef display = Arg<ProxyRef>(args, 3);
    std::shared_ptr<NetworkAd> ad;
    bool reshow = false;
    {
        std::lock_guard lock(slot->mutex);
        // Stored before ShowView, so the displayed event finds this show's listener.
        slot->displayListener = display;
        ad = slot->ad;
        // Read before ShowView. Read afterwards, it could already be true from this show's own
        // impression, and onAdDisplayed would be sent twice.
        reshow = slot->impressed;
        if (ad) slot->showing = true;
    }
    if (!ad) {
        Soon([display] { Tell(display, "onAdDisplayed", {std::string("No ad is loaded")}); });
        return;
    }
    AdViewPlace place;
    // Init admits just 0 and 1, so the other case here is 0.
    place.layout = slot->layout == 1 ? AdLayout::NativeMedium : AdLayout::NativeSmall;
    // 0 is the top; every other number falls to the bottom.
    place.spot = position == 0 ? AdSpot::Top : AdSpot::Bottom;
    ad->ShowView(place);
    // The network reports an ad's impression once; a later show of the same ad is displayed at once.
    if (reshow) Soon([display] { Tell(display, "onAdDisplayed", {std::monostate{}}); });
}

void Hide(const Args& args) {
    const std::shared_ptr<Slot> slot = SlotOf(args, 0);
    std::shared_ptr<NetworkAd> ad;
    ProxyRef display;
    bool wasShowing = false;
    {
        std::lock_guard lock(slot->mutex);
        ad = slot->ad;
        display = slot->displayListener;
        // Takes the flag and clears it in one step: of two hides in a row, the first sees true and
        // the second false, so one onAdHidden is sent.
        wasShowing = std::exchange(slot->showing, false);
        // The local copy still holds the ad for the Destroy below, while the slot is already empty
        // and isAdReady gives false.
        if (!slot->keepAfterHide) slot->ad = nullptr;
    }
    if (!ad) return;
    if (slot->keepAfterHide) {
        ad->HideView();
    } else {
        ad->Destroy();
    }
    if (wasShowing) Soon([display] { Tell(display, "onAdHidden"); });
}

void DestroySlot(const std::shared_ptr<Slot>& slot) {
    std::shared_ptr<NetworkAd> ad;
    {
        std::lock_guard lock(slot->mutex);
        // Set under the same lock that empties the slot, so a load answer that comes later sees it
        // and stores nothing.
        slot->gone = true;
        ad = std::move(slot->ad);
    }
    if (ad) ad->Destroy();
}

// Calls without a result return an empty value; isAdReady is the one that returns something. An
// unknown name throws, as a missing Java method would.
Value CallStatic(std::string_view method, const Args& args) {
    if (method == "init") {
        Init(args);
    } else if (method == "setLoadListener") {
        const std::shared_ptr<Slot> slot = SlotOf(args, 0);
        std::lock_guard lock(slot->mutex);
        slot->loadListener = Arg<ProxyRef>(args, 1);
    } else if (method == "load") {
        Load(args);
    } else if (method == "show") {
        Show(args);
    } else if (method == "hide") {
        Hide(args);
    } else if (method == "destroy") {
        // This copy keeps the slot alive through the erase, whose key is a reference to the slot's
        // own tag.
        const std::shared_ptr<Slot> slot = SlotOf(args, 0);
        DestroySlot(slot);
        Plugin().slots.erase(slot->tag);
    } else if (method == "destroyAll") {
        for (const auto& [tag, slot] : Plugin().slots)
            DestroySlot(slot);
        // Cleared after the loop, since removing entries during it would invalidate the iteration.
        Plugin().slots.clear();
    } else if (method == "isAdReady") {
        const std::shared_ptr<Slot> slot = SlotOf(args, 0);
        std::lock_guard lock(slot->mutex);
        // Also true while the ad is on screen: it tells that the slot holds an ad, not that the ad
        // is unused.
        return slot->ad != nullptr;
    } else {
        throw java::JavaError("NoSuchMethodError: " + std::string(plugins::native_ad::kManagerClass) + "." +
                              std::string(method));
    }
    return {};
}

}  // namespace

LocalJavaClass NativeAdPluginClass() {
    LocalJavaClass type;
    type.callStatic = CallStatic;
    return type;
}

}  // namespace sdk
