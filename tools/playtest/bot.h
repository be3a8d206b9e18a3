#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace playtest {

/// Where the named object stands in the world: the live stage object of that name, else the first active object
/// of that name in any scene (depth first, in authored order). None when there is no such object.
std::optional<glm::vec2> FindWorldObject(std::string_view name);

/// The player's position in the level, when there is one.
std::optional<glm::vec2> PlayerPosition();

/// Whether the level on screen is in play (takes the stick); none when no level is open.
std::optional<bool> LevelInPlay();

/// Turns a goal into stick deflections: follows a path over the navigation mesh, and when the player has not
/// moved for a while with the stick pushed, sidesteps for a moment (a corner the path cuts, a body in the way).
class Steering {
public:
    /// The deflection for this frame towards `goal` (unit length), or zero once within `arrive` units of it.
    glm::vec2 Toward(glm::vec2 goal, float arrive, double now);
    /// Whether the player stands as near `goal` as the mesh lets it (beside a solid thing it cannot enter).
    static bool AsNearAsItGets(glm::vec2 goal);
    /// The same deflection, unchanged, but stuck-checked as any other (for a direction chosen by the caller).
    glm::vec2 Push(glm::vec2 direction, double now);

private:
    glm::vec2 Unstuck(glm::vec2 direction, double now);
    static glm::vec2 AvoidPads(glm::vec2 at, glm::vec2 direction, glm::vec2 goal);

    glm::vec2 _lastPosition{0.0f};
    double _movedAt = 0.0;         // when the player last moved a body's width
    double _sidestepUntil = -1.0;  // while a sidestep lasts
    glm::vec2 _sidestep{0.0f};
    int _sidesteps = 0;
};

/// The bot that plays the level on screen to a chosen end, reading the scene to decide and acting only by the
/// stick: in Hide it keeps away from the hunter until the exit door shows, then runs for it (or, to lose, walks
/// into the hunter); in Collect it runs for each key in turn; in Hunter it chases the nearest member of the crowd
/// (or, to lose, keeps away from all of them until the time runs out).
class Bot {
public:
    explicit Bot(bool win) : _win(win) {}

    /// The stick deflection for this frame of play (zero: let go). `now` is the run's real time in seconds.
    glm::vec2 Decide(double now);
    /// What it is doing, for the messages of a step that did not finish.
    std::string Doing() const { return _doing; }

private:
    glm::vec2 HideWin(glm::vec2 at, double now);
    glm::vec2 KeepAwayFrom(glm::vec2 at, glm::vec2 danger, double now);

    bool _win;
    Steering _steering;
    std::optional<glm::vec2> _refuge;    // where it runs to, away from danger
    double _refugeAt = -10.0;            // when that was chosen
    double _blockedSeconds = 0.0;        // how long in all the hunter has stood in the way to the door
    std::optional<double> _lastBlocked;  // when it last did, while it does
    std::string _doing = "waiting for the level";
};

}  // namespace playtest
