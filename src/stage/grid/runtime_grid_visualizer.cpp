/*
 * Draws the tracker's grid as one line mesh and puts a text label on visited cells, with OnUpdate
 * driving both. The first active frame finds or makes the mesh child and builds the lines; later
 * frames compare the tracker's bounds and cell size with cached copies and rebuild only on a
 * difference. Labels sit in a map by cell id, and hidden ones move to a pool that is used up
 * before a new label is created. Scene objects are held through handles, which are resolved again
 * at use because the object may be gone.
 */
#include "stage/grid/runtime_grid_visualizer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/content/scene_builder.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/core/world.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/material.h"
#include "engine/gfx/mesh_renderer.h"
#include "engine/registry/registry.h"
#include "engine/ui/layout/canvas.h"
#include "engine/ui/layout/rect_transform.h"
#include "engine/ui/text/text.h"
#include "stage/grid/grid_block_tracker.h"

namespace game {
namespace {

constexpr const char* kMeshObjectName = "_GridMesh";
constexpr const char* kLabelName = "BlockLabel";
constexpr int kLabelSortingOrder = 100;

bool ApproximatelyEqual(float a, float b) {
    const float scale = std::max(std::abs(a), std::abs(b));
    return std::abs(a - b) < std::max(1e-6f * scale, std::numeric_limits<float>::denorm_min() * 8.0f);
}

engine::Text* LabelText(engine::Object& label) {
    return label.GetComponentInChildren<engine::Text>(true);
}

}  // namespace

void RuntimeGridVisualizer::Describe(engine::Class<RuntimeGridVisualizer>& type) {
    type.Field("_tracker", &RuntimeGridVisualizer::_tracker)
        .Field("_gridColor", &RuntimeGridVisualizer::_gridColor)
        .Field("_meshOffset", &RuntimeGridVisualizer::_meshOffset)
        .Field("_showLabels", &RuntimeGridVisualizer::_showLabels)
        .Field("_labelPrefab", &RuntimeGridVisualizer::_labelPrefab)
        .Field("_fontSize", &RuntimeGridVisualizer::_fontSize)
        .Field("_fontColor", &RuntimeGridVisualizer::_fontColor)
        .Field("_labelOffset", &RuntimeGridVisualizer::_labelOffset)
        .Field("_maxLabelDistance", &RuntimeGridVisualizer::_maxLabelDistance)
        .Field("_faceCamera", &RuntimeGridVisualizer::_faceCamera)
        .Field("_lineWidth", &RuntimeGridVisualizer::_lineWidth)
        .Field("_visualize", &RuntimeGridVisualizer::_visualize);
}

engine::MeshRenderer* RuntimeGridVisualizer::MeshFilter() const {
    return _meshFilter.Get();
}

// Null also when the id is in the map but its object has been destroyed; UpdateLabels then puts
// another label in that entry.
engine::Object* RuntimeGridVisualizer::Label(glm::ivec2 id) const {
    const auto found = _labels.find(id);
    return found == _labels.end() ? nullptr : found->second.Get();
}

// Switching off empties the label map into the pool but only deactivates the mesh object, which
// keeps its mesh. Before the first set-up there is no mesh object, so switching on just lets the
// next OnUpdate begin.
void RuntimeGridVisualizer::SetVisualize(bool on) {
    _visualize = on;
    if (!on) {
        ClearAllLabels();
        ShowMeshObject(false);
        return;
    }
    ShowMeshObject(true);  // the lines come back at once; labels on the next frame
}

void RuntimeGridVisualizer::ShowMeshObject(bool shown) {
    if (engine::MeshRenderer* filter = _meshFilter.Get()) filter->GetObject().SetActive(shown);
}

void RuntimeGridVisualizer::OnEnable() {
    // Only OnDisable sets the flag, so the very first enable does nothing here and leaves the
    // set-up to OnUpdate.
    if (!_rebuildOnEnable) return;
    _rebuildOnEnable = false;
    if (engine::MeshRenderer* filter = _meshFilter.Get()) filter->SetEnabled(true);
    // Forced, because the cached bounds and cell size may still equal the tracker's although
    // OnDisable has dropped the mesh built from them.
    if (_initialized && _visualize) RebuildGridIfNeeded(true);
}

void RuntimeGridVisualizer::OnDisable() {
    _gridMesh.reset();
    if (engine::MeshRenderer* filter = _meshFilter.Get()) {
        filter->SetMesh(nullptr);
        filter->SetEnabled(false);
    }
    _rebuildOnEnable = true;
}

void RuntimeGridVisualizer::OnUpdate() {
    if (!_tracker || !_visualize) return;
    if (!_initialized) {
        _mainCam = engine::Camera::Main();
        // Raised before any label exists, since CreateLabel and UpdateLabels both take their text
        // size from this field.
        _fontSize = std::max(_fontSize, 0.1f);
        EnsureRenderers();
        RebuildGridIfNeeded(true);
        _initialized = true;
        return;
    }
    RebuildGridIfNeeded(false);
    if (_showLabels)
        UpdateLabels();
    else
        ClearAllLabels();
}

void RuntimeGridVisualizer::EnsureRenderers() {
    if (!_meshFilter) {
        // A child that already has this name is reused and keeps its own transform; only a newly
        // made one is reset to the parent's origin.
        engine::Object* meshObject = GetObject().FindChild(kMeshObjectName);
        if (!meshObject) {
            meshObject = &engine::Run::Current().GetWorld().CreateObject(kMeshObjectName, &GetObject());
            meshObject->SetLocalPosition(glm::vec3(0.0f));
            meshObject->SetLocalEuler(glm::vec3(0.0f));
            meshObject->SetLocalScale(glm::vec3(1.0f));
        }
        engine::MeshRenderer* filter = meshObject->GetComponent<engine::MeshRenderer>();
        if (!filter) filter = &meshObject->AddComponent<engine::MeshRenderer>();
        _meshFilter = engine::Handle<engine::MeshRenderer>(filter);
    }
    // Lines take their colour from the renderer's tint over white: the plain sprite shader is what there is.
    if (!_gridMaterial) _gridMaterial = engine::Material::Create("sprite");
    _meshFilter->SetSharedMaterial(_gridMaterial);
    _meshFilter->SetLineWidth(_lineWidth);
    // One below the labels, 99 against 100, so that the text is sorted above the lines.
    _meshFilter->SetSortingOrder(kLabelSortingOrder - 1);
}

// Without a tracker the bounds are empty and the grid size is zero. The new values are cached
// before the mesh is built, so an unchanged grid costs the following frames only the comparison.
void RuntimeGridVisualizer::RebuildGridIfNeeded(bool force) {
    const GridBlockTracker* tracker = _tracker.Get();
    const engine::Rect bounds = tracker ? tracker->LevelBounds() : engine::Rect{};
    const float unit = tracker ? tracker->GridUnitSize() : 1.0f;
    if (!force && bounds == _cachedBounds && ApproximatelyEqual(unit, _cachedUnit)) return;
    _cachedBounds = bounds;
    _cachedUnit = unit;
    engine::MeshRenderer* filter = _meshFilter.Get();
    if (!filter) return;
    const glm::ivec2 size = tracker ? tracker->GetGridSize() : glm::ivec2(0);
    _gridMesh = BuildGridMesh(bounds, unit, size);
    filter->SetMesh(_gridMesh);
    if (_gridMaterial) _gridMaterial->SetColor("_Color", _gridColor);
    filter->SetColor(_gridColor);
    engine::Object& meshObject = filter->GetObject();
    meshObject.SetLocalPosition(meshObject.LocalPosition() + _meshOffset);
}

// Each direction needs one line more than it has cells, hence the inclusive loops: 10 columns and
// 10 rows give 11 + 11 = 22 lines and 44 vertices. Lines are spaced by `cell` from the lower-left
// corner, while their length is the full height or width of the bounds.
std::shared_ptr<engine::Mesh> RuntimeGridVisualizer::BuildGridMesh(engine::Rect bounds, float cell,
                                                                   glm::ivec2 gridSize) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "GridLinesMesh";
    mesh->topology = engine::MeshTopology::Lines;
    const auto add = [&](glm::vec2 a, glm::vec2 b) {
        for (glm::vec2 p : {a, b}) {
            // The index is taken before the vertex is added, so it is the position that vertex is
            // about to get.
            mesh->indices.push_back(static_cast<uint32_t>(mesh->vertices.size()));
            mesh->vertices.push_back({glm::vec3(p, 0.0f)});
        }
    };
    const float x0 = bounds.x, y0 = bounds.y, w = bounds.width, h = bounds.height;
    for (int j = 0; j <= gridSize.x; ++j)
        add({x0 + j * cell, y0}, {x0 + j * cell, y0 + h});
    for (int j = 0; j <= gridSize.y; ++j)
        add({x0, y0 + j * cell}, {x0 + w, y0 + j * cell});
    return mesh;
}

