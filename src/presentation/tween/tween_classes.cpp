/*
 * Gives the tween steps, their enums and the tweener their names and fields in the engine's
 * registry. The fields shared by every step are described once on the untyped base, and a template
 * describes the typed ones for each animated step. RegisterTweenClasses is the entry point and
 * runs through enums, base, steps and finally the tweener that holds them.
 */
#include "presentation/tween/tween_classes.h"

#include "engine/registry/registry.h"
#include "presentation/tween/ins_tweener.h"
#include "presentation/tween/tween_steps.h"

namespace game {
namespace Ostrany::InsTweener {

// Field access for the registry: the steps keep their authored fields protected.
struct StepFields {
    // Link and duration live in the untyped base, so they are described there and not repeated for
    // the typed steps.
    static void Base(engine::Class<iTween<>>& type) {
        type.Field("_link", &iTween<>::_link).Field("_duration", &iTween<>::_duration);
    }
    // Typed is the iTween specialisation that declares these fields and names StepFields as a
    // friend. A step must therefore expose Target and Value, which it inherits as aliases from
    // that specialisation; a step derived straight from iTween<> has neither and cannot go through
    // here.
    template <class Step>
    static void Property(engine::Class<Step>& type) {
        using Typed = iTween<typename Step::Target, typename Step::Value>;
        type.Field("_component", &Typed::_component)
            .Field("_startValue", &Typed::_startValue)
            .Field("_endValue", &Typed::_endValue)
            .Field("_ease", &Typed::_ease)
            .Field("_delay", &Typed::_delay);
    }
};

}  // namespace Ostrany::InsTweener

namespace {

using namespace Ostrany::InsTweener;

// Joins the namespace prefix to the given name, so "ImageFadeTween" is registered as
// "game::Ostrany::InsTweener::ImageFadeTween". Nothing checks that the text matches the type
// argument, so the two must be kept alike by hand.
template <class Step>
void RegisterStep(engine::Registry& registry, const char* name) {
    auto& type = registry.Register<Step, iTween<>>(std::string("game::Ostrany::InsTweener::") + name);
    StepFields::Property(type);
}

// Lists Linear plus the In, Out and InOut forms of ten curves, 31 names in all. Each name repeats
// its enumerator, and an ease added to the engine's enum needs a row here to be authored by name.
void RegisterEases(engine::Registry& registry) {
    using engine::Ease;
    registry.RegisterEnum<Ease>("engine::Ease",
                                {{"Linear", Ease::Linear},          {"InSine", Ease::InSine},
                                 {"OutSine", Ease::OutSine},        {"InOutSine", Ease::InOutSine},
                                 {"InQuad", Ease::InQuad},          {"OutQuad", Ease::OutQuad},
                                 {"InOutQuad", Ease::InOutQuad},    {"InCubic", Ease::InCubic},
                                 {"OutCubic", Ease::OutCubic},      {"InOutCubic", Ease::InOutCubic},
                                 {"InQuart", Ease::InQuart},        {"OutQuart", Ease::OutQuart},
                                 {"InOutQuart", Ease::InOutQuart},  {"InQuint", Ease::InQuint},
                                 {"OutQuint", Ease::OutQuint},      {"InOutQuint", Ease::InOutQuint},
                                 {"InExpo", Ease::InExpo},          {"OutExpo", Ease::OutExpo},
                                 {"InOutExpo", Ease::InOutExpo},    {"InCirc", Ease::InCirc},
                                 {"OutCirc", Ease::OutCirc},        {"InOutCirc", Ease::InOutCirc},
                                 {"InBack", Ease::InBack},          {"OutBack", Ease::OutBack},
                                 {"InOutBack", Ease::InOutBack},    {"InElastic", Ease::InElastic},
                                 {"OutElastic", Ease::OutElastic},  {"InOutElastic", Ease::InOutElastic},
                                 {"InBounce", Ease::InBounce},      {"OutBounce", Ease::OutBounce},
                                 {"InOutBounce", Ease::InOutBounce}});
}

}  // namespace

// Eases are registered only when the registry has no entry for that enum, so names given elsewhere
// beforehand stay in force. The other registrations here are unconditional.
void RegisterTweenClasses(engine::Registry& registry) {
    // The engine does not name its eases for files yet; this layer is the first to author them.
    if (!registry.FindEnum(typeid(engine::Ease))) RegisterEases(registry);
    registry.RegisterEnum<TweenLink>(
        "game::Ostrany::InsTweener::TweenLink",
        {{"Appear", TweenLink::Appear}, {"Join", TweenLink::Join}, {"Await", TweenLink::Await}});
    using PlayAtTime = InsTweener::PlayAtTime;
    // The repeated InsTweener in this name is deliberate: the first is the namespace, the second
    // the class that encloses the enum.
    registry.RegisterEnum<PlayAtTime>("game::Ostrany::InsTweener::InsTweener::PlayAtTime",
                                      {{"Manual", PlayAtTime::Manual},
                                       {"Create", PlayAtTime::Create},
                                       {"Enable", PlayAtTime::Enable},
                                       {"FirstFrame", PlayAtTime::FirstFrame}});
    // The base comes before the steps because each of them names it as its base type.
    StepFields::Base(registry.Register<iTween<>>("game::Ostrany::InsTweener::iTween"));
    // The spelling "Transfrom" belongs to the class names and so to the registered text. Data that
    // refers to a step by name has to use the same spelling, so changing a string here would break
    // that match.
    RegisterStep<TransfromDoMoveTween>(registry, "TransfromDoMoveTween");
    RegisterStep<TransfromDoMoveXTween>(registry, "TransfromDoMoveXTween");
    RegisterStep<TransfromDoMoveYTween>(registry, "TransfromDoMoveYTween");
    RegisterStep<TransfromDoMoveZTween>(registry, "TransfromDoMoveZTween");
    RegisterStep<TransfromDoLocalMoveTween>(registry, "TransfromDoLocalMoveTween");
    RegisterStep<TransfromDoLocalMoveXTween>(registry, "TransfromDoLocalMoveXTween");
    // Here "Local" stands before "Do", unlike in the X and Z steps around it; the string follows
    // the class name.
    RegisterStep<TransfromLocalDoMoveYTween>(registry, "TransfromLocalDoMoveYTween");
    RegisterStep<TransfromDoLocalMoveZTween>(registry, "TransfromDoLocalMoveZTween");
    RegisterStep<TransformDORotateTween>(registry, "TransformDORotateTween");
    RegisterStep<TransformDORotateQuaternionTween>(registry, "TransformDORotateQuaternionTween");
    RegisterStep<TransformDOLocalRotateTween>(registry, "TransformDOLocalRotateTween");
    RegisterStep<TransformDOLocalRotateQuaternionTween>(registry, "TransformDOLocalRotateQuaternionTween");
    RegisterStep<TransfromDoScaleTween>(registry, "TransfromDoScaleTween");
    RegisterStep<TransfromDoScaleXTween>(registry, "TransfromDoScaleXTween");
    RegisterStep<TransfromDoScaleYTween>(registry, "TransfromDoScaleYTween");
    RegisterStep<TransfromDoScaleZTween>(registry, "TransfromDoScaleZTween");
    RegisterStep<SpriteRendererColorTween>(registry, "SpriteRendererColorTween");
    RegisterStep<SpriteRendererFadeTween>(registry, "SpriteRendererFadeTween");
    // The three anchor steps carry no "Tween" suffix, unlike the other steps, and their strings
    // follow suit.
    RegisterStep<RectTransformAnchorPos>(registry, "RectTransformAnchorPos");
    RegisterStep<RectTransformAnchorPosX>(registry, "RectTransformAnchorPosX");
    RegisterStep<RectTransformAnchorPosY>(registry, "RectTransformAnchorPosY");
    RegisterStep<ImageColorTween>(registry, "ImageColorTween");
    RegisterStep<ImageFadeTween>(registry, "ImageFadeTween");
    RegisterStep<CanvasGroupFadeTween>(registry, "CanvasGroupFadeTween");
    // Registered directly instead of through RegisterStep, so no target, start and end values,
    // ease or delay are described for it. The pause length comes from the duration described on
    // the base.
    registry.Register<AwaitTween, iTween<>>("game::Ostrany::InsTweener::AwaitTween");
    // The tweener's fields are described in its own static Describe, not through StepFields. It
    // comes last, after the enum and the step types that its fields refer to.
    registry.Register<InsTweener>("game::Ostrany::InsTweener::InsTweener");
}

}  // namespace game
