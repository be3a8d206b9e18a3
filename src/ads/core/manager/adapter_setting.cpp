/*
 * Turns one network's described settings into a started adapter: the unit-id asset gives the
 * network, AdapterFactory the adapter.
 */
#include "ads/core/manager/adapter_setting.h"

#include "ads/core/manager/adapter_factory.h"

namespace game::TrevikGames::TrevikAds {

void AdapterSetting::Describe(engine::Class<AdapterSetting>& type) {
    type.Field("_fallback", &AdapterSetting::_fallback).Field("_setting", &AdapterSetting::_setting);
}

AdsNetwork AdapterSetting::Network() const {
    const auto fallback = _fallback.Get();
    return fallback ? fallback->GetAdsNetwork() : AdsNetwork::None;
}

void AdapterSetting::Initialize() {
    if (!Adapter) {
        AdapterFactory::Settings settings;
        settings.reserve(_setting.size());
        for (const AdFormatSetting& setting : _setting)
            settings.push_back(std::make_shared<const AdFormatSetting>(setting));
        // Assigned only once Make has returned, so after a throw Adapter is still null and a later
        // call tries again.
        Adapter = AdapterFactory::Make(Network(), settings);
    }
    Adapter->Initialize();
}

}  // namespace game::TrevikGames::TrevikAds
