#include "stage/sdf/animated_grid_sweep.h"

#include "engine/gfx/texture.h"
#include "engine/task/waits.h"
#include "stage/sdf/signed_distance_field.h"
#include "stage/sdf/signed_distance_field_generator.h"

namespace game {

void AnimatedGridSweep::Run(std::shared_ptr<SignedDistanceFieldGenerator> sweepOf, SignedDistanceField& shownOn) {
    generator = std::move(sweepOf);
    target = engine::Handle<SignedDistanceField>(shownOn);
    const int width = generator->Width(), height = generator->Height();
    tex = std::make_shared<engine::Texture>(width, height, engine::TextureFormat::RgbaFloat);
    const size_t count = generator->Pixels().size();
    outside_grid.assign(count, 0.0f);
    inside_grid.assign(count, 0.0f);
    col_buff.assign(count, engine::Color::Clear());
    shownOn.SetTexture(tex);
    _routine = engine::StartRoutine(shownOn, SweepRoutine());
}

void AnimatedGridSweep::ReadGrid() {
    generator->BuildSweepGrids(outside_grid, inside_grid);
}

void AnimatedGridSweep::WriteTexture() {
    const int width = generator->Width();
    for (size_t i = 0; i < col_buff.size(); ++i)
        col_buff[i] = {outside_grid[i] - inside_grid[i], 0.0f, 0.0f, 0.0f};
    if (x >= 0 && y >= 0 && x < width && y < generator->Height())
        col_buff[static_cast<size_t>(x + y * width)] = engine::Color::Clear();
    std::vector<float>& pixels = tex->MutableFloatPixels();
    for (size_t i = 0; i < col_buff.size(); ++i) {
        pixels[i * 4] = col_buff[i].r;
        pixels[i * 4 + 1] = col_buff[i].g;
        pixels[i * 4 + 2] = col_buff[i].b;
        pixels[i * 4 + 3] = col_buff[i].a;
    }
    tex->Apply();
}

bool AnimatedGridSweep::NextStep() {
    if (++step < kStepsPerFrame) return false;
    step = 0;
    return true;
}

engine::Task<> AnimatedGridSweep::SweepRoutine() {
    ReadGrid();
    WriteTexture();
    co_await engine::Delay(0.5);
    generator->ClearAndMarkNoneEdgePixels();
    ReadGrid();
    WriteTexture();
    co_await engine::Delay(0.5);
    co_await SweepGridRoutine(&outside_grid);
    co_await SweepGridRoutine(&inside_grid);
    std::vector<SignedDistanceFieldGenerator::Pixel>& pixels = generator->m_pixels;
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i].distance = outside_grid[i] - inside_grid[i];
    x = y = -1;
    WriteTexture();
}

engine::Task<> AnimatedGridSweep::SweepGridRoutine(std::vector<float>* grid) {
    const int width = generator->Width(), height = generator->Height();
    // The visiting order and comparisons of SweepGrid, with a frame's pause every 500 cell visits.
    for (y = 0; y < height; ++y) {
        for (x = 0; x < width; ++x) {
            generator->Compare(*grid, x, y, -1, 0);
            generator->Compare(*grid, x, y, 0, -1);
            generator->Compare(*grid, x, y, -1, -1);
            generator->Compare(*grid, x, y, 1, -1);
            if (NextStep()) {
                WriteTexture();
                co_await engine::NextFrame();
            }
        }
        for (x = width - 1; x >= 0; --x) {
            generator->Compare(*grid, x, y, 1, 0);
            if (NextStep()) {
                WriteTexture();
                co_await engine::NextFrame();
            }
        }
    }
    for (y = height - 1; y >= 0; --y) {
        for (x = width - 1; x >= 0; --x) {
            generator->Compare(*grid, x, y, 1, 0);
            generator->Compare(*grid, x, y, 0, 1);
            generator->Compare(*grid, x, y, -1, 1);
            generator->Compare(*grid, x, y, 1, 1);
            if (NextStep()) {
                WriteTexture();
                co_await engine::NextFrame();
            }
        }
        for (x = 0; x < width; ++x) {
            generator->Compare(*grid, x, y, -1, 0);
            if (NextStep()) {
                WriteTexture();
                co_await engine::NextFrame();
            }
        }
    }
}

}  // namespace game
