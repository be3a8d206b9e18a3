/*
 * Turns the registered lights, shadow casters and unlit objects into a light map for a base camera
 * and multiplies that camera's picture by it. Components come and go through Add and Remove, which
 * keep plain pointers, and holding a global light is what keeps this object among the renderer's
 * drawers. Draw only queues a callback; Render does the GL work when that callback runs, in a
 * fixed order: ambient clear, gathering of edges, lights behind their stencilled shadows, unlit
 * renderers, composite. The map, stencil buffer, materials and scratch vectors are shared by all
 * passes, so a pass must finish before the next begins.
 */
#include "engine/light/lighting.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/gl/device.h"
#include "engine/gfx/material.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/renderer_component.h"
#include "engine/gfx/texture.h"
#include "engine/light/light.h"

namespace engine {
namespace {

template <class T>
void AddOnce(std::vector<T*>& list, T& item) {
    // Adding the same item twice leaves one entry; a second one would add a light's brightness to
    // the map twice.
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

float DistanceToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 d = b - a;
    const float length2 = glm::dot(d, d);
    // The projection is clamped to the segment's ends: for a = (0,0), b = (4,0), p = (6,0) it is
    // 24 / 16 = 1.5, clamped to 1, so the distance is 2. A segment of zero length takes t = 0,
    // which avoids the division and measures to a.
    const float t = length2 > 0.0f ? std::clamp(glm::dot(p - a, d) / length2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + d * t));
}

// Appends the region a segment hides from a light at `light` as triangles, out to beyond `radius`: the segment, then
// far points on rays from the light through its ends, no more than 60 degrees apart so that every chord between
// them stays farther than the radius.
void ExtrudeSegment(const ShadowSegment& s, glm::vec2 light, float radius, std::vector<Vertex>& vertices,
                    std::vector<uint32_t>& indices) {
    const glm::vec2 toA = s.a - light, toB = s.b - light;
    const float la = glm::length(toA), lb = glm::length(toB);
    // With the light on an endpoint there is no direction to normalise, so the segment casts
    // nothing.
    if (la < 1e-5f || lb < 1e-5f) return;
    const glm::vec2 da = toA / la, db = toB / lb;
    // Signed angle from a's ray to b's, the short way round, so the far points below work for
    // either winding.
    const float sweep = std::atan2(da.x * db.y - da.y * db.x, glm::dot(da, db));
    // A sweep of 150 degrees gives ceil(2.5) = 3 steps of 50 degrees. At least one step keeps the
    // division by steps valid when both ends lie in the same direction.
    const int steps = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / (glm::pi<float>() / 3.0f))));
    // A 60 degree chord comes as near as cos 30 = 0.866 of the reach, and 1.25 * 0.866 = 1.08
    // radii, so even the middle of a chord stays outside the light.
    const float reach = std::max(la, lb) + radius * 1.25f;
    const float start = std::atan2(da.y, da.x);
    // The vectors hold the triangles of several segments for one light, so the indices count from
    // where this segment's vertices start.
    const uint32_t base = static_cast<uint32_t>(vertices.size());
    const uint32_t white = 0xffffffffu;
    vertices.push_back({{s.a, 0.0f}, {0, 0}, white});
    vertices.push_back({{s.b, 0.0f}, {0, 0}, white});
    // Far points from b's side round to a's.
    for (int i = steps; i >= 0; --i) {
        const float angle = start + sweep * static_cast<float>(i) / static_cast<float>(steps);
        vertices.push_back({{light + glm::vec2(std::cos(angle), std::sin(angle)) * reach, 0.0f}, {0, 0}, white});
    }
    // A fan from a: (a, b, far b), then (a, far i, far i - 1) ... down to far a.
    const uint32_t points = static_cast<uint32_t>(steps) + 3;
    // One step gives 4 points and the triangles (0, 1, 2) and (0, 2, 3); in general there are
    // steps + 1 triangles.
    for (uint32_t i = 1; i + 1 < points; ++i)
        indices.insert(indices.end(), {base, base + i, base + i + 1});
}

