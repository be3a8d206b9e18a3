#pragma once

#include <any>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "presentation/screens/controller.h"

namespace engine {
template <class T>
class Class;
}

namespace game {

/// The Christmas skin's trial: opened with true it offers the trial, with false it says the trial has ended.
class Trial_SkinController : public Vx::View::Controller {
public:
    static constexpr const char* TRIAL_SKIN_SCENE_NAME = "Trial_Skin";

    static void Describe(engine::Class<Trial_SkinController>& type);

    std::string SceneName() const override { return TRIAL_SKIN_SCENE_NAME; }
    void OnActive(const std::any& data) override;
    void OnKeyBack() override {}

    /// Takes the trial: two levels in the Christmas skin, worn at once.
    void Accept();
    /// Says no (or closes the end-of-trial panel); past level 3 the letter collection starts.
    void Deny();

private:
    void Close();

    engine::Handle<engine::Object> _trial;
    engine::Handle<engine::Object> _endTrial;
};

}  // namespace game
