/*
 * Builds the load requests for banners, side-by-side ads and in-game display ads. Each type has
 * one constructor that stores every value, and a shorter one that forwards to it with the first
 * placement the network factory lists for that network and format. That placement is looked up
 * once, while the request is being built, and then kept in it as text.
 */
#include "ads/core/ports/request_args.h"

#include "ads/core/units/network_factory.h"

namespace game::TrevikGames::TrevikAds {

// With placements A and B the result is A. An empty list gives an empty id; the check comes first
// because front() on an empty container is undefined.
std::string FirstPlacement(AdsNetwork network, AdFormat format) {
    const auto placements = NetworkFactory::GetPlacementFromFormat(network, format);
    return placements.empty() ? std::string() : placements.front();
}

// The parameter types are qualified because the members BannerSize and BannerPosition hide the
// type names inside the class.
BannerRequestArgs::BannerRequestArgs(AdsNetwork network, std::string placementId, bool isCollapsible,
                                     TrevikAds::BannerSize size, TrevikAds::BannerPosition position)
    : BannerSize(size),
      BannerPosition(position),
      IsCollapsible(isCollapsible),
      _network(network),
      _placementId(std::move(placementId)) {}

BannerRequestArgs::BannerRequestArgs(AdsNetwork network, bool isCollapsible, TrevikAds::BannerSize size,
                                     TrevikAds::BannerPosition position)
    : BannerRequestArgs(network, FirstPlacement(network, AdFormat::Banner), isCollapsible, size, position) {}

SideBySideAdRequestArgs::SideBySideAdRequestArgs(AdsNetwork network, std::string placementId, float percentScreenArea,
                                                 SideBySidePosition position, bool closeButtonEnabled)
    : PercentScreenArea(percentScreenArea),
      Position(position),
      CloseButtonEnabled(closeButtonEnabled),
      _network(network),
      _placementId(std::move(placementId)) {}

// Forwarding keeps the member initializers in one place, so a new field has to be set only in the
// full constructor.
SideBySideAdRequestArgs::SideBySideAdRequestArgs(AdsNetwork network, float percentScreenArea,
                                                 SideBySidePosition position, bool closeButtonEnabled)
    : SideBySideAdRequestArgs(network, FirstPlacement(network, AdFormat::SideBySideAd), percentScreenArea, position,
                              closeButtonEnabled) {}

InGameDisplayAdRequestArgs::InGameDisplayAdRequestArgs(AdsNetwork network, std::string placementId,
                                                       int aspectRatioWidth, int aspectRatioHeight,
                                                       InGameDisplayAdType adType,
                                                       engine::Handle<engine::Object> parentObject, glm::vec3 position,
                                                       glm::quat rotation, float scale, bool enableVideo,
                                                       bool enableClicks)
    : AspectRatioWidth(aspectRatioWidth),
      AspectRatioHeight(aspectRatioHeight),
      AdType(adType),
      ParentObject(parentObject),
      Position(position),
      Rotation(rotation),
      Scale(scale),
      EnableVideo(enableVideo),
      EnableClicks(enableClicks),
      _network(network),
      _placementId(std::move(placementId)) {}

// The ad gets an empty parent handle, the origin, no rotation, scale 1, video off and clicks on.
// glm::quat takes w first, so 1, 0, 0, 0 is the identity. The last two flags are both bool, so
// swapping them would still compile.
InGameDisplayAdRequestArgs::InGameDisplayAdRequestArgs(AdsNetwork network, int aspectRatioWidth, int aspectRatioHeight,
                                                       InGameDisplayAdType adType)
    : InGameDisplayAdRequestArgs(network, FirstPlacement(network, AdFormat::InGameDisplayAd), aspectRatioWidth,
                                 aspectRatioHeight, adType, {}, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                                 1.0f, false, true) {}

}  // namespace game::TrevikGames::TrevikAds
