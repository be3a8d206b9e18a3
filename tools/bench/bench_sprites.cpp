// bench sprites N: N blended 16 x 16 sprite objects moving every frame in a 540 x 960 window without vsync, drawn
// by the engine and then by a bare hand-written GL loop of the same quads, each timed per frame.
#include "bench_sprites.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/window/window.h"

namespace {

// Frame numbers carry on from the warm-up: it uses 0 to 29, and round r starts at 30 + 20r, so the
// last of the 11 rounds covers 230 to 249.
constexpr int kWarmup = 30;
// An odd count gives Median a true middle: with 11 rounds it picks sorted index 5, with five
// rounds on either side.
constexpr int kRounds = 11;
constexpr int kFramesPerRound = 20;
constexpr float kHalfHeight = 4.8f;  // 100 pixels a unit on a 960-pixel-high screen: a 16-pixel sprite is 0.16 units

// The same motion for both loops: a slow drift on a circle per sprite.
glm::vec2 PlaceOf(int i, int frame) {
    // The place depends on nothing but the index and the frame number, so two loops given the same
    // `first` move their sprites identically.
    const float angle = static_cast<float>(i) * 0.37f + static_cast<float>(frame) * 0.02f;
    // Spread runs from 0 to 96/97, which keeps x within about 2.38 and y within about 4.36. With
    // the 0.08 half size added, each quad stays inside the 2.7 x 4.8 half extents of a 540 x 960
    // view.
    const float spread = static_cast<float>(i % 97) / 97.0f;
    return {std::cos(angle) * (0.4f + 2.0f * spread), std::sin(angle * 1.3f) * (0.6f + 3.8f * spread)};
}

double Seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// CPU time of the calling (main) thread. The rasteriser's threads do the same work for both loops; what differs is
// the main thread's, so this shows the engine's own cost without the noise of a busy machine's rasterising.
double ThreadSeconds() {
    // This clock counts the calling thread alone, so both ends of a measurement must be read on
    // the same thread.
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Milliseconds a frame over a round: on the clock, and of main-thread CPU.
struct RoundTime {
    double ms;
    double cpuMs;
};

// Holds a reference to the run and raw pointers to objects of its world, so it must not outlive
// that run.
struct EngineScene {
    engine::Run& run;
    std::vector<engine::Object*> objects;
};

EngineScene MakeEngineScene(engine::Run& run, int n) {
    engine::World& world = run.GetWorld();
    auto& camera = world.CreateObject("camera").AddComponent<engine::Camera>();
    camera.SetOrthographicSize(kHalfHeight);
    // One texture and one sprite are shared by all n objects; what differs between them is their
    // position.
    auto texture = std::make_shared<engine::Texture>(16, 16, engine::Color(1.0f, 0.8f, 0.3f, 1.0f));
    auto sprite = engine::Sprite::FromTexture(texture);
    std::vector<engine::Object*> objects;
    objects.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        engine::Object& object = world.CreateObject("sprite");
        auto& renderer = object.AddComponent<engine::SpriteRenderer>();
        renderer.SetSprite(sprite);
        renderer.SetColor({1, 1, 1, 0.7f});
        objects.push_back(&object);
    }
    return {run, std::move(objects)};
}

// `frames` frames from `first`.
RoundTime EngineFrames(EngineScene& scene, int first, int frames) {
    const double start = Seconds(), cpuStart = ThreadSeconds();
    const int n = static_cast<int>(scene.objects.size());
    for (int frame = first; frame < first + frames; ++frame) {
        // Moving the objects is inside the timed span, just as BareFrames times its own vertex
        // filling.
        for (int i = 0; i < n; ++i)
            scene.objects[static_cast<size_t>(i)]->SetLocalPosition({PlaceOf(i, frame), 0.0f});
        scene.run.Frame(1.0 / 60.0);
        // Waits for the GL work to complete, so a round can't leave drawing behind to be charged
        // to the other loop's round.
        glFinish();
    }
    return {(Seconds() - start) * 1000.0 / frames, (ThreadSeconds() - cpuStart) * 1000.0 / frames};
}

// The layout is fixed by the attribute offsets in MakeBareScene: position at byte 0, uv at 12,
// colour at 20, 24 bytes in all. Reordering or adding fields means changing those offsets too.
struct BareVertex {
    float x, y, z, u, v;
    uint32_t color;
};

struct BareScene {
    engine::Window& window;
    int n;
    unsigned program, vao, buffers[2], texture;
    std::vector<BareVertex> vertices;
};

// Needs a current GL context, so the window has to be open first. Everything that stays the same
// between frames is built here: program, texture, indices and the vertex array's size.
BareScene MakeBareScene(engine::Window& window, int n) {
    const char* vs =
        "#version 300 es\nin vec3 a_position; in vec2 a_uv; in vec4 a_color; uniform mat4 u_vp;"
        "out vec2 v_uv; out vec4 v_color;"
        "void main() { v_uv = a_uv; v_color = a_color; gl_Position = u_vp * vec4(a_position, 1.0); }";
    const char* fs =
        "#version 300 es\nprecision mediump float; uniform sampler2D u_tex; in vec2 v_uv; in vec4 v_color;"
        "out vec4 o; void main() { o = texture(u_tex, v_uv) * v_color; }";
    auto compile = [](GLenum kind, const char* text) {
        const unsigned s = glCreateShader(kind);
        glShaderSource(s, 1, &text, nullptr);
        glCompileShader(s);
        return s;
    };
    const unsigned program = glCreateProgram();
    glAttachShader(program, compile(GL_VERTEX_SHADER, vs));
    glAttachShader(program, compile(GL_FRAGMENT_SHADER, fs));
    // Attribute locations take effect at link time, so these come before glLinkProgram; they must
    // match the 0, 1 and 2 used for the vertex pointers below.
    glBindAttribLocation(program, 0, "a_position");
    glBindAttribLocation(program, 1, "a_uv");
    glBindAttribLocation(program, 2, "a_color");
    glLinkProgram(program);
    BareScene scene{window, n, program, 0, {0, 0}, 0, {}};
    unsigned& vao = scene.vao;
    unsigned* buffers = scene.buffers;
    unsigned& texture = scene.texture;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    // The vertex array object records this binding, which is why it is bound first.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    // Each pointer call captures the buffer bound to GL_ARRAY_BUFFER at that moment, here
    // buffers[0].
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(BareVertex), nullptr);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(BareVertex), reinterpret_cast<void*>(12));
    // GL_TRUE maps each colour byte from 0..255 to 0..1 for the shader.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(BareVertex), reinterpret_cast<void*>(20));
    // On a little-endian machine the bytes are ff, cc, 4d, ff: the engine scene's (1.0, 0.8, 0.3,
    // 1.0).
    std::vector<uint32_t> pixels(16 * 16, 0xff4dccffu);
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The default minifying filter expects mipmaps; with the single level uploaded here the
    // texture would be incomplete without this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 16, 16, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    std::vector<uint32_t> indices;
    // Two triangles a quad, sharing the diagonal from corner 0 to corner 2: quad 1 gives 4, 5, 6
    // and 4, 6, 7.
    for (uint32_t i = 0; i < static_cast<uint32_t>(n); ++i)
        indices.insert(indices.end(), {i * 4, i * 4 + 1, i * 4 + 2, i * 4, i * 4 + 2, i * 4 + 3});
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4), indices.data(), GL_STATIC_DRAW);
    scene.vertices.resize(static_cast<size_t>(n) * 4);
    return scene;
}

