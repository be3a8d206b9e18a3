#include "engine/window/clipboard.h"

#include <SDL.h>

#include "engine/core/log.h"

namespace engine {
namespace {

std::string& HeadlessCopy() {
    static std::string copy;  // per process, as a system clipboard is
    return copy;
}

bool VideoRunning() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

}  // namespace

void Clipboard::SetText(const std::string& text) {
    if (!VideoRunning()) {
        HeadlessCopy() = text;
        return;
    }
    if (SDL_SetClipboardText(text.c_str()) != 0) Log::Warning("Copy to the clipboard failed: {}", SDL_GetError());
}

std::string Clipboard::GetText() {
    if (!VideoRunning()) return HeadlessCopy();
    char* text = SDL_GetClipboardText();  // never null; empty on failure, and ours to free
    std::string copy = text ? text : "";
    SDL_free(text);
    return copy;
}

}  // namespace engine
