/*
 * Keeps a list of coloured world-space segments for each run and draws them as thin quads.
 * DebugLines::Draw stamps a line with its expiry time and frame and hands it to the run's
 * LineDrawer, which joins the renderer when the first line arrives. Adding, drawing and Pending
 * all drop expired lines first.
 */
#include "foundation/util/debug_lines.h"

#include "engine/core/per_run.h"
#include "engine/core/run.h"
#include "engine/gfx/draw_list.h"
#include "engine/gfx/renderer.h"
#include "engine/time/clock.h"

namespace game {
namespace {

constexpr float kWidthPixels = 2.0f;

// The frame test keeps a line without a duration alive: its `until` equals the time it was added,
// so the time test alone would drop it at once.
bool Alive(const DebugLines::Line& line, double now, int64_t frame) {
    return line.frame == frame || now < line.until;
}

class LineDrawer final : public engine::Drawer {
public:
    ~LineDrawer() override {
        // The renderer is asked for only while a run is current, since the drawer may be destroyed
        // when there is none.
        if (_added && engine::Run::TryCurrent()) engine::Renderer::Current().RemoveDrawer(*this);
    }
    void Add(DebugLines::Line line) {
        if (!_added) {
            engine::Renderer::Current().AddDrawer(*this, engine::DrawSpace::World);
            _added = true;
        }
        Drop();
        lines.push_back(line);
    }
    void Drop() {
        const double now = engine::Run::Current().GetClock().RealTime();
        const int64_t frame = engine::Time::Frame();
        std::erase_if(lines, [&](const DebugLines::Line& line) { return !Alive(line, now, frame); });
    }
    void Draw(engine::DrawList& list) override {
        Drop();
        const engine::View& view = list.GetView();
        // Converts pixels to world units: at 100 pixels per unit each side gets 0.5 * 2 / 100 =
        // 0.01 units. A scale of zero or less falls back to 1, which avoids dividing by zero.
        const float halfWidth = 0.5f * kWidthPixels / (view.pixelsPerUnit > 0.0f ? view.pixelsPerUnit : 1.0f);
        const engine::SortKey key{32767, 32767};  // over everything the camera draws
        for (const DebugLines::Line& line : lines) {
            const glm::vec2 along = glm::vec2(line.to - line.from);
            const float length = glm::length(along);
            // Must come before the division by `length` below.
            if (length <= 1e-6f) continue;
            // The direction turned by 90 degrees and scaled to the half width: (3, 4) with length
            // 5 gives (-0.8, 0.6) times it. Its z is 0, so the corners keep the depth of their end
            // point.
            const glm::vec3 side(glm::vec2(-along.y, along.x) * (halfWidth / length), 0.0f);
            const glm::vec3 corners[4] = {line.from - side, line.to - side, line.to + side, line.from + side};
            list.Quad(corners, {0, 0, 1, 1}, line.color, nullptr, nullptr, key);
        }
    }
    std::vector<DebugLines::Line> lines;

private:
    bool _added = false;
};

}  // namespace

void DebugLines::Draw(glm::vec3 from, glm::vec3 to, engine::Color color, float seconds) {
    const double now = engine::Run::Current().GetClock().RealTime();
    engine::PerRun<LineDrawer>().Add({from, to, color, seconds > 0.0f ? now + seconds : now, engine::Time::Frame()});
}

std::vector<DebugLines::Line> DebugLines::Pending() {
    // Held by reference so that Drop prunes the run's own list; the caller gets a copy.
    LineDrawer& drawer = engine::PerRun<LineDrawer>();
    drawer.Drop();
    return drawer.lines;
}

}  // namespace game
