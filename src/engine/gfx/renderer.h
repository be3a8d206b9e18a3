#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/gfx/draw_list.h"

namespace engine {

class Camera;
class Object;
class Surface;
class Texture;
class VirtualCamera;

/// A body's pose at the last two fixed steps, which the renderer blends by Clock::FixedAlpha so movement is smooth
/// between physics steps. The owner updates it each fixed step and keeps it alive while registered.
struct PosePair {
    glm::vec3 previous{0.0f};
    glm::vec3 current{0.0f};
};

/// Counts of the last drawn frame.
struct FrameStats {
    int drawCalls = 0;
    int quads = 0;  // triangles / 2
};

/// Draws the frame (step 8): every base camera by depth, each followed by its overlay stack, then the screen drawers.
/// One per run (`Renderer::Current()`). Headless (no surface) it draws nothing and creates no graphics context until
/// a capture or a screenshot is asked for; then it makes an offscreen one.
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    static Renderer& Current();

    /// Draw to a window each frame (null: headless). The surface must outlive its use or be unset first.
    void SetSurface(Surface* surface);
    Surface* GetSurface() const { return _surface; }
    /// The screen's size in pixels: the surface's, else the one set for headless runs (default 540 x 960).
    glm::ivec2 ScreenSize() const;
    void SetScreenSize(glm::ivec2 pixels) { _headlessSize = pixels; }

    // Sorting layers, back to front. "Default" is always there.
    void SetSortingLayers(std::vector<std::string> names);
    /// The value a sort key compares; an unknown name logs an error once and sorts as "Default".
    int SortingLayerValue(std::string_view name);

    // Registration (the components do this themselves in their enable and disable hooks).
    void AddDrawer(Drawer& drawer, DrawSpace space = DrawSpace::World);
    void RemoveDrawer(Drawer& drawer);
    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    const std::vector<Camera*>& Cameras() const { return _cameras; }
    void AddVirtualCamera(VirtualCamera& camera);
    void RemoveVirtualCamera(VirtualCamera& camera);
    const std::vector<VirtualCamera*>& VirtualCameras() const { return _virtualCameras; }
    /// Blends `object`'s drawn position between the pair's poses; `pair` stays the caller's.
    void AddPose(Object& object, const PosePair* pair);
    void RemovePose(const PosePair* pair);

    /// Frame step 8: draws to the surface and shows it; nothing when headless.
    void DrawFrame();
    /// Draws the current frame offscreen at the screen size and returns it as a readable texture. Makes the
    /// graphics context if there is none. Null (and one error line) when GL ES 3 is not available.
    std::shared_ptr<Texture> Capture();
    /// Capture, saved as a PNG. False with `error` set.
    bool Screenshot(const std::string& path, std::string& error);
    const FrameStats& LastFrame() const { return _stats; }

    /// Whether a graphics context exists (tests check headless runs make none).
    static bool HasGraphics();

private:
    struct Gl;
    void DrawCameras(glm::ivec2 screen, unsigned screenFramebuffer);
    void DrawPass(const View& view, bool clear, Color clearColor, bool screenDrawers);
    /// Asks every drawer of the pass (world or screen) to submit into `_list`.
    void BuildList(const View& view, bool screenDrawers);
    void Compact();
    bool EnsureGraphics();
    void BlendPoses(bool apply);

    Surface* _surface = nullptr;
    glm::ivec2 _headlessSize{540, 960};
    std::vector<std::string> _layers{"Default"};
    std::vector<std::string> _unknownLayers;
    // A registered drawer and the object it draws (null if none), both fetched ahead of their turn in a pass.
    struct DrawerEntry {
        Drawer* drawer;
        const Object* object;
    };
    std::vector<DrawerEntry> _worldDrawers;
    std::vector<DrawerEntry> _screenDrawers;
    bool _drawersHaveHoles = false;
    std::vector<Camera*> _cameras;
    std::vector<Camera*> _baseCameras;  // reused by each frame's drawing
    std::vector<VirtualCamera*> _virtualCameras;
    struct Pose {
        Handle<Object> object;
        const PosePair* pair;
        glm::vec3 saved;
    };
    std::vector<Pose> _poses;
    DrawList _list;
    FrameStats _stats;
    std::unique_ptr<Gl> _gl;
};

}  // namespace engine
