#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/gfx/draw_list.h"

namespace engine {

/// Base of the components that draw in the world: a sorting layer and order, registration with the renderer while
/// active and enabled, and culling by the object's layer.
class RendererComponent : public Component, public Drawer {
public:
    const std::string& SortingLayer() const { return _layerName; }
    void SetSortingLayer(std::string_view name);
    int SortingOrder() const { return _key.order; }
    void SetSortingOrder(int order) { _key.order = order; }
    SortKey Key() const { return _key; }

    int DrawLayer() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string _layerName = "Default";
    SortKey _key;
};

}  // namespace engine
