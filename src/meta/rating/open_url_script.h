#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/task/task.h"

namespace engine {
template <class T>
class Class;
}

namespace game {

/// Opening links with the platform's own operation.
struct OpenUrlHelper {
    static void OpenUrl(const std::string& url);
};

/// A link button's action: opens `url` (the privacy-policy page unless the scene names another). With an
/// `appUrl`, that app's own address is tried first, and `url` follows a second of real time later unless the app
/// opened meanwhile (this one lost the focus).
class OpenUrlScript : public engine::Component {
public:
    static void Describe(engine::Class<OpenUrlScript>& type);

    /// Bound to the link button.
    void OpenUrl();

    std::string url;
    std::string appUrl;

protected:
    void OnCreate() override;
    void OnFocus(bool focused) override;

private:
    engine::Task<> Co_OpenApp(std::string app, std::string web);

    bool _leftApp = false;
    bool _clicked = false;
};

/// The link to this app's store listing: the store app when there is one, else the web listing.
class OpenUrlMyStore : public OpenUrlScript {
public:
    /// "market://details?id=" and the application id.
    static std::string PLAY_STORE_APP_URL();
    /// The store's web listing of this app.
    static std::string PLAY_STORE_URL();

protected:
    void OnStart() override;
};

}  // namespace game
