#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/task/task.h"

namespace engine {
template <class T>
class Class;
}

namespace game {

/// Opens the game's first screen through the screen stack at its first frame, after starting the ads: until the
/// start-up screens exist, the launch scene hands over to the level screen directly, once the asset catalogue is read.
class OpenFirstScreen : public engine::Component {
public:
    static void Describe(engine::Class<OpenFirstScreen>& type);

protected:
    void OnStart() override;

private:
    engine::Task<> Co_Open();

    std::string _screen = "Gameplay";
    std::string _from = "main";  // how the level was entered, for its analytics
};

}  // namespace game
