#include "engine/gfx/renderer.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.h"
#include "engine/core/run.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/gl/device.h"
#include "engine/gfx/material.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/surface.h"
#include "engine/gfx/texture.h"

namespace engine {
namespace {

constexpr size_t kFetchAhead = 8;  // drawers: about one memory latency's worth of drawing ahead

// GL takes offsets into the bound buffer as pointers.
const void* BufferOffset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);  // NOLINT(performance-no-int-to-ptr): the API's own convention
}

// The few cache lines that drawing usually reads: a drawer's fields around its base (the component's start is a
// little before it) and its object's transform, which the object keeps in its first lines.
void Prefetch(const auto& entry) {
    const char* drawer = reinterpret_cast<const char*>(entry.drawer);
    if (drawer)
        for (int offset = -64; offset < 192; offset += 64)
            __builtin_prefetch(drawer + offset);
    if (const char* object = reinterpret_cast<const char*>(entry.object))
        for (int offset = 0; offset < 192; offset += 64)
            __builtin_prefetch(object + offset);
}

}  // namespace

// GL objects of the batch, remade when the context changes.
struct Renderer::Gl final : Gpu {
    uint32_t generation = 0;
    unsigned vao = 0;
    unsigned buffers[5] = {};  // batch vertices, batch indices, immediate vertices, immediate indices, quad pattern
    size_t patternQuads = 0;   // quads the pattern buffer holds
    std::shared_ptr<Texture> white = std::make_shared<Texture>(2, 2, Color::White());
    std::vector<uint32_t> ordered;  // indices in sorted order, when the submission was not already sorted
    // Each pass's last sort, by the pass's place in the frame: its keys as submitted, then sorted. A pass that
    // submits the very same keys again (nothing changed places) reuses the order instead of sorting anew.
    struct SortMemory {
        std::vector<uint64_t> submitted;
        std::vector<uint64_t> sorted;
    };
    std::vector<SortMemory> sorts;
    size_t passIndex = 0;  // passes drawn so far in this frame
    RenderTarget capture{1, 1};
    // The pass being drawn: its own target (null: `passFramebuffer`, the screen's) and size.
    RenderTarget* passTarget = nullptr;
    unsigned passFramebuffer = 0;
    glm::ivec2 passSize{1};
    RenderTarget* customTarget = nullptr;
    const View* view = nullptr;

