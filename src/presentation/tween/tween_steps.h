/*
 * Turns authored tween steps into engine tweens through one class template. A small static struct
 * per animated property supplies a path, a getter, a setter and a builder, and `PropertyStep`
 * combines these with the target, start, end, duration, ease and delay inherited from `iTween`.
 * `Play` checks the target, builds the tween, applies the start value and then sets ease and
 * delay; without a target it yields no tween. `GetCurrentValue` and `SetCurrentValue` go through
 * the same struct's getter and setter, so they touch the target directly and involve no tween.
 */
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>

#include "engine/core/color.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "engine/ui/layout/rect_transform.h"
#include "engine/ui/widgets/graphic.h"
#include "engine/ui/widgets/image.h"
#include "presentation/tween/i_tween.h"

namespace game::Ostrany::InsTweener {

namespace props {

// Each property says how to read and write it, how to build its tween, and whether its start is a "from" value
// written when the step is built (every step but the single-axis anchored ones, which set the axis directly).
inline constexpr int32_t kEditTools =
    static_cast<int32_t>(DrawInspector::ModifyValue) | static_cast<int32_t>(DrawInspector::PlayEditMode);

inline glm::vec4 AsVec4(float v) {
    return {v, 0, 0, 0};
}
inline glm::vec4 AsVec4(glm::vec2 v) {
    return {v, 0, 0};
}
inline glm::vec4 AsVec4(glm::vec3 v) {
    return {v, 0};
}
// Components are read by name, so the result is x, y, z, w whatever order the quaternion stores
// them in.
inline glm::vec4 AsVec4(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::vec4 AsVec4(engine::Color c) {
    return c.ToVec4();
}
inline engine::Color AsColor(glm::vec4 v) {
    return {v.r, v.g, v.b, v.a};
}
// Takes degrees and converts them, since glm builds quaternions from radians: (0, 0, 90) gives w
// and z of about 0.707, with x and y zero.
inline glm::quat ToQuat(glm::vec3 degrees) {
    return glm::quat(glm::radians(degrees));
}
// Returns degrees, but not necessarily the triple that went into `ToQuat`. glm takes the y angle
// from an arcsine, so it stays within -90 to 90: (0, 120, 0) comes back as (180, 60, 180), the
// same rotation written differently.
inline glm::vec3 ToEuler(glm::quat q) {
    return glm::degrees(glm::eulerAngles(q));
}

// A tween of a component's value through getter and setter; it dies with the component.
template <class C, class V, class Get, class Set>
engine::Tween ComponentTween(C& target, V end, float seconds, Get get, Set set) {
    // Both lambdas outlive this call, so they copy this weak handle and never keep the `target`
    // reference. Once the component is gone the getter answers `V{}` and the setter does nothing.
    const engine::Handle<C> weak(&target);
    engine::Tween tween = engine::TweenTo(std::function<V()>([weak, get] { return weak ? get(*weak.Get()) : V{}; }),
                                          std::function<void(V)>([weak, set](V value) {
                                              // Checked on each write, because the component may
                                              // be destroyed between two updates of a running
                                              // tween.
                                              if (weak) set(*weak.Get(), value);
                                          }),
                                          end, seconds);
    // Ties the tween to the component through a handle to the common base type, so the same call
    // serves each component class used here.
    tween.SetTarget(engine::Handle<engine::Component>(&target));
    return tween;
}

// What a step animates: the object or component it targets, the value, and whether a start value is handed to the
// tween (or set on the target before it runs).
template <class T, class V, bool From = true>
struct Property {
    using Target = T;
    using Value = V;
    // Read by `Play` at compile time: true passes the start value to the tween, false writes it
    // through `Set` before the tween is built.
    static constexpr bool kFrom = From;
    // A property that wants other tools declares its own `kDraw`, which hides this one;
    // `DrawTools` reads it through the property type and so picks up the nearest declaration.
    static constexpr int32_t kDraw = kEditTools;
};

struct WorldMove : Property<engine::Object, glm::vec3> {
    static constexpr std::string_view kPath = "Transform/Global/DoMove";
    static glm::vec3 Get(engine::Object& o) { return o.WorldPosition(); }
    static void Set(engine::Object& o, glm::vec3 v) { o.SetWorldPosition(v); }
    static engine::Tween Build(engine::Object& o, glm::vec3 end, float s) { return engine::TweenMove(o, end, s); }
};
// `Axis` must be 0, 1 or 2: it indexes the vector, and any value other than 0 or 1 would take the
// Z path.
template <int Axis>
struct WorldMoveAxis : Property<engine::Object, float> {
    static constexpr std::string_view kPath = Axis == 0   ? "Transform/Global/DoMoveX"
                                              : Axis == 1 ? "Transform/Global/DoMoveY"
                                                          : "Transform/Global/DoMoveZ";
    static float Get(engine::Object& o) { return o.WorldPosition()[Axis]; }
    // Reads the whole position and replaces one component, so the other two keep their present
    // values.
    static void Set(engine::Object& o, float v) {
        glm::vec3 p = o.WorldPosition();
        p[Axis] = v;
        o.SetWorldPosition(p);
    }
    static engine::Tween Build(engine::Object& o, float end, float s) { return engine::TweenMoveAxis(o, Axis, end, s); }
};
struct LocalMove : Property<engine::Object, glm::vec3> {
    static constexpr std::string_view kPath = "Transform/Local/DoLocalMove";
    static glm::vec3 Get(engine::Object& o) { return o.LocalPosition(); }
    static void Set(engine::Object& o, glm::vec3 v) { o.SetLocalPosition(v); }
    static engine::Tween Build(engine::Object& o, glm::vec3 end, float s) { return engine::TweenLocalMove(o, end, s); }
};
// Same scheme as the world version, but in the parent's space; the two agree only while the parent
// adds no transform of its own.
template <int Axis>
struct LocalMoveAxis : Property<engine::Object, float> {
    static constexpr std::string_view kPath = Axis == 0   ? "Transform/Local/DoLocalMoveX"
                                              : Axis == 1 ? "Transform/Local/DoLocalMoveY"
                                                          : "Transform/Local/DoLocalMoveZ";
    static float Get(engine::Object& o) { return o.LocalPosition()[Axis]; }
    static void Set(engine::Object& o, float v) {
        glm::vec3 p = o.LocalPosition();
        p[Axis] = v;
        o.SetLocalPosition(p);
    }
    static engine::Tween Build(engine::Object& o, float end, float s) {
        return engine::TweenLocalMoveAxis(o, Axis, end, s);
    }
};
struct WorldRotate : Property<engine::Object, glm::vec3> {
    static constexpr std::string_view kPath = "Transform/Global/DORotate";
    static glm::vec3 Get(engine::Object& o) { return o.WorldEuler(); }
    static void Set(engine::Object& o, glm::vec3 v) { o.SetWorldEuler(v); }
    static engine::Tween Build(engine::Object& o, glm::vec3 end, float s) { return engine::TweenRotate(o, end, s); }
};
// The object is read and written as Euler angles in degrees, so `Get` and `Set` convert on the
// way. `Build` passes the quaternion straight to the engine.
struct WorldRotateQuaternion : Property<engine::Object, glm::quat> {
    static constexpr std::string_view kPath = "Transform/Global/DORotateQuaternion";
    static glm::quat Get(engine::Object& o) { return ToQuat(o.WorldEuler()); }
    // The stored angles may differ from the ones typed in, because `ToEuler` picks its own triple
    // for the rotation.
    static void Set(engine::Object& o, glm::quat v) { o.SetWorldEuler(ToEuler(v)); }
    static engine::Tween Build(engine::Object& o, glm::quat end, float s) {
        return engine::TweenRotateQuaternion(o, end, s);
    }
};
struct LocalRotate : Property<engine::Object, glm::vec3> {
    static constexpr std::string_view kPath = "Transform/Local/DOLocalRotate";
    static glm::vec3 Get(engine::Object& o) { return o.LocalEuler(); }
    static void Set(engine::Object& o, glm::vec3 v) { o.SetLocalEuler(v); }
    static engine::Tween Build(engine::Object& o, glm::vec3 end, float s) {
        return engine::TweenLocalRotate(o, end, s);
    }
};
struct LocalRotateQuaternion : Property<engine::Object, glm::quat> {
    static constexpr std::string_view kPath = "Transform/Local/DOLocalRotateQuaternion";
    static glm::quat Get(engine::Object& o) { return ToQuat(o.LocalEuler()); }
    static void Set(engine::Object& o, glm::quat v) { o.SetLocalEuler(ToEuler(v)); }
    static engine::Tween Build(engine::Object& o, glm::quat end, float s) {
        return engine::TweenLocalRotateQuaternion(o, end, s);
    }
};
struct Scale : Property<engine::Object, glm::vec3> {
    static constexpr std::string_view kPath = "Transform/Local/DoScale";
    static glm::vec3 Get(engine::Object& o) { return o.LocalScale(); }
    static void Set(engine::Object& o, glm::vec3 v) { o.SetLocalScale(v); }
    static engine::Tween Build(engine::Object& o, glm::vec3 end, float s) { return engine::TweenScale(o, end, s); }
};
template <int Axis>
struct ScaleAxis : Property<engine::Object, float> {
    static constexpr std::string_view kPath = Axis == 0   ? "Transform/Local/DoScaleX"
                                              : Axis == 1 ? "Transform/Local/DoScaleY"
                                                          : "Transform/Local/DoScaleZ";
    static float Get(engine::Object& o) { return o.LocalScale()[Axis]; }
    static void Set(engine::Object& o, float v) {
        glm::vec3 scale = o.LocalScale();
        scale[Axis] = v;
        o.SetLocalScale(scale);
    }
    static engine::Tween Build(engine::Object& o, float end, float s) {
        return engine::TweenScaleAxis(o, Axis, end, s);
    }
};
// The renderer's tween moves its own material colour; the authoring helpers read the renderer's colour.
struct RendererColor : Property<engine::SpriteRenderer, engine::Color> {
    static constexpr std::string_view kPath = "SpriteRendere/DoColor";
    // Replaces the inherited edit tools with no flags at all; the fades and the image colour do
    // the same.
    static constexpr int32_t kDraw = 0;
    static engine::Color Get(engine::SpriteRenderer& r) { return r.GetColor(); }
    static void Set(engine::SpriteRenderer& r, engine::Color v) { r.SetColor(v); }
    // Animates four plain floats rather than a `Color`, matching the shape `AsVec4` gives the
    // start value; each write converts back with `AsColor`.
    static engine::Tween Build(engine::SpriteRenderer& r, engine::Color end, float s) {
        return ComponentTween(
            r, end.ToVec4(), s, [](engine::SpriteRenderer& c) { return c.MaterialColor().ToVec4(); },
            [](engine::SpriteRenderer& c, glm::vec4 v) { c.SetMaterialColor(AsColor(v)); });
    }
};
struct RendererFade : Property<engine::SpriteRenderer, float> {
    static constexpr std::string_view kPath = "SpriteRendere/DOFade";
    static constexpr int32_t kDraw = 0;
    static float Get(engine::SpriteRenderer& r) { return r.GetColor().a; }
    static void Set(engine::SpriteRenderer& r, float v) { r.SetColor(r.GetColor().WithAlpha(v)); }
    // Each write takes the current material colour and changes its alpha alone, so red, green and
    // blue set meanwhile survive. A colour tween on the same renderer writes alpha too, so when
    // both run the later write decides it.
    static engine::Tween Build(engine::SpriteRenderer& r, float end, float s) {
        return ComponentTween(
            r, end, s, [](engine::SpriteRenderer& c) { return c.MaterialColor().a; },
            [](engine::SpriteRenderer& c, float v) { c.SetMaterialColor(c.MaterialColor().WithAlpha(v)); });
    }
};
struct AnchorPos : Property<engine::RectTransform, glm::vec2> {
    static constexpr std::string_view kPath = "RectTransform/DOAnchorPos";
    static glm::vec2 Get(engine::RectTransform& r) { return r.AnchoredPosition(); }
    static void Set(engine::RectTransform& r, glm::vec2 v) { r.SetAnchoredPosition(v); }
    static engine::Tween Build(engine::RectTransform& r, glm::vec2 end, float s) {
        return ComponentTween(
            r, end, s, [](engine::RectTransform& c) { return c.AnchoredPosition(); },
            [](engine::RectTransform& c, glm::vec2 v) { c.SetAnchoredPosition(v); });
    }
};
// `Axis` is 0 or 1 here, as the anchored position has two components.
template <int Axis>
struct AnchorPosAxis : Property<engine::RectTransform, float, false> {
    static constexpr std::string_view kPath = Axis == 0 ? "RectTransform/DOAnchorPosX" : "RectTransform/DOAnchorPosY";
    static float Get(engine::RectTransform& r) { return r.AnchoredPosition()[Axis]; }
    // Example: at (3, 7), writing 50 with `Axis` 0 gives (50, 7). The position is read afresh on
    // each write, so an X step and a Y step can run together without undoing each other.
    static void Set(engine::RectTransform& r, float v) {
        glm::vec2 p = r.AnchoredPosition();
        p[Axis] = v;
        r.SetAnchoredPosition(p);
    }
    static engine::Tween Build(engine::RectTransform& r, float end, float s) {
        // The tween uses the same static functions as the authoring helpers, so both work on one
        // value; `V` is deduced as float from `end`.
        return ComponentTween(r, end, s, &Get, &Set);
    }
};
struct ImageColor : Property<engine::Image, engine::Color> {
    static constexpr std::string_view kPath = "Image/DoColor";
    static constexpr int32_t kDraw = 0;
    static engine::Color Get(engine::Image& i) { return i.GetColor(); }
    static void Set(engine::Image& i, engine::Color v) { i.SetColor(v); }
    // Moves the image's own colour, alpha included, while `ImageFade` tweens the material colour,
    // so the two tweens can overlap without writing the same value.
    static engine::Tween Build(engine::Image& i, engine::Color end, float s) {
        return ComponentTween(
            i, end.ToVec4(), s, [](engine::Image& c) { return c.GetColor().ToVec4(); },
            [](engine::Image& c, glm::vec4 v) { c.SetColor(AsColor(v)); });
    }
};
// Fades the image's own material colour, which multiplies its colour; the helpers read the colour's alpha.
struct ImageFade : Property<engine::Image, float> {
    static constexpr std::string_view kPath = "Image/DOFade";
    static constexpr int32_t kDraw = 0;
    static float Get(engine::Image& i) { return i.GetColor().a; }
    static void Set(engine::Image& i, float v) { i.SetColor(i.GetColor().WithAlpha(v)); }
    static engine::Tween Build(engine::Image& i, float end, float s) {
        return ComponentTween(
            i, end, s, [](engine::Image& c) { return c.MaterialColor().a; },
            [](engine::Image& c, float v) { c.SetMaterialColor(c.MaterialColor().WithAlpha(v)); });
    }
};
// Tween and helpers share the group's alpha, with no separate material value as in the image and
// renderer fades.
struct GroupFade : Property<engine::CanvasGroup, float> {
    static constexpr std::string_view kPath = "CanvasGroup/DoFade";
    static constexpr int32_t kDraw = 0;
    static float Get(engine::CanvasGroup& g) { return g.Alpha(); }
    static void Set(engine::CanvasGroup& g, float v) { g.SetAlpha(v); }
    static engine::Tween Build(engine::CanvasGroup& g, float end, float s) {
        return ComponentTween(g, end, s, &Get, &Set);
    }
};

}  // namespace props

/// A step over one property of the table above.
template <class P>
class PropertyStep : public iTween<typename P::Target, typename P::Value> {
public:
    using V = typename P::Value;

