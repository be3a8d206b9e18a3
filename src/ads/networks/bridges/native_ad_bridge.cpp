/*
 * Keeps one slot of flags per tag and turns Load, Show, Hide and Destroy into static calls on the
 * plug-in's Java manager class. EnsureSlot makes a slot on first use and registers its load
 * listener; ShowInternal hands over a display listener with each show. The answers come back later
 * through the On... handlers, which look the slot up again by tag, since it may have been
 * destroyed meanwhile. Slots, the cached switch and the poster share one per-run state.
 */
#include "ads/networks/bridges/native_ad_bridge.h"

#include <memory>
#include <vector>

#include "ads/core/ports/main_thread_poster.h"
#include "ads/networks/bridges/native_ad_callbacks.h"
#include "ads/networks/bridges/plugin_ad_settings.h"
#include "analytics/appsflyer/apps_flyer_wrapper.h"
#include "analytics/firebase/firebase_manager.h"
#include "analytics/firebase/firebase_remote_config_helper.h"
#include "analytics/metricbin/metricbin_wrapper.h"
#include "engine/core/log.h"
#include "engine/core/run.h"
#include "foundation/debug/build_flags.h"
#include "sdk/ad_plugins.h"
#include "sdk/java_bridge.h"

namespace game {

namespace {

using SlotInfo = NativeAdBridge::SlotInfo;
using SlotState = NativeAdBridge::SlotState;
using Text = std::optional<std::string>;

// The state behind the static methods. It has no lock, so it relies on the frame loop being the
// one place that touches it.
struct BridgeState {
    std::map<std::string, SlotInfo> slots;
    bool shouldUseCache = false;
    bool shouldUseCacheValid = false;
    std::optional<sdk::java::JavaClass> managerClass;
    // Made on the frame loop with the state; the listeners post through it from the plug-in's threads.
    std::shared_ptr<TrevikGames::TrevikAds::MainThreadPoster> poster =
        std::make_shared<TrevikGames::TrevikAds::MainThreadPoster>();
};

BridgeState& State() {
    return engine::PerRun<BridgeState>();
}

// The class is looked up on first use and then kept, so Load and Show return before any lookup
// while the switch is off.
const sdk::java::JavaClass& Manager() {
    BridgeState& state = State();
    if (!state.managerClass) state.managerClass.emplace(sdk::plugins::native_ad::kManagerClass);
    return *state.managerClass;
}

// Null for an unknown tag; it never makes a slot. The pointer stays good while other tags are
// added, as std::map does not move its entries, but ends when this tag is erased or the map is
// cleared.
SlotInfo* Find(const std::string& tag) {
    auto& slots = State().slots;
    const auto found = slots.find(tag);
    return found == slots.end() ? nullptr : &found->second;
}

// True for the empty string too, since there is then no character to find.
bool Blank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

std::string Prefix(const std::string& tag) {
    return "[NativeAdBridge] [" + tag + "] ";
}

}  // namespace

// Any value other than Medium reads as "Compact", the same choice GetAdUnitId makes for the unit.
const char* LayoutName(NativeAdBridge::LayoutType layout) {
    return layout == NativeAdBridge::LayoutType::Medium ? "Medium" : "Compact";
}

const std::string& NativeAdBridge::CompactAdUnit() {
    return PluginAdSettings::Current().CompactAdUnit;
}

const std::string& NativeAdBridge::MediumAdUnit() {
    return PluginAdSettings::Current().MediumAdUnit;
}

bool NativeAdBridge::ShouldUse() {
    BridgeState& state = State();
    if (state.shouldUseCacheValid) return state.shouldUseCache;
    // Off Android the remote value is not even read.
    state.shouldUseCache =
        BuildFlags::Platform() == RuntimePlatform::Android && FirebaseRemoteConfigHelper::GetBool(EnableKey, false);
    // A false answer is cached as well, so a remote value that arrives later goes unnoticed until
    // InvalidateCache.
    state.shouldUseCacheValid = true;
    return state.shouldUseCache;
}

// Drops just the cached answer; existing slots and their flags stay as they are.
void NativeAdBridge::InvalidateCache() {
    State().shouldUseCacheValid = false;
}

void NativeAdBridge::Load(const std::string& tag, LayoutType layoutType, Position position) {
    if (!ShouldUse()) return;
    SlotInfo* slot = EnsureSlot(tag, layoutType, position);
    if (!slot || HasState(*slot, SlotState::Loading) || HasState(*slot, SlotState::Ready)) return;
    // Marked before the plug-in is asked, because its own "started" call arrives through a later
    // post. Without this, a second Load in the same frame would ask twice.
    AddState(*slot, SlotState::Loading);
    const sdk::java::JavaObject activity = sdk::java::CurrentActivity();
    Manager().CallStatic("load", {activity.Ref(), tag});
}

void NativeAdBridge::Show(const std::string& tag, LayoutType layoutType, Position position) {
    if (!ShouldUse()) return;
    SlotInfo* slot = EnsureSlot(tag, layoutType, position);
    // An ad on screen needs no second show; a slot is missing here when its layout has no unit.
    if (!slot || HasState(*slot, SlotState::Showing)) return;
    if (HasState(*slot, SlotState::Ready)) {
        ShowInternal(*slot);
        return;
    }
    // The mark goes on before the load, and OnLoadingCompleted acts on it. For a new slot the
    // flags run 1, 17 with PendingShow, 19 with Loading; success makes them 17, then 21 with
    // Ready, and the show leaves 5 and finally 13 with Showing.
    AddState(*slot, SlotState::PendingShow);
    Load(tag, layoutType, position);  // refused while a load runs: the pending show waits for it
}

// Does not ask ShouldUse, so an ad can still be taken down after the switch has changed. Dropping
// PendingShow keeps a load still under way from showing its ad when it ends.
void NativeAdBridge::Hide(const std::string& tag) {
    SlotInfo* slot = Find(tag);
    if (!slot) return;
    Manager().CallStatic("hide", {tag});
    RemoveState(*slot, SlotState::Showing);
    RemoveState(*slot, SlotState::PendingShow);
}

// The plug-in is told first, then the slot goes. Calls already posted for the tag find no slot and
// change no flags. A later Load or Show makes a new slot, which may take another layout or
// position.
void NativeAdBridge::Destroy(const std::string& tag) {
    if (!Find(tag)) return;
    Manager().CallStatic("destroy", {tag});
    State().slots.erase(tag);
}

// Reaches the plug-in even when there are no slots here.
void NativeAdBridge::DestroyAll() {
    Manager().CallStatic("destroyAll");
    State().slots.clear();
}

bool NativeAdBridge::IsReady(const std::string& tag) {
    const SlotInfo* slot = Find(tag);
    if (!slot) return false;
    // The flag is set by a posted handler, so the plug-in may know of an ad before the slot does.
    // Its answer is returned without being written to the flags.
    if (HasState(*slot, SlotState::Ready)) return true;
    return Manager().CallStatic<bool>("isAdReady", {tag});
}

std::optional<SlotInfo> NativeAdBridge::Slot(const std::string& tag) {
    const SlotInfo* slot = Find(tag);
    return slot ? std::optional<SlotInfo>(*slot) : std::nullopt;
}

SlotInfo* NativeAdBridge::EnsureSlot(const std::string& tag, LayoutType layoutType, Position position) {
    // An existing slot is returned as it is, and the layout and position passed in are ignored.
    if (SlotInfo* slot = Find(tag)) return slot;
    const std::string& unit = GetAdUnitId(layoutType);
    // Checked before the map is touched, so a layout without a unit leaves no half-made slot
    // behind.
    if (unit.empty()) {
        engine::Log::Warning("[NativeAdBridge] No ad unit id for layout {}", LayoutName(layoutType));
        return nullptr;
    }
    BridgeState& state = State();
    SlotInfo& slot = state.slots[tag];
    slot = SlotInfo{tag, unit, layoutType, position, SlotState::Initialized};
    const sdk::java::JavaClass& manager = Manager();
    manager.CallStatic("init", {tag, unit, static_cast<int32_t>(layoutType), true});
    // The listener is given the tag and the shared poster, not a pointer to the slot, so it may
    // outlive the slot.
    manager.CallStatic("setLoadListener", {tag, std::make_shared<NativeAdLoadCallback>(tag, state.poster)});
    return &slot;
}

// Expects a slot that is Ready; both callers check or set that first. Showing is set at once,
// without waiting for the plug-in to confirm, so a repeated Show is refused meanwhile.
// OnAdDisplayed takes it back if the display fails.
void NativeAdBridge::ShowInternal(SlotInfo& slot) {
    {
        const sdk::java::JavaObject activity = sdk::java::CurrentActivity();
        Manager().CallStatic("show", {activity.Ref(), slot.Tag, static_cast<int32_t>(slot.Position),
                                      std::make_shared<NativeAdDisplayCallback>(slot.Tag, State().poster)});
    }
    RemoveState(slot, SlotState::PendingShow);
    AddState(slot, SlotState::Showing);
}

const std::string& NativeAdBridge::GetAdUnitId(LayoutType layoutType) {
    return layoutType == LayoutType::Medium ? MediumAdUnit() : CompactAdUnit();
}

// ---- the plug-in's calls, on the frame loop ----

void NativeAdBridge::OnLoadingStarted(const std::string& tag) {
    if (SlotInfo* slot = Find(tag)) AddState(*slot, SlotState::Loading);
    engine::Log::Info(Prefix(tag) + "Loading started");
}

// Code 0 is success and any other code a failure. Both end Loading, which lets Load ask again
// after a failure.
void NativeAdBridge::OnLoadingCompleted(const std::string& tag, int errorCode,
                                        const std::optional<std::string>& errorMessage) {
    SlotInfo* slot = Find(tag);
    if (errorCode == 0) {
        if (slot) {
            RemoveState(*slot, SlotState::Loading);
            AddState(*slot, SlotState::Ready);
        }
        engine::Log::Info(Prefix(tag) + "Load success");
        // This is where a Show that found no ad is carried out. A Hide in between has removed the
        // mark, and the ad then simply stays ready.
        if (slot && HasState(*slot, SlotState::PendingShow) && !HasState(*slot, SlotState::Showing)) {
            RemoveState(*slot, SlotState::PendingShow);
            ShowInternal(*slot);
        }
        return;
    }
    if (slot) RemoveState(*slot, SlotState::Loading);
    engine::Log::Warning("[NativeAdBridge] [{}] Load failed: code={}, msg={}", tag, errorCode,
                         errorMessage.value_or(""));
    if (slot) RemoveState(*slot, SlotState::Ready);  // a pending show stays for the next load
}

// No message or an empty one means the ad is on screen; any other text is an error. The error path
// leaves Ready alone, so the next Show asks the plug-in directly instead of loading.
void NativeAdBridge::OnAdDisplayed(const std::string& tag, const std::optional<std::string>& errorMessage) {
    SlotInfo* slot = Find(tag);
    if (!errorMessage || errorMessage->empty()) {
        if (slot) AddState(*slot, SlotState::Showing);
        engine::Log::Info(Prefix(tag) + "Displayed");
        return;
    }
    engine::Log::Warning(Prefix(tag) + "Display error: " + *errorMessage);
    if (slot) RemoveState(*slot, SlotState::Showing);
}

// Ready is not touched, so a following Show goes straight to the plug-in.
void NativeAdBridge::OnAdHidden(const std::string& tag) {
    if (SlotInfo* slot = Find(tag)) RemoveState(*slot, SlotState::Showing);
    engine::Log::Info(Prefix(tag) + "Hidden");
}

void NativeAdBridge::OnAdImpression(const std::string& tag) {
    engine::Log::Info(Prefix(tag) + "Impression");
}

void NativeAdBridge::OnAdClicked(const std::string& tag) {
    engine::Log::Info(Prefix(tag) + "Clicked");
}

void NativeAdBridge::OnAdPaid(const std::string& tag, const std::optional<std::string>& adSource,
                              const std::optional<std::string>& adUnitId, int64_t valueMicros,
                              const std::optional<std::string>& currencyCode) {
    ReportPaid(tag, adSource, adUnitId, valueMicros, currencyCode);
}

void NativeAdBridge::ReportPaid(const std::string& tag, const Text& adSource, const Text& adUnitId, int64_t valueMicros,
                                const Text& currencyCode) {
    // Only a missing source is defaulted: an empty one stays empty.
    const std::string source = adSource.value_or("admob_native");
    const std::string unit = adUnitId.value_or("");
    const std::string currency = currencyCode && !Blank(*currencyCode) ? *currencyCode : "USD";
    // Stays "" when the slot was destroyed before the paid event reached the frame loop; the event
    // is still reported.
    std::string format;
    if (const SlotInfo* slot = Find(tag)) format = slot->Layout == LayoutType::Medium ? "medium" : "compact";

    engine::Log::Info("[NativeAdBridge] [{}] Paid source={}, format={}, micros={}", tag, source, format, valueMicros);
    // Micros go out as a number here and as text below: 1500 is sent as 1500.0, then as "1500".
    FirebaseManager::LogEvent(PaidEventName, std::vector<sdk::firebase::Parameter>{
                                                 {"format", format},
                                                 {"ad_unit_id", unit},
                                                 {"ad_source", source},
                                                 {"value_micros", static_cast<double>(valueMicros)},
                                                 {"currency", currency},
                                             });
    // The wrapper sends it to the analytics service as well: that service hears the event twice, the second time
    // with the micros as text.
    using TrevikGames::Tracking::ParameterData;
    TrevikGames::Tracking::MetricbinWrapper::LogEvent(PaidEventName, std::vector<ParameterData>{
                                                                         {"format", format},
                                                                         {"ad_unit_id", unit},
                                                                         {"ad_source", source},
                                                                         {"value_micros", std::to_string(valueMicros)},
                                                                         {"currency", currency},
                                                                     });
    Lumatra::AppsFlyerWrapperNS::AppsFlyerWrapper::TrackRevenueAdmob(static_cast<double>(valueMicros), currency, "",
                                                                     sdk::appsflyer::Entries{{"format", format}});
}

// Compares with the whole mask, so a combined value needs all its flags: state 5 (Initialized and
// Ready) against 20 (Ready and PendingShow) leaves 4, hence false. None is true for any slot.
bool NativeAdBridge::HasState(const SlotInfo& slot, SlotState state) {
    const auto want = static_cast<int32_t>(state);
    return (static_cast<int32_t>(slot.State) & want) == want;
}

void NativeAdBridge::AddState(SlotInfo& slot, SlotState state) {
    slot.State = static_cast<SlotState>(static_cast<int32_t>(slot.State) | static_cast<int32_t>(state));
}

// Clears the given bits and keeps the rest: 19 without Loading (2) is 17. Removing a flag that is
// not set changes nothing.
void NativeAdBridge::RemoveState(SlotInfo& slot, SlotState state) {
    slot.State = static_cast<SlotState>(static_cast<int32_t>(slot.State) & ~static_cast<int32_t>(state));
}

}  // namespace game
