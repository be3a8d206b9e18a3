#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace game::Ostrany::InsTweener {

/// How a step joins the tweener's sequence.
enum class TweenLink : int32_t {
    Appear = 0,  // after everything before it
    Join = 1,    // from the start of the last tween or pause added
    Await = 2,   // a pause of the step's duration; the step's own tween is not built
};

// Authoring-tool data: the step's place in the step menu, which editing helpers it offers, fields to hide.
struct TweenPathAttribute {
    std::string_view path;
    std::string_view Path() const { return path; }
};
enum class DrawInspector : int32_t { ModifyValue = 1, PlayEditMode = 2 };
struct DrawExtenInspector {
    int32_t type = 0;  // DrawInspector flags
    int32_t Draw() const { return type; }
};
struct HiddenField {
    std::vector<std::string> FieldsName;
};

/// Reads and writes a step target's current value, for capturing start and end values while authoring.
template <class T>
class IModifyValue {
public:
    virtual ~IModifyValue() = default;
    virtual T GetCurrentValue() = 0;
    virtual void SetCurrentValue(T value) = 0;
};

struct StepFields;

template <class T = void, class T1 = void>
class iTween;

/// One step of a tweener: how it joins the sequence and how long it lasts.
template <>
class iTween<void, void> {
public:
    virtual ~iTween() = default;
    TweenLink Link() const { return _link; }
    float Duration() const { return _duration; }
    void SetLink(TweenLink link) { _link = link; }
    void SetDuration(float seconds) { _duration = seconds; }

    /// Builds the step's tween, paused inside no sequence yet; nothing for a step with nothing to animate.
    virtual std::optional<engine::Tween> Play() = 0;
    virtual TweenPathAttribute TweenPath() const = 0;

protected:
    friend struct StepFields;
    TweenLink _link = TweenLink::Appear;
    float _duration = 0.4f;  // seconds
};

/// A step that tweens a value of type T1 on a target T (an object for transform steps, else a component) from
/// `_startValue` to `_endValue`.
template <class T, class T1>
class iTween : public iTween<>, public IModifyValue<T1> {
public:
    using Target = T;
    using Value = T1;

    void SetTarget(engine::Handle<T> target) { _component = target; }
    void SetValues(T1 start, T1 end) {
        _startValue = start;
        _endValue = end;
    }
    void SetEase(engine::Ease ease) { _ease = ease; }
    void SetDelay(float seconds) { _delay = seconds; }

protected:
    friend struct StepFields;
    engine::Handle<T> _component;
    T1 _startValue{};
    T1 _endValue{};
    engine::Ease _ease = engine::Ease::OutQuad;
    float _delay = 0.0f;  // seconds before the step starts
};

}  // namespace game::Ostrany::InsTweener
