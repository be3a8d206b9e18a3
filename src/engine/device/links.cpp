#include "engine/device/links.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "engine/core/log.h"
#include "engine/core/run.h"

extern char** environ;

namespace engine {

namespace {
struct LinkState {
    Links::Opener opener;
    Event<const std::string&> opened;
};
LinkState& State() {
    return PerRun<LinkState>();
}
}  // namespace

void Links::Open(const std::string& url) {
    Log::Info("Open link: {}", url);
    LinkState& state = State();
    state.opened.Raise(url);
    // Copied: an opener may replace itself.
    if (Opener opener = state.opener) opener(url);
}

void Links::SetOpener(Opener opener) {
    State().opener = std::move(opener);
}

Event<const std::string&>& Links::Opened() {
    return State().opened;
}

bool Links::IsWebLink(const std::string& url) {
    const bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    if (!web) return false;
    for (const char c : url)
        if (c <= ' ' || c == 0x7f) return false;  // spaces and control characters: not a link we made
    return true;
}

void Links::OpenWithDesktop(const std::string& url) {
    if (!IsWebLink(url)) return;
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    if (const int error = posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ); error != 0) {
        Log::Warning("The desktop cannot open links (error {})", error);
        return;
    }
    // Reaped off the main thread: the opener may take its time handing over to the browser.
    std::thread([child] {
        int status = 0;
        waitpid(child, &status, 0);
    }).detach();
}

}  // namespace engine
