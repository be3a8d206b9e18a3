/*
 * Keeps a cached sort key in step with the layer name and order, and has the renderer draw the
 * component only between enable and disable.
 */
#include "engine/gfx/renderer_component.h"

#include "engine/core/object.h"
#include "engine/gfx/renderer.h"

namespace engine {

void RendererComponent::Describe(Class<RendererComponent>& type) {
    type.Field("_sortingLayer", &RendererComponent::_layerName).Field("_sortingOrder", &RendererComponent::_order);
}

void RendererComponent::SetSortingLayer(std::string_view name) {
    _layerName = std::string(name);
    _key.layer = Renderer::Current().SortingLayerValue(name);
}

int RendererComponent::DrawLayer() const {
    return GetObject().Layer();
}

void RendererComponent::OnEnable() {
    // Describe exposes the name and order but not the key, so the key is rebuilt before drawing
    // starts.
    _key = {Renderer::Current().SortingLayerValue(_layerName), _order};
    Renderer::Current().AddDrawer(*this);
}

void RendererComponent::OnDisable() {
    Renderer::Current().RemoveDrawer(*this);
}

}  // namespace engine
