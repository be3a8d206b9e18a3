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

/// Plays the chamfer sweep of a generator step by step into a float texture that a preview shows: the grid as
/// loaded, the outline marked, then both sweeps 500 cell visits a frame with the visited cell blacked out, and the
/// finished field. The red channel is the distance (outside - inside).
class AnimatedGridSweep {
public:
    static constexpr int kStepsPerFrame = 500;

    /// Shows the sweep of `generator` on `target` (which shows the new texture at once) as a routine of `target`.
    void Run(std::shared_ptr<SignedDistanceFieldGenerator> generator, SignedDistanceField& target);
    engine::Task<> SweepRoutine();

    bool Running() const { return engine::IsRoutineRunning(_routine); }
    /// The cell being visited; -1, -1 when none.
    int X() const { return x; }
    int Y() const { return y; }
    const std::shared_ptr<engine::Texture>& Texture() const { return tex; }
    const SignedDistanceFieldGenerator& Generator() const { return *generator; }

private:
    engine::Task<> SweepGridRoutine(std::vector<float>* grid);
    void ReadGrid();
    void WriteTexture();
    /// Counts a cell visit; true (and back to 0) at every 500th.
    bool NextStep();

    std::shared_ptr<SignedDistanceFieldGenerator> generator;
    int x = -1;
    int y = -1;
    std::vector<engine::Color> col_buff;
    std::shared_ptr<engine::Texture> tex;
    std::vector<float> outside_grid;
    std::vector<float> inside_grid;
    engine::Handle<SignedDistanceField> target;
    int step = 0;
    engine::RoutineHandle _routine;
};

}  // namespace game
