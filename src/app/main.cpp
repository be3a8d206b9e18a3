#include <atomic>
#include <csignal>
#include <cstdio>

#include "app/app.h"
#include "app/app_options.h"

namespace {

// Set from the signal handler; the frame loop reads it between frames. Lock-free, so safe in a handler.
std::atomic<bool> g_stop{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void AskToStop(int) {
    g_stop.store(true);
}

}  // namespace

int main(int argc, char** argv) {
    const game::CommandLine command = game::ParseCommandLine(argc, argv);
    if (!command.start) {
        std::fputs(command.message.c_str(), command.exitCode == 0 ? stdout : stderr);
        std::fputc('\n', command.exitCode == 0 ? stdout : stderr);
        return command.exitCode;
    }
    // Before the launch, so a signal that comes while the game starts still ends it cleanly.
    std::signal(SIGINT, AskToStop);
    std::signal(SIGTERM, AskToStop);
    game::LaunchFailure failure;
    std::unique_ptr<game::App> app = game::App::Launch(command.options, failure);
    if (!app) {
        std::fprintf(stderr, "nightlatch: %s\n", failure.message.c_str());
        return failure.exitCode;
    }
    app->RunPaced(g_stop);
    return 0;
}