    void Make() {
        generation = gl::Generation();
        glGenVertexArrays(1, &vao);
        glGenBuffers(5, buffers);
        patternQuads = 0;
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
        Layout();
    }
    void Release() {
        if (generation && generation == gl::Generation()) {
            glDeleteVertexArrays(1, &vao);
            glDeleteBuffers(5, buffers);
        }
        generation = 0;
    }
    static void Layout() {
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), BufferOffset(offsetof(Vertex, position)));
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), BufferOffset(offsetof(Vertex, uv)));
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), BufferOffset(offsetof(Vertex, color)));
    }
    void BindPass() {
        if (passTarget) {
            passTarget->Bind();
        } else {
            glBindFramebuffer(GL_FRAMEBUFFER, passFramebuffer);
            glViewport(0, 0, passSize.x, passSize.y);
        }
    }
    void BindBatch() {
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
        Layout();
    }

    /// Binds the quad index pattern (0 1 2 0 2 3, then the same four vertices on) for at least `quads` quads.
    void UseQuadPattern(size_t quads) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[4]);
        if (quads <= patternQuads) return;
        const size_t size = std::max(quads, patternQuads * 2);
        std::vector<uint32_t> pattern(size * 6);
        for (size_t q = 0; q < size; ++q) {
            const auto base = static_cast<uint32_t>(q * 4);
            uint32_t* i = pattern.data() + q * 6;
            i[0] = base, i[1] = base + 1, i[2] = base + 2, i[3] = base, i[4] = base + 2, i[5] = base + 3;
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(uint32_t) * pattern.size()),
                     pattern.data(), GL_STATIC_DRAW);
        patternQuads = size;
    }

    /// The keys of `items` sorted, for the frame's pass number `pass`.
    template <class Items>
    const uint64_t* SortedKeys(size_t pass, const Items& items) {
        if (sorts.size() <= pass) {
            // A pass first drawn: room for more passes and keys than a frame has, so that a later frame with a few
            // more of either grows nothing.
            sorts.reserve(std::max<size_t>(pass + 1, 16));
            while (sorts.size() <= pass) {
                SortMemory& added = sorts.emplace_back();
                added.submitted.reserve(256);
                added.sorted.reserve(256);
            }
        }
        SortMemory& memory = sorts[pass];
        const bool same = memory.submitted.size() == items.size() &&
                          std::equal(items.begin(), items.end(), memory.submitted.begin(),
                                     [](const auto& item, uint64_t key) { return item.key == key; });
        if (!same) {
            memory.submitted.clear();
            for (const auto& item : items)
                memory.submitted.push_back(item.key);
            // A plain copy into too little room would allocate just enough, and again at the next key more.
            memory.sorted.reserve(memory.submitted.capacity());
            memory.sorted = memory.submitted;
            std::sort(memory.sorted.begin(), memory.sorted.end());
        }
        return memory.sorted.data();
    }

    // Gpu, for custom steps.
    void SetTarget(RenderTarget* target) override {
        customTarget = target;
        if (target) {
            target->Bind();
        } else {
            BindPass();
        }
    }
    glm::ivec2 TargetSize() const override {
        return customTarget ? glm::ivec2(customTarget->Width(), customTarget->Height()) : passSize;
    }
    void Clear(Color color) override {
        glDisable(GL_SCISSOR_TEST);
        glClearColor(color.r, color.g, color.b, color.a);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    void Draw(Material& material, Texture* texture, const glm::mat4& viewProjection, const Vertex* vertices,
              int vertexCount, const uint32_t* indices, int indexCount) override {
        glBindBuffer(GL_ARRAY_BUFFER, buffers[2]);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[3]);
        Layout();
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(Vertex) * vertexCount), vertices, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(uint32_t) * indexCount), indices,
                     GL_STREAM_DRAW);
        material.Bind(viewProjection, texture ? texture : white.get());
        glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
    }
    const View& GetView() const override { return *view; }
};

Renderer::Renderer() : _gl(std::make_unique<Gl>()) {}

Renderer::~Renderer() {
    _gl->Release();
}

Renderer& Renderer::Current() {
    return PerRun<Renderer>();
}

bool Renderer::HasGraphics() {
    return gl::Generation() != 0;
}

void Renderer::SetSurface(Surface* surface) {
    _surface = surface;
}

glm::ivec2 Renderer::ScreenSize() const {
    return _surface ? _surface->PixelSize() : _headlessSize;
}

void Renderer::SetSortingLayers(std::vector<std::string> names) {
    if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
    _layers = std::move(names);
}

int Renderer::SortingLayerValue(std::string_view name) {
    for (size_t i = 0; i < _layers.size(); ++i)
        if (_layers[i] == name) return static_cast<int>(i);
    if (std::find(_unknownLayers.begin(), _unknownLayers.end(), name) == _unknownLayers.end()) {
        _unknownLayers.emplace_back(name);
        Log::Error("Unknown sorting layer {}; drawn in Default", name);
    }
    return SortingLayerValue("Default");
}

void Renderer::AddDrawer(Drawer& drawer, DrawSpace space) {
    if (drawer._drawerSlot >= 0) return;
    auto& list = space == DrawSpace::World ? _worldDrawers : _screenDrawers;
    // The slot remembers its list too: negative values below -1 would be ambiguous, so screen slots are offset.
    drawer._drawerSlot = static_cast<int>(list.size()) + (space == DrawSpace::Screen ? (1 << 30) : 0);
    list.push_back({&drawer, drawer.DrawObject()});
}

