#pragma once

#include <memory>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/handle.h"
#include "engine/task/routine.h"
#include "engine/task/task.h"
#include "stage/sdf/signed_distance_field.h"

namespace engine {
class Texture;
}

namespace game {

class SignedDistanceFieldGenerator;

/// Plays the chamfer sweep of a _generator _step by _step into a float texture that a preview shows: the grid as
/// loaded, the outline marked, then both sweeps 500 cell visits a frame with the visited cell blacked out, and the
/// finished field. The red channel is the distance (outside - inside).
class AnimatedGridSweep {
public:
    static constexpr int kStepsPerFrame = 500;

    /// Shows the sweep of `_generator` on `_target` (which shows the new texture at once) as a routine of `_target`.
    void Run(std::shared_ptr<SignedDistanceFieldGenerator> _generator, SignedDistanceField& _target);
    engine::Task<> SweepRoutine();

    bool Running() const { return engine::IsRoutineRunning(_routine); }
    /// The cell being visited; -1, -1 when none.
    int X() const { return _x; }
    int Y() const { return _y; }
    const std::shared_ptr<engine::Texture>& Texture() const { return _tex; }
    const SignedDistanceFieldGenerator& Generator() const { return *_generator; }

private:
    engine::Task<> SweepGridRoutine(std::vector<float>* grid);
    void ReadGrid();
    void WriteTexture();
    /// Counts a cell visit; true (and back to 0) at every 500th.
    bool NextStep();

    std::shared_ptr<SignedDistanceFieldGenerator> _generator;
    int _x = -1;
    int _y = -1;
    std::vector<engine::Color> _colBuff;
    std::shared_ptr<engine::Texture> _tex;
    std::vector<float> _outsideGrid;
    std::vector<float> _insideGrid;
    engine::Handle<SignedDistanceField> _target;
    int _step = 0;
    engine::RoutineHandle _routine;
};

}  // namespace game
