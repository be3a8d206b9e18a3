#pragma once

#include <glm/glm.hpp>
#include <string>

#include "ads/core/types/ad_request_args.h"

// The request records of the two view formats that only one network serves each: the native overlay (AdMob) and
// the medium rectangle (MAX). The ads manager builds them; the network adapters take them.

namespace game::TrevikGames::TrevikAds {

class NativeOverlayRequestArgs final : public IAdRequestArgs {
public:
    NativeOverlayRequestArgs(AdsNetwork network, std::string placementId, int templateId, AdViewPosition position,
                             int adChoicesPlacement, int mediaAspectRatio);
    /// The network's first NativeOverlay placement, or empty.
    NativeOverlayRequestArgs(AdsNetwork network, int templateId, AdViewPosition position, int adChoicesPlacement,
                             int mediaAspectRatio);

    AdsNetwork Network() const override { return _network; }
    void SetNetwork(AdsNetwork network) { _network = network; }
    AdFormat Format() const override { return AdFormat::NativeOverlay; }
    std::string PlacementId() const override { return _placementId; }
    void SetPlacementId(std::string placementId) { _placementId = std::move(placementId); }

    int NativeTemplateId = 0;  // 1: the medium template, else the small one
    AdViewPosition Position = AdViewPosition::Bottom;
    int AdChoicesPlacement = 0;  // the SDK's corner value, passed on unchanged
    int MediaAspectRatio = 0;    // the SDK's value, passed on unchanged

private:
    AdsNetwork _network;
    std::string _placementId;
};

class MrecRequestArgs final : public IAdRequestArgs {
public:
    MrecRequestArgs(AdsNetwork network, std::string placementId, TrevikAds::BannerSize size,
                    TrevikAds::AdViewPosition position);
    /// The network's first Mrec placement, or empty.
    MrecRequestArgs(AdsNetwork network, TrevikAds::BannerSize size, TrevikAds::AdViewPosition position);

    AdsNetwork Network() const override { return _network; }
    void SetNetwork(AdsNetwork network) { _network = network; }
    AdFormat Format() const override { return AdFormat::Mrec; }
    std::string PlacementId() const override { return _placementId; }
    void SetPlacementId(std::string placementId) { _placementId = std::move(placementId); }

    TrevikAds::BannerSize BannerSize = TrevikAds::BannerSize::Adaptive;  // stored; the port does not read it
    glm::vec2 BannerSizeInPixels{0.0f, 0.0f};                            // no constructor sets it
    TrevikAds::AdViewPosition AdViewPosition = TrevikAds::AdViewPosition::Bottom;

private:
    AdsNetwork _network;
    std::string _placementId;
};

}  // namespace game::TrevikGames::TrevikAds
