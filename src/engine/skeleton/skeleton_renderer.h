#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/rect.h"
#include "engine/gfx/draw_list.h"
#include "engine/gfx/renderer_component.h"
#include "engine/registry/asset_ref.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton.h"
#include "engine/ui/widgets/graphic.h"

namespace engine {

template <class T>
class Class;
class Registry;

/// Submits a posed figure's parts back to front as quads of one texture (so a figure is one draw call, and figures
/// on the same data batch together). `toTarget` maps the figure's space into the list's; `pixelsPerUnit` is how big
/// a unit of the figure is on screen, which picks the raster size.
void SubmitSkeleton(DrawList& list, const Skeleton& skeleton, const glm::mat4& toTarget, float pixelsPerUnit,
                    SortKey key, Material* material = nullptr);
/// Draws a figure in a rectangle of screen pixels (origin top-left, y down; `pixels.x/y` is its top-left corner),
/// scaled to fit its set-up bounds with its proportions kept, centred across and standing on the bottom edge.
void DrawSkeletonInRect(DrawList& list, const Skeleton& skeleton, Rect pixels, SortKey key,
                        Material* material = nullptr);

/// What both figure components share: the authored fields, the posed figure and its animation state. The figure
/// is made from `_data` on first use; until then (or when the data cannot be loaded) it is null and nothing draws.
class SkeletonPlayer {
public:
    virtual ~SkeletonPlayer() = default;

    /// The figure and its state, loading the data on first call; null without data.
    Skeleton* GetSkeleton();
    AnimationState* GetState();

    /// Swaps the figure's data at run time (another character or outfit on the same kind of rig): skins and the
    /// animations of the same names keep playing from where they were.
    void SetData(const std::shared_ptr<const SkeletonData>& data);
    void SetDataPath(const std::string& resource);
    /// Replaces the active skins (searched last first, then the default skin).
    bool SetSkins(const std::vector<std::string>& names);
    bool SetSkin(std::string_view name) { return SetSkins({std::string(name)}); }
    /// Plays an animation on a track now; null when the data has none of that name.
    TrackEntry* Play(std::string_view animation, bool loop, int track = 0);
    /// The animation playing on track 0, empty when none.
    std::string_view CurrentAnimation() const;

    Color Tint() const { return _tint; }
    void SetTint(Color tint);
    bool FlipX() const { return _flipX; }
    void SetFlipX(bool flip);
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale);
    /// Play on in unscaled time (interface figures keep moving while the game is paused or slowed).
    void SetUnscaledTime(bool unscaled) { _unscaledTime = unscaled; }

    /// One animation step: the state advances, then poses the figure. The animator calls it in frame step 5.
    void Advance(float scaledSeconds, float unscaledSeconds);

protected:
    bool EnsureLoaded();
    void StartAnimating();
    void StopAnimating();

    // Authored fields.
    AssetRef<SkeletonData> _data;
    std::vector<std::string> _skins;
    std::string _animation;  // played (looping when `_loop`) once the figure is made; empty: none
    bool _loop = true;
    float _timeScale = 1.0f;
    Color _tint = Color::White();
    bool _flipX = false;
    bool _unscaledTime = false;

    std::unique_ptr<Skeleton> _skeleton;
    std::unique_ptr<AnimationState> _state;
    bool _loadFailed = false;
    bool _animating = false;
};

/// A figure drawn in the world at its object's transform, sorted by its sorting layer and order.
class SkeletonAnimation : public RendererComponent, public SkeletonPlayer {
public:
    static void Describe(Class<SkeletonAnimation>& type);
    void Draw(DrawList& list) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// A figure drawn on the screen. Drawn by a canvas (`_drawnByCanvas`), it is an interface graphic: it fits its set-up
/// bounds into its rectangle, centred across and standing on the bottom edge, sorts with the canvas's other elements,
/// fades with the groups above it, and draws through its graphic material ("_material", e.g. a "_Blend" fade).
/// Otherwise it draws itself as a screen drawer at `_sortingOrder`, in a rectangle of pixels (`_rect`). It takes no
/// taps unless made a raycast target.
class SkeletonGraphic : public Graphic, public Drawer, public SkeletonPlayer {
public:
    SkeletonGraphic() { _raycastTarget = false; }
    static void Describe(Class<SkeletonGraphic>& type);

    /// Top-left corner and size in screen pixels.
    engine::Rect GetRect() const { return {_rect.x, _rect.y, _rect.z, _rect.w}; }
    void SetRect(engine::Rect pixels) { _rect = {pixels.x, pixels.y, pixels.width, pixels.height}; }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    bool DrawnByCanvas() const { return _drawnByCanvas; }
    /// Whether a canvas draws it (true) or it draws itself as a screen drawer (false).
    void SetDrawnByCanvas(bool byCanvas);

    void DrawInRect(DrawList& list, engine::Rect pixels, SortKey key);
    void Draw(DrawList& list) override;
    /// The canvas's drawing; nothing unless drawn by the canvas.
    void Paint(UiPainter& painter, const engine::Rect& local) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    glm::vec4 _rect{0.0f};  // x, y, width, height in pixels
    int _sortingOrder = 0;
    bool _drawnByCanvas = false;
    bool _registered = false;
};

/// Steps every active figure in frame step 5 (after update hooks, so hooks that change animations take effect in
/// the same frame). Per run.
class SkeletonAnimator {
public:
    void Add(SkeletonPlayer& player);
    void Remove(SkeletonPlayer& player);
    void Step(float scaledSeconds, float unscaledSeconds);
    size_t Count() const;

private:
    std::vector<SkeletonPlayer*> _players;  // null holes while stepping
    bool _stepping = false;
};

/// Registers the figure components and the loader of skeleton data for asset references.
void RegisterSkeletonClasses(Registry& registry);

}  // namespace engine
