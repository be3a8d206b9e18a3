#pragma once

#include <memory>
#include <string>

#include "ads/core/types/ad_enums.h"

namespace game::TrevikGames::TrevikAds {

/// What every format's request record answers: the network, the format and the placement of one request. Records
/// are immutable once handed to a port and are shared (std::shared_ptr<const ...>): the port keeps the request of
/// its current load and every ad it loads refers to it.
class IAdRequestArgs {
public:
    virtual ~IAdRequestArgs() = default;
    virtual AdsNetwork Network() const = 0;
    virtual AdFormat Format() const = 0;
    /// Empty when the request names no placement.
    virtual std::string PlacementId() const = 0;
};

using AdRequestPtr = std::shared_ptr<const IAdRequestArgs>;

}  // namespace game::TrevikGames::TrevikAds
