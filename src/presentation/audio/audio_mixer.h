#pragma once

#include <string>
#include <string_view>

#include "engine/audio/mixer.h"
#include "engine/content/data_asset.h"
#include "engine/registry/ordered_map.h"

namespace engine {
template <class T>
class Class;
}

namespace game {

/// The run's mixer seen through named parameters: each exposed name ("BGM") stands for the level, in decibels,
/// of one mixer group. Setting one moves that group's level for every source in it.
class AudioMixer : public engine::DataAsset {
public:
    /// False when no parameter has that name.
    bool SetFloat(std::string_view name, float decibels) const;
    bool GetFloat(std::string_view name, float& decibels) const;

    engine::OrderedMap<std::string, engine::SoundGroup> exposed;

    static void Describe(engine::Class<AudioMixer>& type);

private:
    const engine::SoundGroup* Find(std::string_view name) const;
};

}  // namespace game