// The same frames by hand: one buffer of quads, one draw call.
RoundTime BareFrames(BareScene& scene, int first, int frames) {
    const int n = scene.n;
    const glm::ivec2 size = scene.window.PixelSize();
    // For 540 x 960 pixels this is 4.8 * 540 / 960 = 2.7 units.
    const float halfWidth = kHalfHeight * static_cast<float>(size.x) / static_cast<float>(size.y);
    const float vp[16] = {1 / halfWidth, 0, 0, 0, 0, 1 / kHalfHeight, 0, 0, 0, 0, -0.0001f, 0, 0, 0, 0, 1};
    std::vector<BareVertex>& vertices = scene.vertices;
    // The top byte is alpha: 0xb3 is 179, and 179 / 255 is about 0.7, the alpha of the engine's
    // sprites.
    const uint32_t tint = 0xb3ffffffu;
    const double start = Seconds(), cpuStart = ThreadSeconds();
    // The engine's frames in between leave their own state: set everything each frame, as a real loop would.
    for (int frame = first; frame < first + frames; ++frame) {
        glUseProgram(scene.program);
        glUniformMatrix4fv(glGetUniformLocation(scene.program, "u_vp"), 1, GL_FALSE, vp);
        glUniform1i(glGetUniformLocation(scene.program, "u_tex"), 0);
        glEnable(GL_BLEND);
        // Alpha has its own source factor of one, so an opaque target stays opaque: 0.7 + 1.0 * (1
        // - 0.7) = 1.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Comes before the element buffer binding, which would otherwise be written into whichever
        // vertex array was left bound.
        glBindVertexArray(scene.vao);
        glBindBuffer(GL_ARRAY_BUFFER, scene.buffers[0]);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, scene.buffers[1]);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, scene.texture);
        for (int i = 0; i < n; ++i) {
            const glm::vec2 p = PlaceOf(i, frame);
            BareVertex* q = &vertices[static_cast<size_t>(i) * 4];
            // Corners go counter-clockwise from the lower left, the order the index pattern relies
            // on.
            q[0] = {p.x - 0.08f, p.y - 0.08f, 0, 0, 0, tint};
            q[1] = {p.x + 0.08f, p.y - 0.08f, 0, 1, 0, tint};
            q[2] = {p.x + 0.08f, p.y + 0.08f, 0, 1, 1, tint};
            q[3] = {p.x - 0.08f, p.y + 0.08f, 0, 0, 1, tint};
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, size.x, size.y);
        glClearColor(0.08f, 0.06f, 0.16f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // Respecifying the whole store each frame lets the driver hand out fresh memory instead of
        // waiting for draws still reading the old one.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(BareVertex)), vertices.data(),
                     GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, n * 6, GL_UNSIGNED_INT, nullptr);
        scene.window.Present();
        glFinish();
    }
    return {(Seconds() - start) * 1000.0 / frames, (ThreadSeconds() - cpuStart) * 1000.0 / frames};
}

