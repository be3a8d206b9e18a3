#pragma once

#include <deque>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/rect.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/mesh_renderer.h"
#include "stage/grid/grid_block_tracker.h"

namespace engine {
template <class T>
class Class;
class Material;
class Object;
}  // namespace engine

namespace game {

/// A debug overlay over the grid tracker: the cells as lines, and on each visited cell its id and stay time.
/// Idle until `Visualize` is on and a tracker is set; the first such frame only sets itself up. Turning it off
/// returns the labels to a pool and hides the lines; turning it on again, or enabling the component again after a
/// disable (which drops the mesh), brings the lines back. The mesh is rebuilt only when the tracker's bounds or
/// cell size change, and each rebuild moves the lines by `_meshOffset` once more.
class RuntimeGridVisualizer : public engine::Component {
public:
    static void Describe(engine::Class<RuntimeGridVisualizer>& type);

    bool Visualize() const { return _visualize; }
    void SetVisualize(bool on);
    void SetTracker(engine::Handle<GridBlockTracker> tracker) { _tracker = tracker; }

    /// Hides one cell's label and keeps it for reuse.
    void HideAndPool(glm::ivec2 id);
    /// The lines mesh now shown, or null.
    const std::shared_ptr<engine::Mesh>& GridMesh() const { return _gridMesh; }
    engine::MeshRenderer* MeshFilter() const;
    /// The label object of a cell, or null.
    engine::Object* Label(glm::ivec2 id) const;
    size_t LabelCount() const { return _labels.size(); }
    size_t PooledLabelCount() const { return _labelPool.size(); }

    /// Line segments along every column and row edge: 2 x (columns + rows) + 4 vertices, index i for vertex i.
    static std::shared_ptr<engine::Mesh> BuildGridMesh(engine::Rect bounds, float cell, glm::ivec2 gridSize);

protected:
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    struct IdOrder {
        bool operator()(glm::ivec2 a, glm::ivec2 b) const { return a.x != b.x ? a.x < b.x : a.y < b.y; }
    };

    void EnsureRenderers();
    void RebuildGridIfNeeded(bool force);
    void UpdateLabels();
    void ClearAllLabels();
    engine::Object* CreateLabel();
    void ShowMeshObject(bool shown);

    // Settings.
    engine::Handle<GridBlockTracker> _tracker;
    engine::Color _gridColor{0.0f, 0.7f, 0.2f, 0.9f};
    glm::vec3 _meshOffset{0.0f};
    bool _showLabels = true;
    std::string _labelPrefab;  // a template with a Text; empty: a plain world-space label
    float _fontSize = 2.5f;    // tenths of a world unit
    engine::Color _fontColor{1.0f, 0.95f, 0.2f, 1.0f};
    glm::vec3 _labelOffset{0.0f};
    float _maxLabelDistance = 1000.0f;  // world units from the tracked object; 0 or less: no limit
    bool _faceCamera = true;
    float _lineWidth = 0.06f;  // world units

    // State.
    bool _initialized = false;
    bool _visualize = false;
    bool _rebuildOnEnable = false;
    std::shared_ptr<engine::Mesh> _gridMesh;
    std::shared_ptr<engine::Material> _gridMaterial;
    engine::Handle<engine::MeshRenderer> _meshFilter;
    std::map<glm::ivec2, engine::Handle<engine::Object>, IdOrder> _labels;
    std::deque<engine::Handle<engine::Object>> _labelPool;
    engine::Handle<engine::Camera> _mainCam;
    engine::Rect _cachedBounds;
    float _cachedUnit = 0.0f;
};

}  // namespace game
