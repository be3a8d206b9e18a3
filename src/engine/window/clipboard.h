#pragma once

#include <string>

namespace engine {

/// The system clipboard. With a window open (the video system running) text goes to the system's clipboard;
/// without one (headless runs, tests) the engine keeps it for the process, so a copy still lands somewhere that
/// GetText reads back. Main thread only.
class Clipboard {
public:
    static void SetText(const std::string& text);
    /// What was last copied: the system's clipboard when the video system runs, else the engine's own copy.
    static std::string GetText();
};

}  // namespace engine
