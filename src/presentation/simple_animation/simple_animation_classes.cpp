/*
 * Tells the engine's registry about the show-and-hide animation types in one straight pass: first
 * the enums with the names of their values, then the classes. Each entry pairs a C++ type with a
 * hand-written string holding its full name, and a class that extends SimpleAnimBase passes that
 * base as a second template argument. No state is kept here; the result lives in the registry
 * passed in.
 */
#include "presentation/simple_animation/simple_animation_classes.h"

#include "engine/registry/registry.h"
#include "presentation/simple_animation/simple_anim_kinds.h"
#include "presentation/simple_animation/simple_anim_object.h"
#include "presentation/simple_animation/simple_anim_sequence_runner.h"
#include "presentation/simple_animation/simple_anim_timeline.h"

namespace game {

void RegisterSimpleAnimationClasses(engine::Registry& registry) {
    using namespace Lumatra::SimpleAnimation;
    // The value names are plain strings that the compiler doesn't check against the enumerators,
    // so a new or renamed enumerator needs its pair edited here by hand.
    registry.RegisterEnum<TimeTriggerAnim>("game::Lumatra::SimpleAnimation::TimeTriggerAnim",
                                           {{"NotSet", TimeTriggerAnim::NotSet},
                                            {"WhenEnabled", TimeTriggerAnim::WhenEnabled},
                                            {"AtFirstFrame", TimeTriggerAnim::AtFirstFrame}});
    using Move = SimpleAnimSlideRelative::MoveType;
    registry.RegisterEnum<Move>("game::Lumatra::SimpleAnimation::SimpleAnimSlideRelative::MoveType",
                                {{"LocalPosition", Move::LocalPosition}, {"Relative", Move::Relative}});
    using Step = SimpleAnimSequence::SequenceType;
    registry.RegisterEnum<Step>("game::Lumatra::SimpleAnimation::SimpleAnimSequence::SequenceType",
                                {{"Wait", Step::Wait}, {"Show", Step::Show}, {"Hide", Step::Hide}});
    using Anim = SimpleAnimPlayableAsset::AnimType;
    // Just the enum is registered: SimpleAnimPlayableAsset and SimpleAnimTrack get no Register
    // call in this function.
    registry.RegisterEnum<Anim>("game::Lumatra::SimpleAnimation::SimpleAnimPlayableAsset::AnimType",
                                {{"Default", Anim::Default}, {"Show", Anim::Show}, {"Hide", Anim::Hide}});

    registry.Register<SimpleAnimObject>("game::Lumatra::SimpleAnimation::SimpleAnimObject");
    // Registered ahead of the classes below that name it as their base; keep that order when
    // adding one.
    registry.Register<SimpleAnimBase>("game::Lumatra::SimpleAnimation::SimpleAnimBase");
    registry.Register<SimpleAnimFade, SimpleAnimBase>("game::Lumatra::SimpleAnimation::SimpleAnimFade");
    registry.Register<SimpleAnimScale, SimpleAnimBase>("game::Lumatra::SimpleAnimation::SimpleAnimScale");
    registry.Register<SimpleAnimScaleVector, SimpleAnimBase>("game::Lumatra::SimpleAnimation::SimpleAnimScaleVector");
    registry.Register<SimpleAnimSlide, SimpleAnimBase>("game::Lumatra::SimpleAnimation::SimpleAnimSlide");
    registry.Register<SimpleAnimSlideRelative, SimpleAnimBase>(
        "game::Lumatra::SimpleAnimation::SimpleAnimSlideRelative");
    // Passes no base, unlike the runner that follows.
    registry.Register<SimpleAnimSequence>("game::Lumatra::SimpleAnimation::SimpleAnimSequence");
    registry.Register<SimpleAnimSequenceRunner, SimpleAnimBase>(
        "game::Lumatra::SimpleAnimation::SimpleAnimSequenceRunner");
    registry.Register<SimpleAnimTimeline, SimpleAnimBase>("game::Lumatra::SimpleAnimation::SimpleAnimTimeline");
}

}  // namespace game