    std::optional<engine::Tween> Play() override {
        // `this->` is required: the base class depends on the template parameter, so its members
        // are not found by plain name.
        auto* target = this->_component.Get();
        if (!target) {
            // The path is the only clue in the log to which kind of step lacked its target.
            engine::Log::Warning("Tween step \"{}\" has no target and is left out", P::kPath);
            return std::nullopt;
        }
        // Happens as soon as `Play` runs, before any delay: with start 10 and delay 2, the axis
        // already stands at 10 while the tween waits.
        if constexpr (!P::kFrom) P::Set(*target, this->_startValue);
        engine::Tween tween = P::Build(*target, this->_endValue, this->_duration);
        if constexpr (P::kFrom) tween.From(props::AsVec4(this->_startValue));
        // Set here for every property, so a `Build` function need not deal with ease or delay.
        tween.SetEase(this->_ease).SetDelay(this->_delay);
        return tween;
    }
    TweenPathAttribute TweenPath() const override { return {P::kPath}; }
    static DrawExtenInspector DrawTools() { return {P::kDraw}; }

    // Without a target the answer is `V{}`, which for a float cannot be told from a real 0.
    V GetCurrentValue() override {
        auto* target = this->_component.Get();
        return target ? P::Get(*target) : V{};
    }
    // Writes at once and, unlike `Play`, ignores a missing target silently.
    void SetCurrentValue(V value) override {
        if (auto* target = this->_component.Get()) P::Set(*target, value);
    }
};

// The steps, by the names scenes know them by.
class TransfromDoMoveTween final : public PropertyStep<props::WorldMove> {};
class TransfromDoMoveXTween final : public PropertyStep<props::WorldMoveAxis<0>> {};
class TransfromDoMoveYTween final : public PropertyStep<props::WorldMoveAxis<1>> {};
class TransfromDoMoveZTween final : public PropertyStep<props::WorldMoveAxis<2>> {};
class TransfromDoLocalMoveTween final : public PropertyStep<props::LocalMove> {};
class TransfromDoLocalMoveXTween final : public PropertyStep<props::LocalMoveAxis<0>> {};
// The word order differs from the X and Z steps; keep it, as scenes use it this way.
class TransfromLocalDoMoveYTween final : public PropertyStep<props::LocalMoveAxis<1>> {};
class TransfromDoLocalMoveZTween final : public PropertyStep<props::LocalMoveAxis<2>> {};
class TransformDORotateTween final : public PropertyStep<props::WorldRotate> {};
class TransformDORotateQuaternionTween final : public PropertyStep<props::WorldRotateQuaternion> {};
class TransformDOLocalRotateTween final : public PropertyStep<props::LocalRotate> {};
class TransformDOLocalRotateQuaternionTween final : public PropertyStep<props::LocalRotateQuaternion> {};
class TransfromDoScaleTween final : public PropertyStep<props::Scale> {};
class TransfromDoScaleXTween final : public PropertyStep<props::ScaleAxis<0>> {};
class TransfromDoScaleYTween final : public PropertyStep<props::ScaleAxis<1>> {};
class TransfromDoScaleZTween final : public PropertyStep<props::ScaleAxis<2>> {};
class SpriteRendererColorTween final : public PropertyStep<props::RendererColor> {};
class SpriteRendererFadeTween final : public PropertyStep<props::RendererFade> {};
class RectTransformAnchorPos final : public PropertyStep<props::AnchorPos> {};
class RectTransformAnchorPosX final : public PropertyStep<props::AnchorPosAxis<0>> {};
class RectTransformAnchorPosY final : public PropertyStep<props::AnchorPosAxis<1>> {};
class ImageColorTween final : public PropertyStep<props::ImageColor> {};
class ImageFadeTween final : public PropertyStep<props::ImageFade> {};
class CanvasGroupFadeTween final : public PropertyStep<props::GroupFade> {};

/// A pause: with the link Await it adds its duration to the sequence; with any other link it adds nothing.
class AwaitTween final : public iTween<> {
public:
    // An empty result is normal here and logs nothing, whereas in `PropertyStep` it means the
    // target is missing.
    std::optional<engine::Tween> Play() override { return std::nullopt; }
    TweenPathAttribute TweenPath() const override { return {"Await"}; }
};

}  // namespace game::Ostrany::InsTweener
