/*
 * Opens links, either directly or by trying an app's address first and the web page a second
 * later. OpenUrl picks the path by whether appUrl is set; OnFocus tells the waiting Co_OpenApp,
 * through _leftApp, whether the app took over.
 */
#include "meta/rating/open_url_script.h"

#include "engine/core/handle.h"
#include "engine/device/links.h"
#include "engine/registry/registry.h"
#include "engine/task/waits.h"
#include "foundation/constants/const.h"

namespace game {

void OpenUrlHelper::OpenUrl(const std::string& url) {
    engine::Links::Open(url);
}

void OpenUrlScript::OnCreate() {
    if (url.empty()) url = Const::PRIVACY_POLICY_URL();
}

void OpenUrlScript::OpenUrl() {
    _clicked = true;
    if (appUrl.empty()) {
        OpenUrlHelper::OpenUrl(url);
        return;
    }
    // The coroutine takes both addresses by value, so changing the fields during the wait does not
    // affect it. The component is set as its owner.
    Co_OpenApp(appUrl, url).OwnedBy(engine::Handle<engine::Component>(this)).Forget();
}

engine::Task<> OpenUrlScript::Co_OpenApp(std::string app, std::string web) {
    OpenUrlHelper::OpenUrl(app);
    co_await engine::DelayRealtime(1.0);
    // An app that opened took the focus: the player is there already.
    if (!_leftApp) OpenUrlHelper::OpenUrl(web);
    _leftApp = false;
    _clicked = false;
}

void OpenUrlScript::OnFocus(bool focused) {
    // Focus changes before the first tap are ignored.
    if (_clicked) _leftApp = !focused;
}

void OpenUrlScript::Describe(engine::Class<OpenUrlScript>& type) {
    type.Field("url", &OpenUrlScript::url)
        .Field("appUrl", &OpenUrlScript::appUrl)
        .Operation("OpenUrl", &OpenUrlScript::OpenUrl);
}

std::string OpenUrlMyStore::PLAY_STORE_APP_URL() {
    return "market://details?id=" + Const::ApplicationId();
}

std::string OpenUrlMyStore::PLAY_STORE_URL() {
    return Const::PLAY_STORE_URL();
}

// Replaces whatever the scene set. As appUrl is then never empty, OpenUrl takes the path that
// tries the app first.
void OpenUrlMyStore::OnStart() {
    appUrl = PLAY_STORE_APP_URL();
    url = PLAY_STORE_URL();
}

}  // namespace game
