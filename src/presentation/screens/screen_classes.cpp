/*
 * Enters the screen framework's enums and classes, and then the sample screens, into the registry
 * it is given. Each entry ties a name written as text to a C++ type, and a class entry also lists
 * its registered base classes. The fields and operations are not given here; they stand in the
 * Describe functions of the classes that have them. The function keeps no state of its own.
 */
#include "presentation/screens/screen_classes.h"

#include "engine/registry/registry.h"
#include "presentation/screens/controller.h"
#include "presentation/screens/manager_object.h"
#include "presentation/screens/samples/sample_screens.h"
#include "presentation/screens/scene_default_animation.h"
#include "presentation/screens/scene_legacy_animation.h"
#include "presentation/screens/template_controller.h"

namespace game {

// The names are plain strings that the compiler does not compare with the types beside them.
// Renaming or moving a class leaves its string as it was, so anything that looks the class up by
// text goes on using the old name until the string is changed too.
void RegisterScreenClasses(engine::Registry& registry) {
    using namespace Vx::View;
    using E = Tweener::EaseType;
    // C++ offers no list of an enum's members here, so the pairs are written out by hand and a new
    // easing type needs its own line. The m_ShowEaseType and m_HideEaseType fields of
    // SceneDefaultAnimation have this type.
    registry.RegisterEnum<E>("game::Vx::View::Tweener::EaseType", {{"easeInQuad", E::easeInQuad},
                                                                   {"easeOutQuad", E::easeOutQuad},
                                                                   {"easeInOutQuad", E::easeInOutQuad},
                                                                   {"easeInCubic", E::easeInCubic},
                                                                   {"easeOutCubic", E::easeOutCubic},
                                                                   {"easeInOutCubic", E::easeInOutCubic},
                                                                   {"easeInQuart", E::easeInQuart},
                                                                   {"easeOutQuart", E::easeOutQuart},
                                                                   {"easeInOutQuart", E::easeInOutQuart},
                                                                   {"easeInQuint", E::easeInQuint},
                                                                   {"easeOutQuint", E::easeOutQuint},
                                                                   {"easeInOutQuint", E::easeInOutQuint},
                                                                   {"easeInSine", E::easeInSine},
                                                                   {"easeOutSine", E::easeOutSine},
                                                                   {"easeInOutSine", E::easeInOutSine},
                                                                   {"easeInExpo", E::easeInExpo},
                                                                   {"easeOutExpo", E::easeOutExpo},
                                                                   {"easeInOutExpo", E::easeInOutExpo},
                                                                   {"easeInCirc", E::easeInCirc},
                                                                   {"easeOutCirc", E::easeOutCirc},
                                                                   {"easeInOutCirc", E::easeInOutCirc},
                                                                   {"linear", E::linear},
                                                                   {"spring", E::spring},
                                                                   {"easeInBounce", E::easeInBounce},
                                                                   {"easeOutBounce", E::easeOutBounce},
                                                                   {"easeInOutBounce", E::easeInOutBounce},
                                                                   {"easeInBack", E::easeInBack},
                                                                   {"easeOutBack", E::easeOutBack},
                                                                   {"easeInOutBack", E::easeInOutBack},
                                                                   {"easeInElastic", E::easeInElastic},
                                                                   {"easeOutElastic", E::easeOutElastic},
                                                                   {"easeInOutElastic", E::easeInOutElastic}});
    using A = SceneDefaultAnimation::AnimationType;
    // This is the type of the m_AnimationType field. The text "SlideFromLeft", for example, stands
    // for A::SlideFromLeft, for which ShowRange starts the panel one travel width to the left, at
    // x = -1000 for a width of 1000.
    registry.RegisterEnum<A>("game::Vx::View::SceneDefaultAnimation::AnimationType",
                             {{"None", A::None},
                              {"Fade", A::Fade},
                              {"Scale", A::Scale},
                              {"SlideFromBottom", A::SlideFromBottom},
                              {"SlideFromTop", A::SlideFromTop},
                              {"SlideFromLeft", A::SlideFromLeft},
                              {"SlideFromRight", A::SlideFromRight}});

    registry.Register<Tweener>("game::Vx::View::Tweener");
    // After the class itself come its bases, nearest first and up to Tweener. The two derived
    // animations describe only their own fields; m_Controller is described once, in
    // SceneAnimation, which they name as a base.
    registry.Register<SceneAnimation, Tweener>("game::Vx::View::SceneAnimation");
    registry.Register<SceneDefaultAnimation, SceneAnimation, Tweener>("game::Vx::View::SceneDefaultAnimation");
    registry.Register<SceneLegacyAnimation, SceneAnimation, Tweener>("game::Vx::View::SceneLegacyAnimation");
    registry.Register<ManagerObject, Tweener>("game::Vx::View::ManagerObject");
    registry.Register<Controller>("game::Vx::View::Controller");
    registry.Register<CameraDestroyer>("game::Vx::View::CameraDestroyer");
    // This name has no Vx::View part, unlike the entries around it, so a lookup by text has to use
    // it exactly as written.
    registry.Register<DontChangeCanvasCamera>("game::DontChangeCanvasCamera");
    registry.Register<TemplateController, Controller>("game::Vx::View::TemplateController");

    // DMain derives straight from engine::Component and is entered without a base, so the engine's
    // component class is not listed as one. The sample screens below name Controller, which is
    // entered above them.
    registry.Register<DMain>("game::DMain");
    registry.Register<DTopController, Controller>("game::DTopController");
    registry.Register<DSelectController, Controller>("game::DSelectController");
    registry.Register<DGameController, Controller>("game::DGameController");
    registry.Register<DPopupController, Controller>("game::DPopupController");
    // This class adds nothing to Controller but its scene name, and it has no Describe of its own.
    // It still gets an entry, under its own name and with Controller as its base, like the other
    // sample screens.
    registry.Register<DLoadingController, Controller>("game::DLoadingController");
}

}  // namespace game
