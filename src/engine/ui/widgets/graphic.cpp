/*
 * Holds the shared behaviour of drawn interface elements, mainly a material built on demand:
 * _shader and _materialFloats describe it, and _material keeps the result.
 */
#include "engine/ui/widgets/graphic.h"

#include "engine/core/object.h"
#include "engine/gfx/material.h"
#include "engine/registry/registry.h"
#include "engine/ui/layout/rect_transform.h"

namespace engine {

Material* Graphic::GetMaterial() {
    // A material given to SetMaterial takes precedence over the named shader; with neither, the
    // result is null.
    if (!_material && !_shader.empty()) {
        _material = Material::Create(_shader);
        for (const auto& [name, value] : _materialFloats)
            _material->SetFloat(name, value);
    }
    return _material.get();
}

Material& Graphic::OwnMaterial(const std::string& shader) {
    // A material already on this shader is kept with its properties. Otherwise a new one is built
    // and _materialFloats are applied to it again.
    if (!_material || _material->GetShader()->Name() != shader) {
        _shader = shader;
        _material.reset();
        GetMaterial();
    }
    return *_material;
}

RectTransform* Graphic::Rect() const {
    return GetObject().GetComponent<RectTransform>();
}

bool Graphic::HitTest(glm::vec2 local) const {
    const RectTransform* rect = Rect();
    return rect && rect->LocalRect().Contains(local);
}

void Graphic::Describe(Class<Graphic>& type) {
    // The "_material" key holds the shader's name, not the material object.
    type.Field("_color", &Graphic::_color)
        .Field("_raycastTarget", &Graphic::_raycastTarget)
        .Field("_material", &Graphic::_shader)
        .Field("_materialFloats", &Graphic::_materialFloats);
}

void CanvasGroup::Describe(Class<CanvasGroup>& type) {
    type.Field("_alpha", &CanvasGroup::_alpha)
        .Field("_interactable", &CanvasGroup::_interactable)
        .Field("_blocksRaycasts", &CanvasGroup::_blocksRaycasts);
}

void RectMask::Describe(Class<RectMask>& type) {
    type.Field("_showGraphic", &RectMask::_showGraphic);
}

}  // namespace engine
