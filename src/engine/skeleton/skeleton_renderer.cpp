/*
 * Turns posed skeleton figures into textured quads and steps their animation frame by frame. A
 * component that is enabled joins the per-run animator, whose step advances its animation state
 * and then poses its figure; the draw methods read that pose. The figure and its state are made
 * together on first need from the authored fields, so setters called earlier just store values for
 * that moment. World figures go through their object's matrix, screen figures are fitted into a
 * pixel rectangle, and canvas figures are painted as polygons in the canvas's own space.
 */
#include "engine/skeleton/skeleton_renderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/per_run.h"
#include "engine/core/run.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/texture.h"
#include "engine/registry/registry.h"
#include "engine/ui/layout/canvas.h"

namespace engine {

void SubmitSkeleton(DrawList& list, const Skeleton& skeleton, const glm::mat4& toTarget, float pixelsPerUnit,
                    SortKey key, Material* material) {
    const AtlasPage& page = skeleton.Data()->PageFor(pixelsPerUnit);
    // The page has one uv cell per image and then the white cell, so the image count is the white
    // cell's index. With 3 images, cells 0 to 2 are pictures and a part with image -1 takes cell
    // 3.
    const size_t white = skeleton.Data()->Images().size();
    skeleton.ForEachPart([&](const Skeleton::Part& part) {
        glm::vec3 corners[4];
        for (int i = 0; i < 4; ++i)
            corners[i] = glm::vec3(toTarget * glm::vec4(part.corners[i], 0.0f, 1.0f));
        const Rect& uv = page.uvs[part.image < 0 ? white : static_cast<size_t>(part.image)];
        list.Quad(corners, uv, part.color, page.texture.get(), material, key);
    });
}

void DrawSkeletonInRect(DrawList& list, const Skeleton& skeleton, Rect pixels, SortKey key, Material* material) {
    const Rect bounds = skeleton.SetupBounds();
    // An empty side would divide by zero in the scale or leave nothing to see.
    if (bounds.width <= 0.0f || bounds.height <= 0.0f || pixels.width <= 0.0f || pixels.height <= 0.0f) return;
    const float scale = std::min(pixels.width / bounds.width, pixels.height / bounds.height);
    // Figure space is y up; the screen is y down: the figure's lowest point sits on the rect's bottom edge.
    const glm::vec2 anchor{pixels.x + pixels.width * 0.5f, pixels.y + pixels.height};
    const glm::vec2 foot{bounds.x + bounds.width * 0.5f, bounds.y};
    // Each glm call multiplies on the right, so the last one acts first: foot to the origin, then
    // scale and flip, then out to the anchor. With bounds (-1, 0, 2, 4) in pixels (100, 50, 200,
    // 200) the scale is min(100, 50) = 50 and the anchor (200, 250), so the figure point (0, 4)
    // lands at (200, 50), on the top edge.
    glm::mat4 toScreen(1.0f);
    toScreen = glm::translate(toScreen, glm::vec3(anchor, 0.0f));
    toScreen = glm::scale(toScreen, glm::vec3(scale, -scale, 1.0f));
    toScreen = glm::translate(toScreen, glm::vec3(-foot, 0.0f));
    // The fit uses the set-up bounds, which an animated pose can exceed; the clip keeps such parts
    // inside the rectangle.
    list.PushClip(pixels);
    SubmitSkeleton(list, skeleton, toScreen, scale, key, material);
    list.PopClip();
}

// ---- SkeletonPlayer

bool SkeletonPlayer::EnsureLoaded() {
    if (_skeleton) return true;
    // An empty reference does not set the failure flag, so a path given later is still picked up.
    // After a failed load the flag stops the step and draw calls from asking again each frame.
    if (_loadFailed || _data.Empty()) return false;
    std::shared_ptr<SkeletonData> data = _data.Get();
    if (!data) {
        _loadFailed = true;  // logged by the loader; asked again only when the path changes
        return false;
    }
    _skeleton = std::make_unique<Skeleton>(data);
    _state = std::make_unique<AnimationState>(data);
    _skeleton->SetTint(_tint);
    _skeleton->SetFlipX(_flipX);
    _skeleton->SetSkins(_skins);
    _state->SetTimeScale(_timeScale);
    // Skins and time scale are in place before the animation starts, and the Apply below poses the
    // figure at once, so a draw that comes before the first step already shows it posed.
    if (!_animation.empty()) _state->SetAnimation(0, _animation, _loop);
    _state->Apply(*_skeleton);
    return true;
}

Skeleton* SkeletonPlayer::GetSkeleton() {
    return EnsureLoaded() ? _skeleton.get() : nullptr;
}

AnimationState* SkeletonPlayer::GetState() {
    return EnsureLoaded() ? _state.get() : nullptr;
}

// Null leaves the current figure as it is. The first data builds the figure as EnsureLoaded does;
// later data goes into the existing objects, so pointers from GetSkeleton and GetState stay valid
// across a swap.
void SkeletonPlayer::SetData(const std::shared_ptr<const SkeletonData>& data) {
    if (!data) return;
    _loadFailed = false;
    if (!_skeleton) {
        _skeleton = std::make_unique<Skeleton>(data);
        _state = std::make_unique<AnimationState>(data);
        _skeleton->SetTint(_tint);
        _skeleton->SetFlipX(_flipX);
        _skeleton->SetSkins(_skins);
        _state->SetTimeScale(_timeScale);
        if (!_animation.empty()) _state->SetAnimation(0, _animation, _loop);
    } else {
        _skeleton->SetData(data);
        _skeleton->SetSkins(_skins);  // the authored names, which the new data may have even if the old had not
        _state->SetData(data);
    }
    _state->Apply(*_skeleton);
}

// Loads at once instead of on next use. If that fails, a figure made earlier stays in use, because
// EnsureLoaded looks at the figure before the failure flag.
void SkeletonPlayer::SetDataPath(const std::string& resource) {
    _data.SetPath(resource);
    _loadFailed = false;
    if (std::shared_ptr<SkeletonData> data = _data.Get())
        SetData(data);
    else
        _loadFailed = true;
}

// The names are kept even when there is no data yet, and take effect when the figure is made.
// False means either no data or that the skeleton reported a name as not found. Applying the state
// again updates the pose without waiting for the next step.
bool SkeletonPlayer::SetSkins(const std::vector<std::string>& names) {
    _skins = names;
    if (!EnsureLoaded()) return false;
    const bool found = _skeleton->SetSkins(names);
    _state->Apply(*_skeleton);
    return found;
}

TrackEntry* SkeletonPlayer::Play(std::string_view animation, bool loop, int track) {
    // Track 0 is remembered, so a request made before the data can load starts once it does.
    // Requests on other tracks are dropped in that case.
    if (track == 0) {
        _animation = std::string(animation);
        _loop = loop;
    }
    if (!EnsureLoaded()) return nullptr;
    return _state->SetAnimation(track, animation, loop);
}

// Does not trigger loading: the name is empty until the figure has been made, even if an authored
// animation is waiting.
std::string_view SkeletonPlayer::CurrentAnimation() const {
    return _state ? _state->CurrentName(0) : std::string_view();
}

void SkeletonPlayer::SetTint(Color tint) {
    _tint = tint;
    if (_skeleton) _skeleton->SetTint(tint);
}

void SkeletonPlayer::SetFlipX(bool flip) {
    _flipX = flip;
    if (_skeleton) {
        _skeleton->SetFlipX(flip);
        // Mirroring changes the bones' world transforms, so they are recomputed here for a draw
        // that comes before the next step.
        _skeleton->UpdateWorldTransforms();
    }
}

void SkeletonPlayer::SetTimeScale(float scale) {
    _timeScale = scale;
    if (_state) _state->SetTimeScale(scale);
}

void SkeletonPlayer::Advance(float scaledSeconds, float unscaledSeconds) {
    if (!EnsureLoaded()) return;
    _state->Update(_unscaledTime ? unscaledSeconds : scaledSeconds);
    if (_state) _state->Apply(*_skeleton);  // a callback may have swapped data; the state is still ours
}

void SkeletonPlayer::StartAnimating() {
    // The animator does not check for duplicates; a player added twice would advance twice per
    // frame.
    if (_animating) return;
    PerRun<SkeletonAnimator>().Add(*this);
    _animating = true;
}

void SkeletonPlayer::StopAnimating() {
    if (!_animating) return;
    // Uses a lookup that may give null, so disabling a figure works when the run holds no
    // animator.
    if (SkeletonAnimator* animator = Run::Current().Statics().Find<SkeletonAnimator>()) animator->Remove(*this);
    _animating = false;
}

// ---- SkeletonAnimation

void SkeletonAnimation::Describe(Class<SkeletonAnimation>& type) {
    // The shared fields belong to SkeletonPlayer, which has no description of its own, so a new
    // authored field has to be listed here and in SkeletonGraphic.
    type.Base<RendererComponent>()
        .Field("_data", &SkeletonAnimation::_data)
        .Field("_skins", &SkeletonAnimation::_skins)
        .Field("_animation", &SkeletonAnimation::_animation)
        .Field("_loop", &SkeletonAnimation::_loop)
        .Field("_timeScale", &SkeletonAnimation::_timeScale)
        .Field("_tint", &SkeletonAnimation::_tint)
        .Field("_flipX", &SkeletonAnimation::_flipX)
        .Field("_unscaledTime", &SkeletonAnimation::_unscaledTime);
}

void SkeletonAnimation::OnEnable() {
    RendererComponent::OnEnable();
    StartAnimating();
}

void SkeletonAnimation::OnDisable() {
    StopAnimating();
    RendererComponent::OnDisable();
}

void SkeletonAnimation::Draw(DrawList& list) {
    if (!EnsureLoaded()) return;
    const glm::mat4& world = GetObject().WorldMatrix();
    const View& view = list.GetView();
    // Cull by the set-up bounds grown by half on each side (animations reach beyond the set-up pose).
    Rect b = _skeleton->SetupBounds();
    // For example (0, 0, 2, 4) becomes (-1, -2, 4, 8): twice the size about the same centre.
    b = {b.x - b.width * 0.5f, b.y - b.height * 0.5f, b.width * 2.0f, b.height * 2.0f};
    glm::vec2 lo(1e30f), hi(-1e30f);
    // All four corners are transformed, since under rotation any of them can be the outermost; lo
    // and hi then span an upright box in world space.
    for (glm::vec2 c : {b.Min(), glm::vec2(b.x + b.width, b.y), b.Max(), glm::vec2(b.x, b.y + b.height)}) {
        const glm::vec2 p = glm::vec2(world * glm::vec4(c, 0.0f, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    if (!view.worldRect.Overlaps({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y})) return;
    // The longer of the two transformed axes picks the raster size, so a figure stretched one way
    // stays sharp. Scaled 2 by 1 at 100 pixels per unit, it asks for 200.
    const float scale = std::max(glm::length(glm::vec2(world[0])), glm::length(glm::vec2(world[1])));
    SubmitSkeleton(list, *_skeleton, world, view.pixelsPerUnit * scale, Key());
}

// ---- SkeletonGraphic

void SkeletonGraphic::Describe(Class<SkeletonGraphic>& type) {
    type.Field("_data", &SkeletonGraphic::_data)
        .Field("_skins", &SkeletonGraphic::_skins)
        .Field("_animation", &SkeletonGraphic::_animation)
        .Field("_loop", &SkeletonGraphic::_loop)
        .Field("_timeScale", &SkeletonGraphic::_timeScale)
        .Field("_tint", &SkeletonGraphic::_tint)
        .Field("_flipX", &SkeletonGraphic::_flipX)
        .Field("_unscaledTime", &SkeletonGraphic::_unscaledTime)
        .Field("_rect", &SkeletonGraphic::_rect)
        .Field("_sortingOrder", &SkeletonGraphic::_sortingOrder)
        .Field("_drawnByCanvas", &SkeletonGraphic::_drawnByCanvas);
}

void SkeletonGraphic::OnEnable() {
    StartAnimating();
    // Exactly one route draws the figure, the canvas or the screen drawer; `_registered` records
    // whether the drawer was added, so it is removed once.
    if (!_drawnByCanvas) {
        Renderer::Current().AddDrawer(*this, DrawSpace::Screen);
        _registered = true;
    }
}

void SkeletonGraphic::OnDisable() {
    StopAnimating();
    if (_registered) Renderer::Current().RemoveDrawer(*this);
    _registered = false;
}

// On a disabled component this just records the choice, and OnEnable acts on it.
void SkeletonGraphic::SetDrawnByCanvas(bool byCanvas) {
    _drawnByCanvas = byCanvas;
    if (byCanvas && _registered) {
        Renderer::Current().RemoveDrawer(*this);
        _registered = false;
    } else if (!byCanvas && !_registered && IsActiveAndEnabled()) {
        Renderer::Current().AddDrawer(*this, DrawSpace::Screen);
        _registered = true;
    }
}

void SkeletonGraphic::DrawInRect(DrawList& list, engine::Rect pixels, SortKey key) {
    if (EnsureLoaded()) DrawSkeletonInRect(list, *_skeleton, pixels, key, GetMaterial());
}

void SkeletonGraphic::Paint(UiPainter& painter, const engine::Rect& local) {
    if (!_drawnByCanvas || !EnsureLoaded()) return;
    const engine::Rect bounds = _skeleton->SetupBounds();
    if (bounds.width <= 0.0f || bounds.height <= 0.0f || local.width <= 0.0f || local.height <= 0.0f) return;
    // Interface frames are y up like the figure's own space: only a scale and an offset between them.
    const float scale = std::min(local.width / bounds.width, local.height / bounds.height);
    // No flip here, so the anchor is the bottom edge itself. With bounds (-1, 0, 2, 4) in a local
    // rect (0, 0, 100, 100) the scale is 25, and the corner (1, 4) lands at (75, 100).
    const glm::vec2 anchor{local.x + local.width * 0.5f, local.y};
    const glm::vec2 foot{bounds.x + bounds.width * 0.5f, bounds.y};
    // The painter's pixel scale turns local units into screen pixels, so the raster matches the
    // size finally shown.
    const AtlasPage& page = _skeleton->Data()->PageFor(painter.PixelScale() * scale);
    const size_t white = _skeleton->Data()->Images().size();
    Material* material = GetMaterial();
    _skeleton->ForEachPart([&](const Skeleton::Part& part) {
        glm::vec2 points[4];
        for (int i = 0; i < 4; ++i)
            points[i] = anchor + (part.corners[i] - foot) * scale;
        const engine::Rect& uv = page.uvs[part.image < 0 ? white : static_cast<size_t>(part.image)];
        // Points and uvs are paired by index, so this walk around the cell has to follow the order
        // of the part's corners.
        const glm::vec2 uvs[4] = {
            {uv.x, uv.y}, {uv.x + uv.width, uv.y}, {uv.x + uv.width, uv.y + uv.height}, {uv.x, uv.y + uv.height}};
        painter.Polygon(points, uvs, 4, part.color * _color, page.texture.get(), material);
    });
}

void SkeletonGraphic::Draw(DrawList& list) {
    DrawInRect(list, GetRect(), SortKey{0, _sortingOrder});
}

// ---- SkeletonAnimator

void SkeletonAnimator::Add(SkeletonPlayer& player) {
    // Holds a bare pointer: the player must be removed before it is destroyed.
    _players.push_back(&player);
}

void SkeletonAnimator::Remove(SkeletonPlayer& player) {
    auto found = std::find(_players.begin(), _players.end(), &player);
    if (found == _players.end()) return;
    // Erasing during a step would shift later players down. If the first of three removed itself,
    // the second would be skipped and the loop would run past the end.
    if (_stepping)
        *found = nullptr;
    else
        _players.erase(found);
}

size_t SkeletonAnimator::Count() const {
    return static_cast<size_t>(std::count_if(_players.begin(), _players.end(), [](auto* p) { return p != nullptr; }));
}

void SkeletonAnimator::Step(float scaledSeconds, float unscaledSeconds) {
    _stepping = true;
    // Players added while stepping (a callback enabling another figure) wait for the next frame.
    const size_t count = _players.size();
    // Goes by index because an Add during the step can reallocate the vector and invalidate
    // iterators.
    for (size_t i = 0; i < count; ++i)
        if (SkeletonPlayer* player = _players[i]) player->Advance(scaledSeconds, unscaledSeconds);
    _stepping = false;
    std::erase(_players, nullptr);
}

void RegisterSkeletonClasses(Registry& registry) {
    registry.Register<SkeletonAnimation, RendererComponent>("engine::SkeletonAnimation");
    registry.Register<SkeletonGraphic, Graphic>("engine::SkeletonGraphic");
    registry.SetAssetLoader<SkeletonData>([](const std::string& path) {
        std::string error;
        // The length test comes first so the subtraction cannot wrap around on short paths. "kid"
        // loads "kid.json", while "kid.json" is used unchanged. The error text is not needed here,
        // as Load logs it.
        const bool hasExtension = path.size() > 5 && path.compare(path.size() - 5, 5, ".json") == 0;
        return SkeletonData::Load(hasExtension ? path : path + ".json", error);
    });
}

}  // namespace engine
