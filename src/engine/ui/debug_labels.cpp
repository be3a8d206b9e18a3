/*
 * Queues text labels and draws them in screen space during the frame that asked for them.
 * DebugLabels::Draw stamps each label with the current frame number and hands it to the run's
 * LabelDrawer, which joins the renderer on its first label. Drawing does not empty the list: a
 * label goes once the frame number has moved on, so adding, drawing and counting each drop stale
 * labels first.
 */
#include "engine/ui/debug_labels.h"

#include <string>
#include <vector>

#include "engine/core/per_run.h"
#include "engine/core/run.h"
#include "engine/gfx/renderer.h"
#include "engine/time/clock.h"
#include "engine/ui/text/font.h"

namespace engine {
namespace {

class LabelDrawer final : public Drawer {
public:
    struct Label {
        glm::vec2 at;
        std::string text;
        Color color;
        int pixels;
        int64_t frame;
    };
    ~LabelDrawer() override {
        // The renderer is looked up only while a run is current, since the drawer may be destroyed
        // when none is.
        if (_added && Run::TryCurrent()) Renderer::Current().RemoveDrawer(*this);
    }
    void Add(Label label) {
        if (!_added) {
            Renderer::Current().AddDrawer(*this, DrawSpace::Screen);
            _added = true;
        }
        Drop();
        labels.push_back(std::move(label));
    }
    // Labels of earlier frames are gone, drawn or not (headless runs draw nothing).
    void Drop() {
        const int64_t frame = Time::Frame();
        std::erase_if(labels, [frame](const Label& label) { return label.frame != frame; });
    }
    void Draw(DrawList& list) override {
        Drop();
        if (labels.empty()) return;
        if (!_font) _font = Font::Load(Font::kDefault);
        const SortKey key{32767, 32767};  // over every canvas
        for (const Label& label : labels) {
            FontFace* face = _font->Face(label.pixels);
            // The outline grows with the text but stays at least one pixel: size 40 gives 4, size
            // 12 gives 1.
            FontFace* outline = _font->Face(label.pixels, std::max(1, label.pixels / 10));
            if (!face || !outline) return;
            // The outline is submitted first and the face second. Both passes take kerning,
            // advance and line height from face, so their glyphs line up.
            for (int pass = 0; pass < 2; ++pass) {
                FontFace& pictures = pass == 0 ? *outline : *face;
                const Color color = pass == 0 ? Color::Black().WithAlpha(label.color.a) : label.color;
                glm::vec2 pen = glm::round(label.at);
                char32_t previous = 0;
                for (char32_t c : DecodeUtf8(label.text)) {
                    if (c == U'\n') {
                        pen = {glm::round(label.at.x), pen.y + face->LineHeight()};
                        previous = 0;
                        continue;
                    }
                    pen.x += face->Kerning(previous, c);
                    previous = c;
                    const Glyph& glyph = pictures.Get(c);
                    // A glyph without a page adds no quad, but the pen still advances past it.
                    if (glyph.page) {
                        const glm::vec2 min = pen + glyph.offset, max = min + glyph.size;
                        // Screen pixels grow downwards: the quad's lower corners have the larger y.
                        const glm::vec3 corners[4] = {
                            {min.x, max.y, 0}, {max.x, max.y, 0}, {max.x, min.y, 0}, {min.x, min.y, 0}};
                        list.Quad(corners, glyph.uv, color, glyph.page, nullptr, key);
                    }
                    pen.x += face->Advance(c);
                }
            }
        }
    }
    std::vector<Label> labels;

private:
    bool _added = false;
    std::shared_ptr<Font> _font;
};

}  // namespace

void DebugLabels::Draw(glm::vec2 pixel, std::string_view text, Color color, float pixelSize) {
    // The text is copied, so the caller's view may end after this call. The size is truncated and
    // held at 1 or more: 15.9 becomes 15, 0.4 becomes 1.
    PerRun<LabelDrawer>().Add(
        {pixel, std::string(text), color, std::max(1, static_cast<int>(pixelSize)), Time::Frame()});
}

int DebugLabels::Pending() {
    LabelDrawer& drawer = PerRun<LabelDrawer>();
    drawer.Drop();
    return static_cast<int>(drawer.labels.size());
}

}  // namespace engine