void RuntimeGridVisualizer::UpdateLabels() {
    GridBlockTracker* tracker = _tracker.Get();
    if (!tracker) return;
    const engine::Object* tracked = tracker->Tracker();
    const engine::Camera* camera = _mainCam.Get();
    for (const auto& block : tracker->BlockInfos()) {
        const glm::vec2 centre = tracker->GetBlockCenterWorld(block->Id);
        // SetBound can change the bounds after a record was made, so a visited cell's centre is
        // not certain to lie inside them.
        if (!tracker->IsInsideBounds(glm::vec3(centre, 0.0f))) continue;
        if (tracked && _maxLabelDistance > 0.0f &&
            glm::distance(centre, glm::vec2(tracked->WorldPosition())) > _maxLabelDistance)
            continue;
        engine::Object* label = Label(block->Id);
        // Pooled labels can have been destroyed while they waited; dead handles are thrown away
        // until a live one turns up or the pool is empty.
        while (!label && !_labelPool.empty()) {
            label = _labelPool.front().Get();
            _labelPool.pop_front();
        }
        if (!label) label = CreateLabel();
        if (!label) continue;
        // Stored on every pass: this registers a pooled or new label and replaces a dead handle,
        // and for a label already in place it changes nothing.
        _labels[block->Id] = label->Self();
        if (engine::Text* text = LabelText(*label)) {
            text->SetText(fmt::format("{}\n{:.2f}s", BlockIdText(block->Id), block->StayTime));
            // The default 2.5 becomes 25 canvas units, a quarter of a world unit.
            text->SetFontSize(_fontSize * 10.0f);  // canvas units: a hundred to the world unit
            text->SetColor(_fontColor);
        }
        label->SetWorldPosition(glm::vec3(centre + glm::vec2(_labelOffset), _labelOffset.z));
        // A top-down camera looks along the world's z: facing it with world up is no rotation at all.
        if (_faceCamera && camera) label->SetWorldEuler(glm::vec3(0.0f));
        // Comes last, so a label from the pool has its new text and place before it is shown
        // again.
        label->SetActive(true);
    }
}

