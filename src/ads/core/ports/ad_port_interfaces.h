#pragma once

#include <any>
#include <memory>
#include <vector>

#include "ads/core/ports/ad_format_setting.h"
#include "ads/core/types/ad_records.h"

namespace game::TrevikGames::TrevikAds {

/// A port as an adapter hands it out when looked up by format.
class IAdFormatPort {
public:
    virtual ~IAdFormatPort() = default;
    virtual AdFormat Format() const = 0;
    virtual const AdFormatSetting& Setting() const = 0;
};

/// The inspection view of a port. The queries that read the cache take the port's lock and may be called from any
/// thread; the snapshots read the state machines and belong to the main thread.
class IAdFormatPortDiagnostics {
public:
    virtual ~IAdFormatPortDiagnostics() = default;
    virtual AdFormat Format() const = 0;
    virtual AdsNetwork Network() const = 0;
    virtual bool IsAdShowing() const = 0;
    virtual int32_t CachedCount() const = 0;
    /// A copy of the cache, oldest first.
    virtual std::vector<AdInfoPtr> GetCachedAds() const = 0;
    /// A LoadPortSnapshot.
    virtual std::any GetLoadSnapshot() const = 0;
    /// A ShowPortSnapshot.
    virtual std::any GetShowSnapshot() const = 0;
};

/// An adapter's ports.
class IAdsPortsProvider {
public:
    virtual ~IAdsPortsProvider() = default;
    virtual std::vector<IAdFormatPortDiagnostics*> GetDiagnosticsPorts() = 0;
};

/// The ports of every adapter (the ads manager).
class IAdsPortDiagnosticsProvider {
public:
    virtual ~IAdsPortDiagnosticsProvider() = default;
    virtual std::vector<IAdFormatPortDiagnostics*> GetPorts() = 0;
};

}  // namespace game::TrevikGames::TrevikAds
