#pragma once

#include <functional>
#include <string>

#include "engine/core/event.h"

namespace engine {

/// Hands a link to the system: a web page for the browser, or another app's own address ("market://...") for that
/// app when it is installed. The call answers at once and learns nothing of the outcome: an app that opens takes
/// the focus from this one (its components hear OnFocus(false)), a missing one leaves it focused. Main thread;
/// the opener and the listeners are per run.
class Links {
public:
    /// What the system does with a link.
    using Opener = std::function<void(const std::string& url)>;

    /// Logs "Open link: <url>", tells the listeners, then hands the link to the opener.
    static void Open(const std::string& url);
    /// Replaces the system's part. By default a link goes nowhere, so that tests and tools never start a browser;
    /// the app installs OpenWithDesktop when a person plays in a window.
    static void SetOpener(Opener opener);
    /// Every link handed over, in order.
    static Event<const std::string&>& Opened();

    /// The desktop's part: a web link (http or https, printable characters only) goes to the desktop's opener in a
    /// process of its own; any other link has no app on this machine and goes nowhere. Never through a shell.
    static void OpenWithDesktop(const std::string& url);
    /// Whether OpenWithDesktop would hand the link on.
    static bool IsWebLink(const std::string& url);
};

}  // namespace engine