// Takes a copy, so the caller's order survives the sort. The list must not be empty; an even count
// would give the upper of the two middle values.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int BenchSprites(int argc, char** argv) {
    // The count is checked before argv[0] is read. atoi gives 0 for text that isn't a number, so
    // that is refused along with zero and negatives.
    if (argc < 1 || std::atoi(argv[0]) <= 0) {
        std::fprintf(stderr, "usage: bench sprites N\n");
        return 2;
    }
    const int n = std::atoi(argv[0]);
    // Declared outside the block because the final line is printed after the window and the run
    // are gone.
    double engineMs = 0.0, bareMs = 0.0;
    {
        engine::Run run;
        std::string error;
        engine::WindowOptions options;
        options.title = "bench sprites";
        options.vsync = false;
        options.resizable = false;
        auto window = engine::Window::Open(options, error);
        if (!window) {
            std::fprintf(stderr, "bench: %s\n", error.c_str());
            return 1;
        }
        EngineScene engineScene = MakeEngineScene(run, n);
        BareScene bareScene = MakeBareScene(*window, n);
        // Warm both up, then alternate short rounds so that a busy machine or a warming software rasteriser
        // weighs on both alike; each side's median round is its time.
        EngineFrames(engineScene, 0, kWarmup);
        BareFrames(bareScene, 0, kWarmup);
        std::vector<double> engineRounds, bareRounds, engineCpu, bareCpu, ratios;
        for (int round = 0; round < kRounds; ++round) {
            // Both loops get the same starting frame, so they draw the same positions within a
            // round.
            const int first = kWarmup + round * kFramesPerRound;
            const RoundTime engineRound = EngineFrames(engineScene, first, kFramesPerRound);
            const RoundTime bareRound = BareFrames(bareScene, first, kFramesPerRound);
            engineRounds.push_back(engineRound.ms);
            bareRounds.push_back(bareRound.ms);
            engineCpu.push_back(engineRound.cpuMs);
            bareCpu.push_back(bareRound.cpuMs);
            // Dividing within a round compares two spans next to each other in time, so a slow
            // spell tends to cancel out.
            ratios.push_back(engineRound.ms / bareRound.ms);
        }
        engineMs = Median(engineRounds);
        bareMs = Median(bareRounds);
        std::sort(ratios.begin(), ratios.end());
        // The details go to stderr, leaving stdout with the single result line.
        std::fprintf(stderr, "engine/bare by round: %.2fx to %.2fx, median %.2fx\n", ratios.front(), ratios.back(),
                     Median(ratios));
        std::fprintf(stderr, "main thread CPU: engine %.2f ms/frame, bare GL %.2f ms/frame\n", Median(engineCpu),
                     Median(bareCpu));
        const engine::FrameStats stats = engine::Renderer::Current().LastFrame();
        std::fprintf(stderr, "engine: %d draw calls, %d quads in the last frame\n", stats.drawCalls, stats.quads);
    }
    // This ratio divides the two medians, so it can differ from the median ratio above: engine
    // rounds 2, 4, 6 against bare 2, 4, 3 give 4 / 3 = 1.33 here, but a median ratio of 1.
    std::printf("sprites N=%d %.2f ms/frame  bare GL %.2f ms/frame  (%.2fx)\n", n, engineMs, bareMs, engineMs / bareMs);
    return 0;
}
