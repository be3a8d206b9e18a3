#pragma once

#include <cstdint>
#include <string>

#include "engine/core/event.h"
#include "foundation/bus/react_property.h"
#include "foundation/registry/ostra_container.h"
#include "foundation/util/enum_table.h"

namespace engine {
template <class T>
class Class;
}

namespace game {

/// One hint of the tutorial, shown once per profile. Steps are found by `Name` (the object's name unless set); the
/// name is also the profile item that records the hint as seen. A step that completes plays the step named in
/// `_nextStep`, when one is registered under that name.
class TutorialStep : public OstraContainer<TutorialStep> {
public:
    enum class E_State : int32_t { Notset = 0, Playing = 1, Pause = 2, Complete = 3 };

    static void Describe(engine::Class<TutorialStep>& type);

    /// Starts the hint (what that means is the step's own).
    virtual void Play() = 0;
    virtual void Stop() {}

    ReactProperty<E_State>& State() { return _state; }
    /// The profile owns the item `Name`.
    bool HasSeenTut() const;
    /// Adds 1 to the profile item `Name` and saves the profile.
    void Save();
    const std::string& NextStep() const { return _nextStep; }

protected:
    void OnCreate() override;

    std::string _nextStep;  // empty: none

private:
    ReactProperty<E_State> _state;
    engine::Subscription _chain;
};

template <>
struct EnumTable<TutorialStep::E_State> {
    static constexpr EnumEntry<TutorialStep::E_State> kEntries[] = {
        {"Notset", TutorialStep::E_State::Notset},
        {"Playing", TutorialStep::E_State::Playing},
        {"Pause", TutorialStep::E_State::Pause},
        {"Complete", TutorialStep::E_State::Complete},
    };
};

}  // namespace game
