/*
 * Plays a distance field computation slowly enough to watch. Run sets up the buffers and starts a
 * coroutine, which fills two grids from the generator, sweeps them in place one after the other
 * and redraws a float texture on the way. At the end the result goes back into the generator's
 * pixels. The cursor `_x`, `_y` is a member, so drawing can mark the cell being worked on.
 */
#include "stage/sdf/animated_grid_sweep.h"

#include "engine/gfx/texture.h"
#include "engine/task/waits.h"
#include "stage/sdf/signed_distance_field.h"
#include "stage/sdf/signed_distance_field_generator.h"

namespace game {

void AnimatedGridSweep::Run(std::shared_ptr<SignedDistanceFieldGenerator> sweepOf, SignedDistanceField& shownOn) {
    _generator = std::move(sweepOf);
    _target = engine::Handle<SignedDistanceField>(shownOn);
    const int width = _generator->Width(), height = _generator->Height();
    _tex = std::make_shared<engine::Texture>(width, height, engine::TextureFormat::RgbaFloat);
    const size_t count = _generator->Pixels().size();
    // The buffers must have their full size before the routine starts, since it writes to them by
    // index without growing them.
    _outsideGrid.assign(count, 0.0f);
    _insideGrid.assign(count, 0.0f);
    _colBuff.assign(count, engine::Color::Clear());
    shownOn.SetTexture(_tex);
    _routine = engine::StartRoutine(shownOn, SweepRoutine());
}

void AnimatedGridSweep::ReadGrid() {
    _generator->BuildSweepGrids(_outsideGrid, _insideGrid);
}

void AnimatedGridSweep::WriteTexture() {
    const int width = _generator->Width();
    for (size_t i = 0; i < _colBuff.size(); ++i)
        _colBuff[i] = {_outsideGrid[i] - _insideGrid[i], 0.0f, 0.0f, 0.0f};
    // Blanks the cell under the cursor. Coordinates outside the grid, such as the -1 set after the
    // sweeps, mark nothing.
    if (_x >= 0 && _y >= 0 && _x < width && _y < _generator->Height())
        _colBuff[CellIndex(_x, _y, width)] = engine::Color::Clear();
    std::vector<float>& pixels = _tex->MutableFloatPixels();
    for (size_t i = 0; i < _colBuff.size(); ++i) {
        // Four floats per cell: cell 5 fills entries 20 to 23.
        pixels[i * 4] = _colBuff[i].r;
        pixels[i * 4 + 1] = _colBuff[i].g;
        pixels[i * 4 + 2] = _colBuff[i].b;
        pixels[i * 4 + 3] = _colBuff[i].a;
    }
    _tex->Apply();
}

bool AnimatedGridSweep::NextStep() {
    // Counts cell visits, not comparisons, and the count carries over between rows and grids.
    if (++_step < kStepsPerFrame) return false;
    _step = 0;
    return true;
}

engine::Task<> AnimatedGridSweep::SweepRoutine() {
    ReadGrid();
    WriteTexture();
    co_await engine::Delay(0.5);
    _generator->ClearAndMarkNoneEdgePixels();
    // The grids are copies, so they must be read again after the generator has changed its pixels.
    ReadGrid();
    WriteTexture();
    co_await engine::Delay(0.5);
    co_await SweepGridRoutine(&_outsideGrid);
    co_await SweepGridRoutine(&_insideGrid);
    std::vector<SignedDistanceFieldGenerator::Pixel>& pixels = _generator->_pixels;
    // Outside 3 and inside 0 store 3; outside 0 and inside 2 store -2, so the sign tells the side.
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i].distance = _outsideGrid[i] - _insideGrid[i];
    _x = _y = -1;
    WriteTexture();
}

engine::Task<> AnimatedGridSweep::SweepGridRoutine(std::vector<float>* grid) {
    const int width = _generator->Width(), height = _generator->Height();
    // The visiting order and comparisons of SweepGrid, with a frame's pause every 500 cell visits.
    for (_y = 0; _y < height; ++_y) {
        // Compares with the left cell and the three cells of the row before, already visited in
        // this pass. At the borders these offsets point outside the grid, which Compare has to
        // cope with.
        for (_x = 0; _x < width; ++_x) {
            _generator->Compare(*grid, _x, _y, -1, 0);
            _generator->Compare(*grid, _x, _y, 0, -1);
            _generator->Compare(*grid, _x, _y, -1, -1);
            _generator->Compare(*grid, _x, _y, 1, -1);
            if (NextStep()) {
                WriteTexture();
                co_await engine::NextFrame();
            }
        }
        for (_x = width - 1; _x >= 0; --_x) {
            _generator->Compare(*grid, _x, _y, 1, 0);
            if (NextStep()) {
                WriteTexture();
                co_await engine::NextFrame();
            }
        }
    }
    // The mirrored pass carries distances toward lower rows: a cell at (5,2) can learn of an edge
    // at (5,5) only here, as the first pass never looks at a higher row.
    for (_y = height - 1; _y >= 0; --_y) {
        for (_x = width - 1; _x >= 0; --_x) {
            _generator->Compare(*grid, _x, _y, 1, 0);
            _generator->Compare(*grid, _x, _y, 0, 1);
            _generator->Compare(*grid, _x, _y, -1, 1);
            _generator->Compare(*grid, _x, _y, 1, 1);
            if (NextStep()) {
                WriteTexture();
                co_await engine::NextFrame();
            }
        }
        for (_x = 0; _x < width; ++_x) {
            _generator->Compare(*grid, _x, _y, -1, 0);
            if (NextStep()) {
                WriteTexture();
                co_await engine::NextFrame();
            }
        }
    }
}

}  // namespace game