// The part of a pass's target `pixels` in size that a world rectangle covers, as a scissor box (origin lower-left).
glm::ivec4 PixelBox(const glm::mat4& viewProjection, glm::vec2 lo, glm::vec2 hi, glm::ivec2 pixels) {
    glm::vec2 min(1e30f), max(-1e30f);
    for (const glm::vec2 corner : {lo, glm::vec2(hi.x, lo.y), hi, glm::vec2(lo.x, hi.y)}) {
        const glm::vec4 clip = viewProjection * glm::vec4(corner, 0.0f, 1.0f);
        // Perspective divide, then -1..1 mapped to 0..1 and to pixels: a clip x of 0 lands at 400
        // in a target 800 wide.
        const glm::vec2 at = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * glm::vec2(pixels);
        min = glm::min(min, at);
        max = glm::max(max, at);
    }
    // Rounded outwards and widened by a pixel on each side so the light's rim is not cut. The
    // clamp folds a rectangle wholly off the target into a box of zero width or height, which the
    // caller skips.
    const glm::ivec2 a = glm::clamp(glm::ivec2(glm::floor(min)) - 1, glm::ivec2(0), pixels);
    const glm::ivec2 b = glm::clamp(glm::ivec2(glm::ceil(max)) + 1, glm::ivec2(0), pixels);
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

}  // namespace

Lighting::Lighting() {
    // Made first so that it is destroyed last: this unregisters from it.
    Renderer::Current();
    // Room for more shadow-casting edges in a light's reach than a stage has (each takes up to six vertices).
    _vertices.reserve(1024);
    _indices.reserve(2048);
}

Lighting::~Lighting() {
    if (_registered) Renderer::Current().RemoveDrawer(*this);
    // The name is deleted only in the context generation that made it; in a newer one the same
    // number could belong to another object.
    if (_stencil && _stencilGeneration == gl::Generation()) glDeleteRenderbuffers(1, &_stencil);
}

Lighting& Lighting::Current() {
    return PerRun<Lighting>();
}

void Lighting::Add(Light& light) {
    AddOnce(_lights, light);
}
void Lighting::Remove(Light& light) {
    std::erase(_lights, &light);
}
void Lighting::Add(ShadowCaster& caster) {
    AddOnce(_casters, caster);
}
void Lighting::Remove(ShadowCaster& caster) {
    std::erase(_casters, &caster);
}
void Lighting::Add(Unlit& unlit) {
    AddOnce(_unlit, unlit);
}
void Lighting::Remove(Unlit& unlit) {
    std::erase(_unlit, &unlit);
}

// Erasing first moves a global light that is added again to the back, where Global() looks: after
// adding A, B and A again, A rules and B is next in line. The flag keeps the drawer from being
// registered twice.
void Lighting::Add(GlobalLight& global) {
    std::erase(_globals, &global);
    _globals.push_back(&global);
    if (!_registered) Renderer::Current().AddDrawer(*this, DrawSpace::World);
    _registered = true;
}

// Removing the ruling light hands the rule to the one added before it. The drawer is withdrawn
// only when none is left.
void Lighting::Remove(GlobalLight& global) {
    std::erase(_globals, &global);
    if (_globals.empty() && _registered) {
        Renderer::Current().RemoveDrawer(*this);
        _registered = false;
    }
}

int Lighting::DrawLayer() const {
    const GlobalLight* global = Global();
    return global ? global->GetObject().Layer() : 0;
}

