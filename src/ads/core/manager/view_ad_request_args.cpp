/*
 * Fills the native overlay and medium rectangle requests, either with a placement the caller names
 * or, through a second constructor that delegates to the first, with the one FirstPlacement gives
 * for the network and format.
 */
#include "ads/core/manager/view_ad_request_args.h"

#include "ads/core/ports/request_args.h"

namespace game::TrevikGames::TrevikAds {

NativeOverlayRequestArgs::NativeOverlayRequestArgs(AdsNetwork network, std::string placementId, int templateId,
                                                   AdViewPosition position, int adChoicesPlacement,
                                                   int mediaAspectRatio)
    : NativeTemplateId(templateId),
      Position(position),
      AdChoicesPlacement(adChoicesPlacement),
      MediaAspectRatio(mediaAspectRatio),
      _network(network),
      _placementId(std::move(placementId)) {}

// The placement is looked up once, here; a later SetNetwork changes the network and leaves the
// placement as it was.
NativeOverlayRequestArgs::NativeOverlayRequestArgs(AdsNetwork network, int templateId, AdViewPosition position,
                                                   int adChoicesPlacement, int mediaAspectRatio)
    : NativeOverlayRequestArgs(network, FirstPlacement(network, AdFormat::NativeOverlay), templateId, position,
                               adChoicesPlacement, mediaAspectRatio) {}

// The enum types carry the TrevikAds qualifier because members named BannerSize and AdViewPosition
// hide them inside the class.
MrecRequestArgs::MrecRequestArgs(AdsNetwork network, std::string placementId, TrevikAds::BannerSize size,
                                 TrevikAds::AdViewPosition position)
    : BannerSize(size), AdViewPosition(position), _network(network), _placementId(std::move(placementId)) {}

MrecRequestArgs::MrecRequestArgs(AdsNetwork network, TrevikAds::BannerSize size, TrevikAds::AdViewPosition position)
    : MrecRequestArgs(network, FirstPlacement(network, AdFormat::Mrec), size, position) {}

}  // namespace game::TrevikGames::TrevikAds