void Renderer::RemoveDrawer(Drawer& drawer) {
    if (drawer._drawerSlot < 0) return;
    const bool screen = drawer._drawerSlot >= (1 << 30);
    auto& list = screen ? _screenDrawers : _worldDrawers;
    const size_t slot = static_cast<size_t>(drawer._drawerSlot - (screen ? (1 << 30) : 0));
    if (slot < list.size() && list[slot].drawer == &drawer) list[slot] = {nullptr, nullptr};
    drawer._drawerSlot = -1;
    _drawersHaveHoles = true;
}

void Renderer::Compact() {
    // Removal leaves a hole so that the others keep their submission order (it breaks ties in sorting).
    if (!_drawersHaveHoles) return;
    for (int screen = 0; screen < 2; ++screen) {
        auto& list = screen ? _screenDrawers : _worldDrawers;
        size_t kept = 0;
        for (const DrawerEntry& entry : list)
            if (entry.drawer) {
                entry.drawer->_drawerSlot = static_cast<int>(kept) + (screen ? (1 << 30) : 0);
                list[kept++] = entry;
            }
        list.resize(kept);
    }
    _drawersHaveHoles = false;
}

void Renderer::AddCamera(Camera& camera) {
    if (std::find(_cameras.begin(), _cameras.end(), &camera) == _cameras.end()) _cameras.push_back(&camera);
}
void Renderer::RemoveCamera(Camera& camera) {
    std::erase(_cameras, &camera);
}
void Renderer::AddVirtualCamera(VirtualCamera& camera) {
    if (std::find(_virtualCameras.begin(), _virtualCameras.end(), &camera) == _virtualCameras.end())
        _virtualCameras.push_back(&camera);
}
void Renderer::RemoveVirtualCamera(VirtualCamera& camera) {
    std::erase(_virtualCameras, &camera);
}
void Renderer::AddPose(Object& object, const PosePair* pair) {
    RemovePose(pair);
    _poses.push_back({object.Self(), pair, {}});
}
void Renderer::RemovePose(const PosePair* pair) {
    std::erase_if(_poses, [pair](const Pose& pose) { return pose.pair == pair; });
}

void Renderer::BlendPoses(bool apply) {
    if (_poses.empty()) return;
    float alpha = Run::Current().GetClock().FixedAlpha();
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    for (Pose& pose : _poses) {
        Object* object = pose.object.Get();
        if (!object) continue;
        if (apply) {
            pose.saved = object->LocalPosition();
            object->SetWorldPosition(glm::mix(pose.pair->previous, pose.pair->current, alpha));
        } else {
            object->SetLocalPosition(pose.saved);
        }
    }
}

bool Renderer::EnsureGraphics() {
    if (!gl::Ensure()) return false;
    if (_gl->generation != gl::Generation()) _gl->Make();
    return true;
}

void Renderer::DrawFrame() {
    Compact();
    // Headless, nothing is drawn until a capture is asked for.
    if (_surface && EnsureGraphics()) {
        _gl->passTarget = nullptr;
        _gl->passFramebuffer = 0;
        DrawCameras(_surface->PixelSize(), 0);
        _surface->Present();
    }
    Sprite::EndOfFrame();
}

std::shared_ptr<Texture> Renderer::Capture() {
    Compact();
    if (!EnsureGraphics()) return nullptr;
    const glm::ivec2 size = ScreenSize();
    _gl->capture.Resize(size.x, size.y);
    _gl->capture.Bind();
    _gl->passTarget = &_gl->capture;
    DrawCameras(size, 0);
    _gl->passTarget = nullptr;
    return _gl->capture.ReadBack();
}

bool Renderer::Screenshot(const std::string& path, std::string& error) {
    auto image = Capture();
    if (!image) {
        error = "no OpenGL ES 3 to draw with";
        return false;
    }
    return image->SavePng(path, error);
}

