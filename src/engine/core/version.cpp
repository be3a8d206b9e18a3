/*
 * Returns a string literal, so the caller must not free it.
 */
#include "engine/core/version.h"

namespace engine {

const char* VersionText() {
    return "1.2.0";
}

}  // namespace engine
