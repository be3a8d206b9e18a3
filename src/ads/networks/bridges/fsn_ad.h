#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "sdk/java_bridge.h"

namespace game {

/// One object of the full-screen native plug-in's Java class FsnAd (sdk/ad_plugins.h), its calls passed through.
/// On Android each operation calls the Java method of the same name; anywhere else none reaches Java: each logs
/// that it only supports Android, the two questions answer false and ShowAd reports success at once.
///
/// The plug-in calls the listeners on its own threads, and so the callbacks given here: they must post what they
/// touch to the frame loop. Java's null text arrives as none.
class FsnAd {
public:
    using LoadingCompleted = std::function<void(int errorCode, std::optional<std::string> errorMessage)>;
    using LoadingStarted = std::function<void()>;
    using AdPaid = std::function<void(std::optional<std::string> adSource, std::optional<std::string> adUnitId,
                                      double valueMicros, std::optional<std::string> currencyCode)>;
    /// None or empty: the ad was shown and closed; any other text is why it could not be shown.
    using AdCompleted = std::function<void(std::optional<std::string> errorMessage)>;

    /// The plug-in's OnFsnLoadListener; each method forwards to its callback when one is set.
    class AndroidOnFsnLoadListener final : public sdk::java::JavaProxy {
    public:
        AndroidOnFsnLoadListener();
        sdk::java::Value Invoke(std::string_view method, const sdk::java::Args& args) override;

        LoadingCompleted onLoadingCompleted;
        LoadingStarted onLoadingStarted;
        AdPaid onAdPaid;
    };

    /// The plug-in's OnFsnCompletedListener.
    class AndroidOnFsnCompletedListener final : public sdk::java::JavaProxy {
    public:
        AndroidOnFsnCompletedListener();
        sdk::java::Value Invoke(std::string_view method, const sdk::java::Args& args) override;

        AdCompleted onAdCompleted;
    };

    /// Makes the Java object, on Android. Throws sdk::java::JavaError when the plug-in is missing.
    FsnAd();

    void Init(const std::string& adUnitId, int countDownSec, bool loadNewAfterClose, bool startMuteVideo,
              bool autoDismissWhenAdClicked);
    void SetFsnListener(LoadingCompleted onLoadingCompleted, LoadingStarted onLoadingStarted, AdPaid onAdPaid);
    void LoadAd();
    void ShowAd(AdCompleted onAdCompleted);
    bool IsAdReady();
    bool IsAdLoading();

private:
    sdk::java::JavaObject _androidFsnAd;
};

}  // namespace game