void Lighting::Draw(DrawList& list) {
    const GlobalLight* global = Global();
    const View& view = list.GetView();
    // Overlay cameras draw on top of a picture that is already lit.
    if (!global || !view.camera || view.camera->Kind() != CameraKind::Base) return;
    // The composite multiplies only what is already in the picture, so whatever sorts after this
    // key stays unlit. With an empty LitLayers() the layer part also keeps its 32767.
    SortKey key{32767, 32767};
    if (!global->LitLayers().empty()) key.layer = Renderer::Current().SortingLayerValue(global->LitLayers());
    list.Custom(key, [this](Gpu& gpu) { Render(gpu); });
}

// Needs the target's framebuffer to be bound already, since the queries and the attachment act on
// whatever GL_FRAMEBUFFER is current; Render calls SetTarget just before.
void Lighting::EnsureStencil(RenderTarget& target) {
    // The render target remakes its framebuffer when resized or when the context is new; the stencil buffer is
    // attached again whenever it is missing.
    const uint32_t generation = gl::Generation();
    const glm::ivec2 size(target.Width(), target.Height());
    if (_stencilGeneration != generation || !_stencil) {
        // A name from an earlier generation is forgotten, not deleted, as it means nothing in the
        // new context. Zeroing the size forces the storage to be allocated below.
        _stencil = 0;
        glGenRenderbuffers(1, &_stencil);
        _stencilGeneration = generation;
        _stencilSize = {0, 0};
    }
    if (_stencilSize != size) {
        glBindRenderbuffer(GL_RENDERBUFFER, _stencil);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
        _stencilSize = size;
    }
    GLint type = GL_NONE, name = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE,
                                          &type);
    // The name is asked for only when a renderbuffer is attached; otherwise it stays 0 and the
    // test below attaches ours.
    if (type == GL_RENDERBUFFER)
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT,
                                              GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &name);
    if (type != GL_RENDERBUFFER || static_cast<unsigned>(name) != _stencil) {
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _stencil);
        // An incomplete framebuffer is only logged; the pass carries on.
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::Error("The light map's stencil buffer cannot be attached");
    }
}