void Renderer::DrawCameras(glm::ivec2 screen, unsigned screenFramebuffer) {
    BlendPoses(true);
    _stats = {};
    _gl->passIndex = 0;
    RenderTarget* screenTarget = _gl->passTarget;
    std::vector<Camera*>& bases = _baseCameras;
    bases.clear();
    for (Camera* camera : _cameras)
        if (camera->Kind() == CameraKind::Base && camera->IsActiveAndEnabled()) bases.push_back(camera);
    // Cameras drawing into textures first, so that the screen's cameras can show what they drew.
    // (An insertion sort: stable, and there are only a few cameras.)
    auto before = [](const Camera* a, const Camera* b) {
        if ((a->Target() != nullptr) != (b->Target() != nullptr)) return a->Target() != nullptr;
        return a->Depth() < b->Depth();
    };
    for (size_t i = 1; i < bases.size(); ++i)
        for (size_t j = i; j > 0 && before(bases[j], bases[j - 1]); --j)
            std::swap(bases[j], bases[j - 1]);
    bool screenCleared = false;
    for (Camera* base : bases) {
        _gl->passTarget = base->Target() ? base->Target().get() : screenTarget;
        _gl->passFramebuffer = screenFramebuffer;
        _gl->passSize = base->Target() ? glm::ivec2(base->Target()->Width(), base->Target()->Height()) : screen;
        if (!base->Target()) screenCleared = true;
        auto viewOf = [&](const Camera& camera) {
            View view;
            view.viewProjection = camera.ViewProjection();
            view.worldRect = camera.WorldRect();
            view.pixelsPerUnit = camera.PixelsPerUnit();
            view.pixelSize = _gl->passSize;
            view.cullingMask = camera.CullingMask();
            view.camera = &camera;
            return view;
        };
        DrawPass(viewOf(*base), base->ClearsColor(), base->ClearColor(), false);
        for (const Handle<Camera>& overlay : base->Overlays())
            if (Camera* camera = overlay.Get(); camera && camera->IsActiveAndEnabled())
                DrawPass(viewOf(*camera), false, {}, false);
    }
    _gl->passTarget = screenTarget;
    _gl->passFramebuffer = screenFramebuffer;
    _gl->passSize = screen;
    View screenView;
    screenView.viewProjection = glm::ortho(0.0f, static_cast<float>(screen.x), static_cast<float>(screen.y), 0.0f);
    screenView.worldRect = {0, 0, static_cast<float>(screen.x), static_cast<float>(screen.y)};
    screenView.pixelsPerUnit = 1.0f;
    screenView.pixelSize = screen;
    DrawPass(screenView, !screenCleared, Color::Black(), true);
    BlendPoses(false);
}

void Renderer::BuildList(const View& view, bool screenDrawers) {
    _list.Reset(view);
    const std::vector<DrawerEntry>& drawers = screenDrawers ? _screenDrawers : _worldDrawers;
    const size_t drawerCount = drawers.size();
    for (size_t i = 0; i < drawerCount; ++i) {
        // Thousands of drawers and their objects live all over the heap and are cold by the time a frame draws:
        // ask for those a few places ahead, so that their loads overlap instead of stalling one after another.
        if (i + kFetchAhead < drawerCount) Prefetch(drawers[i + kFetchAhead]);
        const DrawerEntry& entry = drawers[i];
        Drawer* drawer = entry.drawer;
        if (!drawer) continue;
        if (!screenDrawers) {
            // The mask first: a drawer bound to its camera is rare, and asking it costs a call for every drawer.
            const int layer = entry.object ? entry.object->Layer() : drawer->DrawLayer();
            if (!((view.cullingMask >> (layer & 31)) & 1u) && !drawer->BoundToCamera()) continue;
        }
        try {
            drawer->Draw(_list);
        } catch (const std::exception& error) {
            Log::Error("Drawing failed: {}", error.what());
        }
    }
}

