/*
 * Makes the interface's types reachable by name: enumerations, component classes and asset loaders
 * through the Registry, and a few animatable values through AnimatedProperties. RegisterUiClasses
 * is the entry point and runs its steps in a fixed order, with enumerations first, then animated
 * properties, classes and loaders. The animated properties are getter and setter pairs that look
 * their component up on the object at each call, so they hold no pointers and tolerate objects
 * without that component.
 */
#include "engine/ui/ui_classes.h"

#include "engine/animation/animated_property.h"
#include "engine/gfx/sprite.h"
#include "engine/registry/registry.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout/canvas.h"
#include "engine/ui/layout/canvas_scaler.h"
#include "engine/ui/layout/layout_group.h"
#include "engine/ui/layout/rect_transform.h"
#include "engine/ui/layout/safe_area.h"
#include "engine/ui/text/font.h"
#include "engine/ui/text/text.h"
#include "engine/ui/widgets/graphic.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/joystick.h"
#include "engine/ui/widgets/scroll_rect.h"
#include "engine/ui/widgets/selectable.h"
#include "engine/ui/widgets/slider.h"
#include "engine/ui/widgets/text_input.h"
#include "engine/ui/widgets/toggle.h"

namespace engine {
namespace {

// Interface rectangles are placed by their RectTransform, not by their object's transform, and graphics are not
// tintable sprites: clips reach them through these names.
void RegisterUiAnimatedProperties() {
    // Builds the accessors for one axis of either the scale or the anchored position. The inner
    // lambdas copy both parameters, because they are used long after this call has returned.
    const auto rectAxis = [](bool scale, int axis) {
        return AnimatedProperty{[scale, axis](const Object& o) {
                                    const RectTransform* rect = o.GetComponent<RectTransform>();
                                    // An object without a RectTransform reads as 0, for scale as
                                    // well as for position.
                                    return rect ? (scale ? rect->Scale() : rect->AnchoredPosition())[axis] : 0.0f;
                                },
                                [scale, axis](Object& o, float v) {
                                    RectTransform* rect = o.GetComponent<RectTransform>();
                                    if (!rect) return;
                                    // The setters take both axes together, so the current pair is
                                    // read first and one axis replaced: writing 5 to y at (30, 40)
                                    // gives (30, 5). Separate clips or curves can therefore drive
                                    // x and y without disturbing each other.
                                    glm::vec2 value = scale ? rect->Scale() : rect->AnchoredPosition();
                                    value[axis] = v;
                                    scale ? rect->SetScale(value) : rect->SetAnchoredPosition(value);
                                }};
    };
    // Axis 0 is x and 1 is y, the index into the glm vector. The flag picks scale when true and
    // anchored position when false, so name and arguments must be kept in step.
    AnimatedProperties::Register("anchoredPosition.x", rectAxis(false, 0));
    AnimatedProperties::Register("anchoredPosition.y", rectAxis(false, 1));
    AnimatedProperties::Register("rectScale.x", rectAxis(true, 0));
    AnimatedProperties::Register("rectScale.y", rectAxis(true, 1));
    AnimatedProperties::Register("groupAlpha", {[](const Object& o) {
                                                    const CanvasGroup* group = o.GetComponent<CanvasGroup>();
                                                    // Without a CanvasGroup this reads 0, although a new
                                                    // group's own alpha is 1; the setter does nothing
                                                    // then and adds no component.
                                                    return group ? group->Alpha() : 0.0f;
                                                },
                                                [](Object& o, float v) {
                                                    if (CanvasGroup* group = o.GetComponent<CanvasGroup>())
                                                        group->SetAlpha(v);
                                                }});
    AnimatedProperties::Register("graphicAlpha", {[](const Object& o) {
                                                      // Graphic is abstract, so what is found here is a
                                                      // Text or another class derived from it. One
                                                      // property name thus serves all kinds of graphic.
                                                      const Graphic* graphic = o.GetComponent<Graphic>();
                                                      return graphic ? graphic->GetColor().a : 0.0f;
                                                  },
                                                  [](Object& o, float v) {
                                                      if (Graphic* graphic = o.GetComponent<Graphic>()) {
                                                          // Only alpha is written; red, green and blue stay as
                                                          // they are, so a fade keeps the tint. On a Text the
                                                          // outline fades too, because Paint multiplies the
                                                          // outline's alpha by this one.
                                                          Color colour = graphic->GetColor();
                                                          colour.a = v;
                                                          graphic->SetColor(colour);
                                                      }
                                                  }});
}

}  // namespace

void RegisterUiClasses(Registry& registry) {
    // Canvas stands for the whole set. Registering it elsewhere before this call would make
    // everything below be skipped, including the animated properties and the loaders.
    if (registry.FindClass<Canvas>()) return;  // already there
    // The enumerations are in place before the classes that have fields of these types. The quoted
    // labels are separate from the C++ enumerators: renaming an enumerator leaves its label alone,
    // while changing a label changes the name the registry knows. A new enumerator has no label
    // until it is added here.
    registry.RegisterEnum<CanvasMode>(
        "engine::CanvasMode",
        {{"Overlay", CanvasMode::Overlay}, {"ScreenCamera", CanvasMode::ScreenCamera}, {"World", CanvasMode::World}});
    registry.RegisterEnum<ScaleMode>("engine::ScaleMode", {{"ConstantPixelSize", ScaleMode::ConstantPixelSize},
                                                           {"ScaleWithScreen", ScaleMode::ScaleWithScreen}});
    registry.RegisterEnum<LayoutAxis>("engine::LayoutAxis",
                                      {{"Vertical", LayoutAxis::Vertical}, {"Horizontal", LayoutAxis::Horizontal}});
    registry.RegisterEnum<CrossAlign>("engine::CrossAlign", {{"Start", CrossAlign::Start},
                                                             {"Center", CrossAlign::Center},
                                                             {"End", CrossAlign::End},
                                                             {"Stretch", CrossAlign::Stretch}});
    registry.RegisterEnum<ImageType>(
        "engine::ImageType",
        {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}});
    registry.RegisterEnum<FillMethod>(
        "engine::FillMethod",
        {{"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical}, {"Radial", FillMethod::Radial}});
    registry.RegisterEnum<FillOrigin>("engine::FillOrigin", {{"Left", FillOrigin::Left},
                                                             {"Right", FillOrigin::Right},
                                                             {"Bottom", FillOrigin::Bottom},
                                                             {"Top", FillOrigin::Top}});
    // Text::Arrange tests for the first two values of HAlign and VAlign and treats whatever
    // remains as Right or Bottom, so a value added here needs its own branch there.
    registry.RegisterEnum<HAlign>("engine::HAlign",
                                  {{"Left", HAlign::Left}, {"Center", HAlign::Center}, {"Right", HAlign::Right}});
    registry.RegisterEnum<VAlign>("engine::VAlign",
                                  {{"Top", VAlign::Top}, {"Middle", VAlign::Middle}, {"Bottom", VAlign::Bottom}});
    registry.RegisterEnum<Transition>(
        "engine::Transition",
        {{"None", Transition::None}, {"ColorTint", Transition::ColorTint}, {"SpriteSwap", Transition::SpriteSwap}});
    registry.RegisterEnum<SliderAxis>("engine::SliderAxis",
                                      {{"Horizontal", SliderAxis::Horizontal}, {"Vertical", SliderAxis::Vertical}});
    registry.RegisterEnum<ScrollMovement>("engine::ScrollMovement", {{"Unrestricted", ScrollMovement::Unrestricted},
                                                                     {"Elastic", ScrollMovement::Elastic},
                                                                     {"Clamped", ScrollMovement::Clamped}});

    // These go to AnimatedProperties rather than to the registry passed in, while the check at the
    // top looks at that registry alone. A call with another registry registers the same names
    // again.
    RegisterUiAnimatedProperties();
    registry.Register<RectTransform>("engine::RectTransform");
    registry.Register<Canvas>("engine::Canvas");
    registry.Register<CanvasScaler>("engine::CanvasScaler");
    registry.Register<SafeArea>("engine::SafeArea");
    registry.Register<LayoutGroup>("engine::LayoutGroup");
    registry.Register<LinearLayoutGroup>("engine::LinearLayoutGroup");
    registry.Register<GridLayoutGroup>("engine::GridLayoutGroup");
    // Registered ahead of Text, whose Describe names Graphic as its base and so takes over the
    // colour, tap and material fields.
    registry.Register<Graphic>("engine::Graphic");
    registry.Register<Image>("engine::Image");
    registry.Register<Text>("engine::Text");
    // CanvasGroup and RectMask derive from Component directly, not from Graphic: they draw nothing
    // themselves and have no colour or material.
    registry.Register<CanvasGroup>("engine::CanvasGroup");
    registry.Register<RectMask>("engine::RectMask");
    registry.Register<Selectable>("engine::Selectable");
    registry.Register<Button>("engine::Button");
    registry.Register<Toggle>("engine::Toggle");
    registry.Register<ToggleGroup>("engine::ToggleGroup");
    registry.Register<Slider>("engine::Slider");
    registry.Register<TextInput>("engine::TextInput");
    registry.Register<ScrollRect>("engine::ScrollRect");
    registry.Register<Joystick>("engine::Joystick");
    registry.Register<EventSystem>("engine::EventSystem");
    // Loaders are chosen by asset type and turn a path into a loaded object. Text does not rely on
    // the Font one: its _font field is a plain string, which it passes to Font::Load itself.
    registry.SetAssetLoader<Sprite>([](const std::string& path) { return Sprite::Load(path); });
    // Fonts are named by their file under the asset folder ("fonts/Dosis-ExtraBold.otf").
    registry.SetAssetLoader<Font>([](const std::string& path) { return Font::Load(path); });
}

}  // namespace engine