void Lighting::Render(Gpu& gpu) {
    const GlobalLight* global = Global();
    // The callback carries no global light, so it is looked up again here; with none, the picture
    // is left as it is.
    if (!global) return;
    const View& view = gpu.GetView();
    // Made on the first pass and then kept. Lights and unlit renderers are additive, so their
    // order in the map does not matter.
    if (!_lightMaterial) {
        _lightMaterial = Material::Create("light_point");
        _lightMaterial->SetBlend(BlendMode::Additive);
        _shadowMaterial = Material::Create("sprite");
        _shadowMaterial->SetBlend(BlendMode::Opaque);
        _unlitMaterial = Material::Create("light_unlit");
        _unlitMaterial->SetBlend(BlendMode::Additive);
        _compositeMaterial = Material::Create("light_composite");
        _compositeMaterial->SetBlend(BlendMode::Multiply);
    }
    const glm::ivec2 picture = gpu.TargetSize();
    const float scale = std::clamp(global->Resolution(), 0.05f, 1.0f);
    // Rounding up and the minimum of 1 keep the map from having an empty side: a 1921 x 1081
    // picture at 0.5 gets a 961 x 541 map.
    const glm::ivec2 size = glm::max(glm::ivec2(1), glm::ivec2(glm::ceil(glm::vec2(picture) * scale)));
    if (!_map) _map = std::make_unique<RenderTarget>(size.x, size.y);
    _map->Resize(size.x, size.y);
    gpu.SetTarget(_map.get());
    EnsureStencil(*_map);

    const Color ambient = global->GetColor();
    const float level = std::max(0.0f, global->Intensity());
    gpu.Clear({ambient.r * level, ambient.g * level, ambient.b * level, 1.0f});

    // Edges are gathered once per pass and reused for each light. Casters adding 4, 0 and 6
    // segments give the ends 4, 4, 10: one that adds nothing still records an end, which keeps
    // _casterEnds in step with _casters.
    _segments.clear();
    _casterEnds.clear();
    for (ShadowCaster* caster : _casters) {
        caster->AppendSegments(_segments);
        _casterEnds.push_back(_segments.size());
    }
    _stats = {};
    // The stencil mask limits glClear too, so it has to be open before the clears below.
    glStencilMask(0xff);
    glClearStencil(0);
    const Rect& seen = view.worldRect;
    for (const Light* light : _lights) {
        const float radius = light->OuterRadius();
        const Color color = light->GetColor();
        const float intensity = light->Intensity() * color.a;  // the colour's alpha fades the light as well
        // Skips lights that would add nothing, including those faded out by alpha.
        if (radius <= 0.0f || intensity <= 0.0f) continue;
        const glm::vec2 at(light->GetObject().WorldPosition());
        const glm::vec2 lo = at - radius, hi = at + radius;
        if (!seen.Overlaps({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y})) continue;
        ++_stats.lights;
        const glm::ivec4 box = PixelBox(view.viewProjection, lo, hi, size);
        if (box.z <= 0 || box.w <= 0) continue;
        // The scissor box confines the stencil clear, the shadow triangles and the light's quad
        // alike, so stencil marks outside it need no clearing for this light.
        glEnable(GL_SCISSOR_TEST);
        glScissor(box.x, box.y, box.z, box.w);

        bool shadowed = false;
        if (light->CastsShadows()) {
            _vertices.clear();
            _indices.clear();
            // `first` is advanced in the loop header, so the `continue` below still moves on to
            // the next caster's range.
            for (size_t c = 0, first = 0; c < _casters.size(); first = _casterEnds[c++]) {
                if (_casters[c]->Contains(at)) continue;
                for (size_t i = first; i < _casterEnds[c]; ++i) {
                    const ShadowSegment& s = _segments[i];
                    // The sign tells the light's side. For the bottom edge of a box, a = (0,0) and
                    // b = (2,0), a light at (1,-3) gives 6 and is skipped, while one at (1,5)
                    // gives -10 and casts. A light exactly in line with the edge gives 0 and casts
                    // nothing.
                    const glm::vec2 d = s.b - s.a;
                    // Edges facing the light let it onto the wall's top; only those facing away cast.
                    if (d.y * (at.x - s.a.x) - d.x * (at.y - s.a.y) >= 0.0f) continue;
                    if (DistanceToSegment(at, s.a, s.b) > radius) continue;
                    ExtrudeSegment(s, at, radius, _vertices, _indices);
                    ++_stats.shadowSegments;
                }
            }
            if (!_indices.empty()) {
                shadowed = true;
                // Wipes the marks of the light before, whose shadows must not darken this one.
                glClear(GL_STENCIL_BUFFER_BIT);
                glEnable(GL_STENCIL_TEST);
                // With colour writes off the triangles leave only a 1 in the stencil. Overlapping
                // shadows write the same 1, so their overlap and order make no difference.
                glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
                glStencilFunc(GL_ALWAYS, 1, 0xff);
                glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
                gpu.Draw(*_shadowMaterial, nullptr, view.viewProjection, _vertices.data(),
                         static_cast<int>(_vertices.size()), _indices.data(), static_cast<int>(_indices.size()));
                glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
                // From here drawing passes only where no shadow was marked, and the marks
                // themselves are kept.
                glStencilFunc(GL_EQUAL, 0, 0xff);
                glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            }
        }

        glm::vec4 cone(light->Direction(), -2.0f, -1.5f);  // a point light: every direction at full strength
        if (light->Shape() == LightShape::Cone && light->OuterAngle() < 360.0f) {
            // Half angles as cosines: an outer angle of 90 gives 0.707 and an inner angle of 60
            // gives 0.866. The larger cosine is the narrower angle, so w is held just above z even
            // when the inner angle is set as wide as the outer.
            cone.z = std::cos(glm::radians(light->OuterAngle() * 0.5f));
            cone.w = std::max(std::cos(glm::radians(light->InnerAngle() * 0.5f)), cone.z + 1e-4f);
        }
        _lightMaterial->SetVector("_LightPos", glm::vec4(at, 0.0f, 0.0f));
        _lightMaterial->SetVector("_LightColor", glm::vec4(color.r, color.g, color.b, 1.0f) * intensity);
        _lightMaterial->SetVector("_LightShape",
                                  glm::vec4(light->InnerRadius(), radius, std::max(0.0f, light->Falloff()), 0.0f));
        _lightMaterial->SetVector("_Cone", cone);
        const uint32_t white = 0xffffffffu;
        const Vertex quad[4] = {{{lo.x, lo.y, 0.0f}, {0, 0}, white},
                                {{hi.x, lo.y, 0.0f}, {1, 0}, white},
                                {{hi.x, hi.y, 0.0f}, {1, 1}, white},
                                {{lo.x, hi.y, 0.0f}, {0, 1}, white}};
        const uint32_t quadIndices[6] = {0, 1, 2, 0, 2, 3};
        gpu.Draw(*_lightMaterial, nullptr, view.viewProjection, quad, 4, quadIndices, 6);
        // Left on, the test would mask the next light or the unlit renderers with this light's
        // shadows.
        if (shadowed) glDisable(GL_STENCIL_TEST);
    }
    // The unlit renderers and the composite cover more than the last light's box.
    glDisable(GL_SCISSOR_TEST);
    DrawUnlit(gpu, view);

    // The map over the picture: what was drawn so far, times the light, never below the floor.
    gpu.SetTarget(nullptr);
    _compositeMaterial->SetColor("_Floor", global->Floor());
    const uint32_t white = 0xffffffffu;
    // Already in clip space, hence the identity matrix: -1 to 1 covers the whole target.
    const Vertex screen[4] = {{{-1, -1, 0}, {0, 0}, white},
                              {{1, -1, 0}, {1, 0}, white},
                              {{1, 1, 0}, {1, 1}, white},
                              {{-1, 1, 0}, {0, 1}, white}};
    const uint32_t screenIndices[6] = {0, 1, 2, 0, 2, 3};
    gpu.Draw(*_compositeMaterial, _map->ColorTexture().get(), glm::mat4(1.0f), screen, 4, screenIndices, 6);
}

