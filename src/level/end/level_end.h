#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <optional>

namespace game {

/// The rules of a level's end that need no scene.
struct LevelEnd {
    /// Where a win leads: the next stage id, wrapping to 1 past `maxStageId` with one more play-through.
    struct Advance {
        int stageId = 1;
        int newGame = 0;
    };
    static Advance AdvanceStage(int stageId, int newGame, int maxStageId);

    /// Whether the level end goes through the interstitial step, given the stage id after a win's advance (the
    /// current one after a loss): the first two stages never do, so neither does a win that wrapped to stage 1.
    static bool AsksInterstitial(int stageIdAfter) { return stageIdAfter >= 3; }

    /// Seconds a revive adds to the running phase.
    static constexpr float ReviveSeconds = 20.0f;
    /// How far the hunter is sent from the player by a revive, and from the world origin its search starts.
    static constexpr float ReviveDistance = 10.0f;
    static constexpr int ReviveDraws = 20;

    /// The search centre for the hunter after a revive: `ReviveDistance` from the world origin in the direction
    /// `draw()` gives (a point inside the unit circle; a near-zero one counts as the origin itself), drawn again
    /// up to `ReviveDraws` times while it lies within `ReviveDistance` of the player. Empty when every draw did.
    static std::optional<glm::vec3> ReviveSearchCentre(glm::vec3 player, const std::function<glm::vec2()>& draw);
    /// A uniform point inside the unit circle from the run's random source.
    static glm::vec2 InsideUnitCircle();
};

}  // namespace game
