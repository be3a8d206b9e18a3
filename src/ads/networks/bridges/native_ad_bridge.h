#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace game {

/// Drives the Android native-ad plug-in (sdk/ad_plugins.h) through the Java bridge: one slot per tag, whose flags
/// follow loads, shows and the plug-in's listener calls. `Show` on a slot that has no ad yet marks a pending show and
/// starts a load; the show follows the next successful load of that tag. Paid events go to analytics and
/// attribution.
///
/// Main thread only. The plug-in calls its listeners on its own threads; the listeners only post each call to the
/// handler of the same name below, on the frame loop, where every slot is read and written. State lives for the run.
class NativeAdBridge {
public:
    enum class LayoutType : int32_t { Compact = 0, Medium = 1 };
    enum class Position : int32_t { Top = 0, Bottom = 1 };
    /// Flags.
    enum class SlotState : int32_t { None = 0, Initialized = 1, Loading = 2, Ready = 4, Showing = 8, PendingShow = 16 };

    struct SlotInfo {
        std::string Tag;
        std::string AdUnitId;
        LayoutType Layout = LayoutType::Compact;
        NativeAdBridge::Position Position = NativeAdBridge::Position::Bottom;
        SlotState State = SlotState::None;
    };

    static constexpr const char* EnableKey = "native_ad_banner_enabled";
    static constexpr const char* PaidEventName = "native_ad_paid";
    /// The built-in ad unit ids of the two layouts (settings).
    static const std::string& CompactAdUnit();
    static const std::string& MediumAdUnit();

    /// On Android, the remote switch "native_ad_banner_enabled" (default false). Asked once: the first answer holds
    /// until InvalidateCache, which nothing calls.
    static bool ShouldUse();
    static void InvalidateCache();

    /// Starts a load unless the slot is loading or already holds an ad.
    static void Load(const std::string& tag, LayoutType layoutType, Position position);
    /// Shows at once when the slot holds an ad, else marks a pending show and loads. A slot keeps the layout, unit and
    /// position it was made with.
    static void Show(const std::string& tag, LayoutType layoutType, Position position);
    /// Hides and drops a pending show; the slot keeps its ad.
    static void Hide(const std::string& tag);
    static void Destroy(const std::string& tag);
    static void DestroyAll();
    /// True when the slot holds an ad; otherwise the plug-in is asked. False for a tag without a slot.
    static bool IsReady(const std::string& tag);

    /// A copy of the tag's slot, or none.
    static std::optional<SlotInfo> Slot(const std::string& tag);

    // The plug-in's listener calls, on the frame loop (NativeAdLoadCallback and NativeAdDisplayCallback post them
    // there). Java's null text is none. A tag without a slot only logs.
    static void OnLoadingStarted(const std::string& tag);
    static void OnLoadingCompleted(const std::string& tag, int errorCode,
                                   const std::optional<std::string>& errorMessage);
    static void OnAdPaid(const std::string& tag, const std::optional<std::string>& adSource,
                         const std::optional<std::string>& adUnitId, int64_t valueMicros,
                         const std::optional<std::string>& currencyCode);
    static void OnAdImpression(const std::string& tag);
    static void OnAdClicked(const std::string& tag);
    static void OnAdDisplayed(const std::string& tag, const std::optional<std::string>& errorMessage);
    static void OnAdHidden(const std::string& tag);

    /// True when every flag of `state` is set.
    static bool HasState(const SlotInfo& slot, SlotState state);
    static void AddState(SlotInfo& slot, SlotState state);
    static void RemoveState(SlotInfo& slot, SlotState state);

private:
    static SlotInfo* EnsureSlot(const std::string& tag, LayoutType layoutType, Position position);
    static void ShowInternal(SlotInfo& slot);
    static const std::string& GetAdUnitId(LayoutType layoutType);
    static void ReportPaid(const std::string& tag, const std::optional<std::string>& adSource,
                           const std::optional<std::string>& adUnitId, int64_t valueMicros,
                           const std::optional<std::string>& currencyCode);
};

/// "Compact" or "Medium".
const char* LayoutName(NativeAdBridge::LayoutType layout);

}  // namespace game