// Records the unlit objects' renderers into a private list, then replays the geometry into the map
// with the additive unlit material instead of the renderers' own. Expects the map to be the
// current target.
void Lighting::DrawUnlit(Gpu& gpu, const View& view) {
    if (_unlit.empty()) return;
    if (!_unlitList) _unlitList = std::make_unique<DrawList>();
    DrawList& list = *_unlitList;
    list.Reset(view);
    for (const Unlit* unlit : _unlit) {
        const Object& object = unlit->GetObject();
        // The mask keeps the shift within 0 to 31. An object on layer 3 is drawn only if bit 3 of
        // the camera's culling mask is set.
        if (!((view.cullingMask >> (object.Layer() & 31)) & 1u)) continue;
        // Walked in place rather than collected: drawing adds and removes no components.
        for (size_t i = 0; i < object.ComponentCount(); ++i) {
            auto* renderer = dynamic_cast<RendererComponent*>(&object.ComponentAt(i));
            if (renderer && !renderer->IsDestroying() && renderer->IsActiveAndEnabled()) renderer->Draw(list);
        }
    }
    for (const DrawList::Item& item : list._items) {
        // Custom items are callbacks without geometry to replay, and empty items have nothing to
        // draw.
        if (item.custom >= 0 || !item.indexCount) continue;
        // All the list's vertices go with each item, because an item selects only a range of
        // indices and those count from the start of the list.
        gpu.Draw(*_unlitMaterial, item.texture, view.viewProjection, list.Vertices(),
                 static_cast<int>(list.VertexCount()), list.Indices() + item.firstIndex,
                 static_cast<int>(item.indexCount));
    }
}

}  // namespace engine
