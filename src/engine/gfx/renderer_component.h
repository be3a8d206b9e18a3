#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/gfx/draw_list.h"
#include "engine/registry/registry.h"

namespace engine {

/// Base of the components that draw in the world: a sorting layer and order, registration with the renderer while
/// active and enabled, and culling by the object's layer.
class RendererComponent : public Component, public Drawer {
public:
    static void Describe(Class<RendererComponent>& type);

    const std::string& SortingLayer() const { return _layerName; }
    void SetSortingLayer(std::string_view name);
    int SortingOrder() const { return _order; }
    void SetSortingOrder(int order) {
        _order = order;
        _key.order = order;
    }
    SortKey Key() const { return _key; }

    int DrawLayer() const final;
    const Object* DrawObject() const final { return &GetObject(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    SortKey _key;  // the layer's value and the order, refreshed when they change and on enable; read every draw
    int _order = 0;
    std::string _layerName = "Default";
};

}  // namespace engine