void Renderer::DrawPass(const View& view, bool clear, Color clearColor, bool screenDrawers) {
    BuildList(view, screenDrawers);
    Gl& gl = *_gl;
    const size_t pass = gl.passIndex++;
    gl.view = &view;
    gl.customTarget = nullptr;
    gl.BindPass();
    if (clear) gl.Clear(clearColor);
    auto& items = _list._items;
    if (items.empty()) return;

    // Submission order is usually already sorted (one layer and order for most sprites): skip the sort then.
    const bool sorted =
        std::is_sorted(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
    const uint64_t* order = nullptr;  // the items' keys in drawing order, when that is not submission order
    if (!sorted) {
        order = gl.SortedKeys(pass, items);
        const uint32_t* listIndices = _list.Indices();
        gl.ordered.clear();
        for (size_t i = 0; i < items.size(); ++i) {
            auto& item = items[static_cast<size_t>(order[i] & 0xffffffffu)];
            const uint32_t first = static_cast<uint32_t>(gl.ordered.size());
            gl.ordered.insert(gl.ordered.end(), listIndices + item.firstIndex,
                              listIndices + item.firstIndex + item.indexCount);
            item.firstIndex = first;
        }
    }
    gl.BindBatch();
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(Vertex) * _list.VertexCount()), _list.Vertices(),
                 GL_STREAM_DRAW);
    if (sorted && _list._onlyQuads) {
        // Nothing but quads in submission order: their indices are the fixed quad pattern, kept on the GPU and
        // grown when a frame has more quads than ever before, instead of being sent again every frame.
        gl.UseQuadPattern(_list.VertexCount() / 4);
    } else if (sorted) {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(uint32_t) * _list.IndexCount()),
                     _list.Indices(), GL_STREAM_DRAW);
    } else {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(uint32_t) * gl.ordered.size()),
                     gl.ordered.data(), GL_STREAM_DRAW);
    }

    Material* boundMaterial = nullptr;
    Texture* boundTexture = nullptr;
    int boundClip = -1;
    glDisable(GL_SCISSOR_TEST);
    auto applyClip = [&](int clip) {
        if (clip == boundClip) return;
        boundClip = clip;
        if (clip < 0) {
            glDisable(GL_SCISSOR_TEST);
            return;
        }
        const Rect& r = _list._clips[static_cast<size_t>(clip)];
        glEnable(GL_SCISSOR_TEST);
        glScissor(static_cast<GLint>(r.x), static_cast<GLint>(static_cast<float>(gl.passSize.y) - r.y - r.height),
                  static_cast<GLsizei>(r.width), static_cast<GLsizei>(r.height));
    };
    size_t batchStart = 0;
    size_t batchCount = 0;
    Material* batchMaterial = nullptr;
    Texture* batchTexture = nullptr;
    int batchClip = -1;
    auto flush = [&] {
        if (!batchCount) return;
        Material* material = batchMaterial ? batchMaterial : Material::Default().get();
        Texture* texture = batchTexture ? batchTexture : gl.white.get();
        if (material != boundMaterial || texture != boundTexture) {
            material->Bind(view.viewProjection, texture);
            boundMaterial = material;
            boundTexture = texture;
        }
        applyClip(batchClip);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batchCount), GL_UNSIGNED_INT,
                       BufferOffset(batchStart * sizeof(uint32_t)));
        ++_stats.drawCalls;
        _stats.quads += static_cast<int>(batchCount / 6);
        batchCount = 0;
    };
    const size_t count = items.size();
    for (size_t i = 0; i < count; ++i) {
        const auto& item = sorted ? items[i] : items[static_cast<size_t>(order[i] & 0xffffffffu)];
        if (item.custom >= 0) {
            flush();
            applyClip(item.clip);
            try {
                _list._customs[static_cast<size_t>(item.custom)](gl);
            } catch (const std::exception& error) {
                Log::Error("A custom draw failed: {}", error.what());
            }
            gl.customTarget = nullptr;
            gl.BindPass();
            gl.BindBatch();
            boundMaterial = nullptr;
            boundTexture = nullptr;
            boundClip = -2;
            applyClip(-1);
            continue;
        }
        if (batchCount && (item.material != batchMaterial || item.texture != batchTexture || item.clip != batchClip ||
                           item.firstIndex != batchStart + batchCount))
            flush();
        if (!batchCount) {
            batchStart = item.firstIndex;
            batchMaterial = item.material;
            batchTexture = item.texture;
            batchClip = item.clip;
        }
        batchCount += item.indexCount;
    }
    flush();
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace engine
