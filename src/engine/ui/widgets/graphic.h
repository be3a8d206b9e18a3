#pragma once

#include <memory>
#include <string>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/rect.h"
#include "engine/registry/ordered_map.h"

namespace engine {

template <class T>
class Class;
class Material;
class RectTransform;
class UiPainter;

/// Something an interface rectangle shows: a colour, whether it takes taps, and a material. A raycast target takes
/// a tap even where it is fully clear, so an invisible image can block what lies under it.
class Graphic : public Component {
public:
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool on) { _raycastTarget = on; }

    /// The material drawn with: null for the plain sprite one. Named by shader in files ("dissolve"), with float
    /// properties ("_Blend": 0.5).
    Material* GetMaterial();
    /// This graphic's own material on the named shader, made on first call, to set properties on.
    Material& OwnMaterial(const std::string& shader);
    void SetMaterial(std::shared_ptr<Material> material) { _material = std::move(material); }

    RectTransform* Rect() const;
    /// Whether a point of the rectangle's frame takes a tap (the rectangle, by default).
    virtual bool HitTest(glm::vec2 local) const;
    /// Adds the graphic's quads through the painter, which applies the group alpha above it.
    virtual void Paint(UiPainter& painter, const engine::Rect& local) = 0;

    static void Describe(Class<Graphic>& type);

protected:
    Color _color = Color::White();
    bool _raycastTarget = true;

private:
    std::string _shader;
    OrderedMap<std::string, float> _materialFloats;
    std::shared_ptr<Material> _material;
};

/// Multiplies the alpha of everything under it, and can make its controls inert or let taps through.
class CanvasGroup : public Component {
public:
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = alpha; }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool on) { _interactable = on; }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool on) { _blocksRaycasts = on; }

    static void Describe(Class<CanvasGroup>& type);

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
};

/// Clips its children to its rectangle (screen-space canvases), in drawing and in hit tests. With `showGraphic`
/// off, a graphic on the same object only defines the area and is not drawn.
class RectMask : public Component {
public:
    bool ShowGraphic() const { return _showGraphic; }
    void SetShowGraphic(bool on) { _showGraphic = on; }
    static void Describe(Class<RectMask>& type);

private:
    bool _showGraphic = true;
};

}  // namespace engine
