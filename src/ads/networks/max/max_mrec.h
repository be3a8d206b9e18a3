#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads/core/manager/view_ad_request_args.h"
#include "ads/core/ports/ad_format_port.h"
#include "ads/core/ports/main_thread_poster.h"
#include "engine/core/event.h"
#include "sdk/max_sdk.h"

namespace game::TrevikGames::TrevikAds::MaxAds {

/// The medium rectangle, which only MAX serves. It is its own port over the port core: it calls the SDK, hands
/// every SDK event to the frame loop (paid ones too) and raises the Mrec events of the hub there. As with the MAX
/// banner, "displayed" is the SDK's expanded and "closed" its collapsed; a show itself raises nothing, and the view
/// keeps the place it was created at. Every MRec event of the SDK reaches this port, whatever its unit. Main thread,
/// but for the SDK's handlers.
class MaxMrec final : public AdFormatPort<MrecRequestArgs> {
public:
    explicit MaxMrec(std::shared_ptr<const AdFormatSetting> setting);

    AdFormat Format() const override { return AdFormat::Mrec; }
    /// Creates the view of the attempt's unit at the request's place (which loads it), muted, and raises
    /// OnMrec_Requested. Refused while the cache is full or a load is under way.
    void Load(Request request) override;
    /// Shows the oldest cached view (false at once when none can show).
    void Show(const std::string& placementId, AdClosedCallback onAdClosed) override;

    /// The shown view becomes hidden and stays cached.
    void HiddenMREC();
    /// Destroys the shown view and closes its ad (the caller hears true, and the next load may start); nothing at
    /// all when none was shown.
    void DestroyMREC();
    /// The shown view's unit, else the first MRec unit.
    void ToggleAutoRefresh(bool isOn);
    /// Loads the showing view again; nothing unless one is showing.
    void ManualRefresh();

    static sdk::max::AdViewPosition GetAdViewPosition(AdViewPosition position);

private:
    void Subscribe();
    /// The unit of the shown view, else the first MRec unit of the waterfall (empty when there is none).
    std::string RefreshUnit() const;

    MainThreadPoster _poster;                      // what is posted is dropped once the port is gone
    std::vector<engine::Subscription> _sdkEvents;  // after the poster: ended first
};

}  // namespace game::TrevikGames::TrevikAds::MaxAds
