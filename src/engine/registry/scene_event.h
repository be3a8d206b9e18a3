#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {

/// The argument of an operation called by a scene event: nothing, a bool, a number, a text or an object.
struct OperationArg {
    enum class Kind { None, Bool, Number, Text, Object };
    Kind kind = Kind::None;
    bool flag = false;
    double number = 0.0;
    std::string text;
    Handle<Object> object;
};

/// One authored call: an operation of a component class on the target object (or, with no class, an operation of
/// the object itself: "SetActive").
struct SceneCall {
    Handle<Object> target;
    std::string className;
    std::string operation;
    OperationArg argument;
};

/// A list of calls authored in a file (a button's click, a sequence step), invoked by name through the class
/// registry. Authored as [{"target": "#door", "class": "game::Door", "operation": "Open", "argument": 2}].
class SceneEvent {
public:
    std::vector<SceneCall> calls;

    /// Runs the calls in order. A call whose target is gone, or that throws, is logged and the others still run.
    void Invoke() const;
    /// The same, with `number` in place of the authored argument of every call that takes a number (a share of
    /// time, a side).
    void Invoke(double number) const;
    bool Empty() const { return calls.empty(); }
};

}  // namespace engine
