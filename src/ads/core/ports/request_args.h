/*
 * Carries what a caller asks of an ad port: the network, the placement and whatever extra options
 * the format needs. Ports can read these records through IAdRequestArgs, while the format options
 * are plain public fields that may still be changed after construction. Interstitial, rewarded and
 * app-open requests need no options, so they share one template; banner, side-by-side and in-game
 * display requests have classes of their own. No record has a default constructor, so a network
 * must be named to make one.
 */
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "ads/core/types/ad_request_args.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

// The request records of the per-format ports. Each answers a constant format. A short constructor (no placement)
// takes the network's first placement of the format from NetworkFactory, or leaves the placement empty.

namespace game::TrevikGames::TrevikAds {

/// The first placement of `format` in the network's unit-id asset, or empty.
std::string FirstPlacement(AdsNetwork network, AdFormat format);

/// A record that holds only a network and a placement.
template <AdFormat kFormat>
class PlacementRequestArgs : public IAdRequestArgs {
public:
    // Takes the id as given, without a lookup; an empty string stays empty.
    PlacementRequestArgs(AdsNetwork network, std::string placementId)
        : _network(network), _placementId(std::move(placementId)) {}
    // The lookup happens once, here, so a later change to the network's placements does not reach
    // an existing record. Explicit, so that a bare AdsNetwork is not silently turned into a
    // request.
    explicit PlacementRequestArgs(AdsNetwork network)
        : _network(network), _placementId(FirstPlacement(network, kFormat)) {}

    AdsNetwork Network() const override { return _network; }
    AdFormat Format() const override { return kFormat; }
    std::string PlacementId() const override { return _placementId; }

private:
    AdsNetwork _network;
    std::string _placementId;
};

// A class of its own rather than an alias, so that each format has a distinct type; the inherited
// constructors are its whole content.
class InterRequestArgs final : public PlacementRequestArgs<AdFormat::Interstitial> {
public:
    using PlacementRequestArgs::PlacementRequestArgs;
};
class RewardedRequestArgs final : public PlacementRequestArgs<AdFormat::Rewarded> {
public:
    using PlacementRequestArgs::PlacementRequestArgs;
};
class OpenAdRequestArgs final : public PlacementRequestArgs<AdFormat::OpenAd> {
public:
    using PlacementRequestArgs::PlacementRequestArgs;
};

class BannerRequestArgs final : public IAdRequestArgs {
public:
    BannerRequestArgs(AdsNetwork network, std::string placementId, bool isCollapsible, TrevikAds::BannerSize size,
                      TrevikAds::BannerPosition position);
    // The caller still has to choose collapsing, size and position; only the placement is filled
    // in.
    BannerRequestArgs(AdsNetwork network, bool isCollapsible, TrevikAds::BannerSize size,
                      TrevikAds::BannerPosition position);

    AdsNetwork Network() const override { return _network; }
    /// Writable: a caller may retarget a record before handing it to a port.
    void SetNetwork(AdsNetwork network) { _network = network; }
    AdFormat Format() const override { return AdFormat::Banner; }
    std::string PlacementId() const override { return _placementId; }

    // The field has the same name as its type, which hides the type inside the class. That is why
    // the type is written with TrevikAds:: in front, here and in the constructors.
    TrevikAds::BannerSize BannerSize = TrevikAds::BannerSize::Adaptive;
    glm::vec2 BannerSizeInPixels{0.0f, 0.0f};  // no constructor sets it
    TrevikAds::BannerPosition BannerPosition = TrevikAds::BannerPosition::Bottom;
    bool IsCollapsible = false;

private:
    AdsNetwork _network;
    // Settled at construction. SetNetwork changes the network alone and does not look the
    // placement up again.
    std::string _placementId;
};

// The values are written out so that reordering the names cannot change the numbers.
enum class SideBySidePosition : int32_t { Bottom = 0, Right = 1 };

class SideBySideAdRequestArgs final : public IAdRequestArgs {
public:
    SideBySideAdRequestArgs(AdsNetwork network, std::string placementId, float percentScreenArea,
                            SideBySidePosition position, bool closeButtonEnabled);
    SideBySideAdRequestArgs(AdsNetwork network, float percentScreenArea, SideBySidePosition position,
                            bool closeButtonEnabled);

    AdsNetwork Network() const override { return _network; }
    AdFormat Format() const override { return AdFormat::SideBySideAd; }
    std::string PlacementId() const override { return _placementId; }

    // Public and writable, so an assignment after construction goes through no range check.
    float PercentScreenArea = 0.0f;
    SideBySidePosition Position = SideBySidePosition::Bottom;
    bool CloseButtonEnabled = false;

private:
    AdsNetwork _network;
    std::string _placementId;
};

enum class InGameDisplayAdType : int32_t { Display3D = 0, DisplayCanvas = 1 };

class InGameDisplayAdRequestArgs final : public IAdRequestArgs {
public:
    InGameDisplayAdRequestArgs(AdsNetwork network, std::string placementId, int aspectRatioWidth, int aspectRatioHeight,
                               InGameDisplayAdType adType, engine::Handle<engine::Object> parentObject,
                               glm::vec3 position, glm::quat rotation, float scale, bool enableVideo,
                               bool enableClicks);
    /// Scale 1, no rotation, clicks on, at the origin, no parent, no video, the first placement.
    InGameDisplayAdRequestArgs(AdsNetwork network, int aspectRatioWidth, int aspectRatioHeight,
                               InGameDisplayAdType adType);

    AdsNetwork Network() const override { return _network; }
    AdFormat Format() const override { return AdFormat::InGameDisplayAd; }
    std::string PlacementId() const override { return _placementId; }

    // The ratio is kept as two whole numbers, and both constructors ask for them; the zeros are
    // only initial values.
    int AspectRatioWidth = 0;
    int AspectRatioHeight = 0;
    InGameDisplayAdType AdType = InGameDisplayAdType::Display3D;
    // A handle and not a raw pointer, so test it before use: it may be empty, as it is with the
    // short constructor.
    engine::Handle<engine::Object> ParentObject;
    glm::vec3 Position{0.0f};
    // GLM's quaternion constructor takes w first, so 1, 0, 0, 0 is the identity, meaning no
    // rotation. Putting the 1 last would give a half turn about z.
    glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float Scale = 1.0f;
    bool EnableVideo = false;
    bool EnableClicks = true;

private:
    AdsNetwork _network;
    std::string _placementId;
};

}  // namespace game::TrevikGames::TrevikAds