// Tries the template first and falls back to a label built by hand when none is set or it gives no
// object. UpdateLabels sets text, size, colour and position afterwards for both kinds.
engine::Object* RuntimeGridVisualizer::CreateLabel() {
    if (!_labelPrefab.empty()) {
        engine::Object* copy = engine::Instantiate(_labelPrefab, &GetObject());
        if (copy) {
            copy->SetName(kLabelName);
            return copy;
        }
    }
    engine::Object& label = engine::Run::Current().GetWorld().CreateObject(kLabelName, &GetObject());
    label.AddComponent<engine::RectTransform>();
    auto& canvas = label.AddComponent<engine::Canvas>();
    canvas.SetMode(engine::CanvasMode::World);
    const float cell = _tracker ? _tracker->GridUnitSize() : 2.0f;
    // The canvas covers one cell at a hundred units to the world unit: a cell of 2 gives 200 by
    // 200, and cells under 0.5 are treated as 0.5, giving 50 by 50.
    canvas.SetWorldSize(glm::vec2(std::max(cell, 0.5f) * 100.0f));
    canvas.SetSortingOrder(kLabelSortingOrder);
    auto& text = label.AddComponent<engine::Text>();
    text.SetAlignment(engine::HAlign::Center, engine::VAlign::Middle);
    text.SetBestFit(false);
    text.SetFontSize(_fontSize * 10.0f);
    text.SetColor(_fontColor);
    text.SetOutline(engine::Color(0.05f, 0.02f, 0.1f, 1.0f), 3.0f);
    return &label;
}

// The label's object survives for the next cell that needs one; a label already destroyed is
// dropped from the map without being pooled. While labels are on, a cell the tracker still lists
// can get one again in the next update.
void RuntimeGridVisualizer::HideAndPool(glm::ivec2 id) {
    const auto found = _labels.find(id);
    if (found == _labels.end()) return;
    if (engine::Object* label = found->second.Get()) {
        label->SetActive(false);
        _labelPool.push_back(found->second);
    }
    _labels.erase(found);
}

// The same as HideAndPool for all cells at once; the map is cleared after the loop so that nothing
// is erased while it is being walked.
void RuntimeGridVisualizer::ClearAllLabels() {
    for (auto& [id, handle] : _labels) {
        if (engine::Object* label = handle.Get()) {
            label->SetActive(false);
            _labelPool.push_back(handle);
        }
    }
    _labels.clear();
}

}  // namespace game
