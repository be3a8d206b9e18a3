#pragma once

#include <string>

#include "engine/content/data_asset.h"

namespace engine {
template <class T>
class Class;
}

namespace game {

/// A data asset whose operations authored events (button clicks and the like) call to play sounds and music.
class StaticMethodWrapper : public engine::DataAsset {
public:
    static void Describe(engine::Class<StaticMethodWrapper>& type);

    void PlaySfx(const std::string& sfx);
    /// "Click_0.5" plays "Click" at volume 0.5: the clip is the text before the first underscore, the volume the
    /// text after the last one (read without the locale). A key without a readable volume is logged and skipped.
    void PlaySfxWithVolume(std::string key);
    void PlayLoopSfx(const std::string& sfx);
    void StopClip(const std::string& clipName);
    void PlayBgm(const std::string& bgm);
};

}  // namespace game
