/*
 * Reads the running scene each frame and turns it into one stick deflection. Bot::Decide picks a
 * goal by the session's mode, Steering::Toward aims at the next corner of a path to it, bends that
 * round jump pads and hands it to Push, whose stuck check may put a sidestep in its place. Objects
 * are looked up afresh on each call; only the stuck clock, the refuge and the blocked time carry
 * over between frames. All of these compare `now` values, so callers must pass one clock that
 * never runs back.
 */
#include "bot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/navigation/navigation.h"
#include "gameplay/enemy/crowd_member.h"
#include "gameplay/stage/stage_object.h"
#include "gameplay/stage/stage_setup.h"
#include "gameplay/stage/stage_types.h"
#include "level/session/gameplay_controller.h"
#include "stage/items/key_spawner.h"

namespace playtest {
namespace {

constexpr float kCornerReached = 0.2f;   // units: a path corner this near counts as passed
constexpr double kStuckSeconds = 0.6;    // pushing this long without moving `kStuckDistance` is being stuck
constexpr float kStuckDistance = 0.15f;  // units
// Kept below `kStuckSeconds`: a sidestep restarts the stuck clock, so a player still pinned gets
// 0.25 s of plain pushing before the next one.
constexpr double kSidestepSeconds = 0.35;
constexpr double kRefugeSeconds = 0.5;  // how long a chosen refuge stands before it is chosen again
constexpr float kRefugeGrid = 1.0f;     // units between the candidate refuges
constexpr float kDangerNear = 7.0f;     // units: a hunter this near is run from
constexpr float kPathClear = 2.0f;      // units: a path to the door passing nearer the hunter than this is not taken
constexpr float kSolidReach = 1.5f;     // units: how far the centre of a solid thing may be from a player beside it
constexpr double kMostBlockedSeconds = 45.0;  // the most time in all the door is given up for a hunter in the way
constexpr float kPadBerth = 0.9f;  // units: a jump pad is passed at least this far off, unless it is the goal

// An inactive object ends the search of its whole branch, and a parent is matched before its
// children.
engine::Object* FindActive(engine::Object& object, std::string_view name) {
    if (!object.ActiveInHierarchy()) return nullptr;
    if (object.Name() == name) return &object;
    for (size_t i = 0; i < object.ChildCount(); ++i)
        if (engine::Object* found = FindActive(object.Child(i), name)) return found;
    return nullptr;
}

template <class T>
T* FindComponent() {
    for (const auto& scene : engine::Run::Current().GetWorld().Scenes())
        for (size_t i = 0; i < scene->RootCount(); ++i) {
            engine::Object& root = scene->Root(i);
            if (T* found = root.GetComponent<T>()) return found;
            if (T* found = root.GetComponentInChildren<T>(false)) return found;
        }
    return nullptr;
}

// The cast drops empty handles and other types alike. The pointers are borrowed from the scene, so
// gather them anew each frame instead of keeping them.
template <class T>
std::vector<T*> LiveStageObjects() {
    std::vector<T*> found;
    for (const auto& handle : game::StageObject::Manager())
        if (auto* object = dynamic_cast<T*>(handle.Get()); object && object->GetObject().ActiveInHierarchy())
            found.push_back(object);
    return found;
}

glm::vec2 PositionOf(const engine::Component& component) {
    return glm::vec2(component.GetObject().WorldPosition());
}

// A vector too short to have a direction gives zero, which the stick reads as let go, instead of a
// division by zero.
glm::vec2 Normalised(glm::vec2 v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : glm::vec2(0.0f);
}

float DistanceToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float lengthSqr = glm::dot(ab, ab);
    // Clamping keeps the nearest point on the segment. For p (3,4), a (0,0), b (2,0), t is 6/4,
    // clamped to 1, so the distance is taken to b: about 4.12. When a equals b, t is 0 and a
    // itself is measured.
    const float t = lengthSqr > 0.0f ? std::clamp(glm::dot(p - a, ab) / lengthSqr, 0.0f, 1.0f) : 0.0f;
    return glm::distance(p, a + t * ab);
}

// How near the path comes to `point`, over its first `reach` units.
float Closest(const engine::NavPath& path, glm::vec2 point, float reach) {
    // An empty path keeps this value, so it counts as passing nowhere near the point.
    float closest = std::numeric_limits<float>::max();
    float walked = 0.0f;
    // Reach is tested where a segment starts, and the segment then counts whole: with a reach of 6
    // and segments of 5 and 15 units, both are measured.
    for (size_t i = 1; i < path.corners.size() && walked < reach; ++i) {
        closest = std::min(closest, DistanceToSegment(point, path.corners[i - 1], path.corners[i]));
        walked += glm::distance(path.corners[i - 1], path.corners[i]);
    }
    // A single corner makes no segment, so the loop above has measured nothing.
    if (path.corners.size() == 1) closest = glm::distance(point, path.corners[0]);
    return closest;
}

engine::NavPath PathBetween(glm::vec2 from, glm::vec2 to) {
    return engine::Navigation::Current().FindPath(from, to);
}

}  // namespace

std::optional<glm::vec2> FindWorldObject(std::string_view name) {
    if (game::StageObject* object = game::StageObject::FindByName(std::string(name))) return PositionOf(*object);
    for (const auto& scene : engine::Run::Current().GetWorld().Scenes())
        for (size_t i = 0; i < scene->RootCount(); ++i)
            if (engine::Object* found = FindActive(scene->Root(i), name)) return glm::vec2(found->WorldPosition());
    return std::nullopt;
}

std::optional<bool> LevelInPlay() {
    const game::GameplayController* level = FindComponent<game::GameplayController>();
    if (!level) return std::nullopt;
    return level->State() == game::E_GameState::Playing;
}

std::optional<glm::vec2> PlayerPosition() {
    if (game::StageObject* player = game::StageObject::FindByName("Player")) return PositionOf(*player);
    return std::nullopt;
}

// --- Steering ----------------------------------------------------------------------------------------------------

glm::vec2 Steering::Toward(glm::vec2 goal, float arrive, double now) {
    const std::optional<glm::vec2> at = PlayerPosition();
    if (!at || glm::distance(*at, goal) <= arrive) return glm::vec2(0.0f);
    // The straight line stands when the path is invalid or has no corner after its first.
    glm::vec2 direction = goal - *at;
    const engine::NavPath path = PathBetween(*at, goal);
    if (path.status != engine::NavPath::Status::Invalid) {
        for (size_t i = 1; i < path.corners.size(); ++i) {
            // The last corner is never skipped, however near, or the player would have nothing to
            // aim at just short of the goal.
            if (glm::distance(path.corners[i], *at) <= kCornerReached && i + 1 < path.corners.size()) continue;
            direction = path.corners[i] - *at;
            break;
        }
    }
    return Push(AvoidPads(*at, Normalised(direction), goal), now);
}

// Pads are taken in turn, each bending the direction the one before left. `direction` must be unit
// length or zero, since the dot product below is used as a distance.
glm::vec2 Steering::AvoidPads(glm::vec2 at, glm::vec2 direction, glm::vec2 goal) {
    // A pad or a hole throws the player across the map: a way that crosses one would be undone over and over.
    for (game::StageObject* pad : LiveStageObjects<game::StageObject>()) {
        if (!dynamic_cast<game::IStealControl*>(pad)) continue;
        const glm::vec2 centre = PositionOf(*pad);
        // A pad at the goal has to be entered, so it is not steered round.
        if (glm::distance(centre, goal) < kPadBerth) continue;
        const glm::vec2 toPad = centre - at;
        const float ahead = glm::dot(toPad, direction);
        if (ahead <= 0.0f || glm::length(toPad) > kPadBerth * 2.0f) continue;
        // With the player at (0,0) heading (1,0) and a pad at (1,0.3), `off` is (0,-0.3): too
        // close, so the heading becomes about (0.29,-0.96), away from the pad's side.
        const glm::vec2 off = at + direction * ahead - centre;  // from the pad to the passing point
        if (glm::length(off) >= kPadBerth) continue;
        // A heading straight through the centre has no nearer side, so its left is taken.
        const glm::vec2 side = glm::length(off) > 1e-3f ? Normalised(off) : glm::vec2(-direction.y, direction.x);
        direction = Normalised(side + direction * 0.3f);
    }
    return direction;
}

// Needs a partial path whose end is within 0.4 units of the player: the mesh goes no further
// towards the goal.
bool Steering::AsNearAsItGets(glm::vec2 goal) {
    const std::optional<glm::vec2> at = PlayerPosition();
    if (!at || glm::distance(*at, goal) > kSolidReach) return false;
    const engine::NavPath path = PathBetween(*at, goal);
    return path.status == engine::NavPath::Status::Partial && !path.corners.empty() &&
           glm::distance(*at, path.corners.back()) < kCornerReached * 2.0f;
}

glm::vec2 Steering::Push(glm::vec2 direction, double now) {
    return Unstuck(direction, now);
}

glm::vec2 Steering::Unstuck(glm::vec2 direction, double now) {
    const glm::vec2 at = PlayerPosition().value_or(glm::vec2(0.0f));
    // The position is an anchor, not last frame's place: slow movement adds up against it until
    // 0.15 units are covered. A released stick also restarts the clock, since standing still is
    // then intended.
    if (glm::distance(at, _lastPosition) >= kStuckDistance || direction == glm::vec2(0.0f)) {
        _lastPosition = at;
        _movedAt = now;
    }
    if (now < _sidestepUntil) return _sidestep;
    if (now - _movedAt > kStuckSeconds) {
        // Alternate sides, so a wall on one of them does not hold the player twice.
        const float side = (++_sidesteps % 2 == 0) ? 1.0f : -1.0f;
        // Square to the heading and slightly back, to come off the obstacle. For a heading of
        // (1,0) the first sidestep is about (-0.29,-0.96), the second (-0.29,0.96).
        _sidestep = Normalised(glm::vec2(-direction.y, direction.x) * side - direction * 0.3f);
        _sidestepUntil = now + kSidestepSeconds;
        _movedAt = now;
        return _sidestep;
    }
    return direction;
}

// --- Playing -----------------------------------------------------------------------------------------------------

glm::vec2 Bot::Decide(double now) {
    const game::GameplayController* level = FindComponent<game::GameplayController>();
    // The session is checked here because the switch below reads its mode.
    if (!level || !level->Session() || level->State() != game::E_GameState::Playing) {
        _doing = "waiting for the level to play";
        return glm::vec2(0.0f);
    }
    const std::optional<glm::vec2> at = PlayerPosition();
    if (!at) {
        _doing = "looking for the player";
        return glm::vec2(0.0f);
    }
    switch (level->Session()->mode) {
        case game::E_Mode::Hide: {
            if (_win) return HideWin(*at, now);
            const std::optional<glm::vec2> hunter = FindWorldObject("Enemy");
            _doing = "walking into the hunter";
            return hunter ? _steering.Toward(*hunter, 0.0f, now) : glm::vec2(0.0f);
        }
        case game::E_Mode::Collect: {
            _doing = "looking for the key";
            // The first spawner with an active key wins, not the nearest.
            for (game::KeySpawner* spawner : LiveStageObjects<game::KeySpawner>())
                if (engine::Object* key = spawner->Current(); key && key->ActiveInHierarchy()) {
                    _doing = "running for the key";
                    return _steering.Toward(glm::vec2(key->WorldPosition()), 0.0f, now);
                }
            return glm::vec2(0.0f);
        }
        case game::E_Mode::Hunter: {
            const std::vector<game::CrowdMember*> crowd = LiveStageObjects<game::CrowdMember>();
            const game::CrowdMember* nearest = nullptr;
            float best = std::numeric_limits<float>::max();
            for (const game::CrowdMember* member : crowd)
                if (const float d = glm::distance(PositionOf(*member), *at); d < best) {
                    best = d;
                    nearest = member;
                }
            if (!nearest) {
                _doing = "finding nobody left to catch";
                return glm::vec2(0.0f);
            }
            if (_win) {
                _doing = "chasing " + nearest->GetObject().Name();
                return _steering.Toward(PositionOf(*nearest), 0.0f, now);
            }
            // Playing to lose, it stands still until somebody comes within 7 units.
            if (best > kDangerNear) {
                _doing = "staying clear of the crowd";
                return glm::vec2(0.0f);
            }
            return KeepAwayFrom(*at, PositionOf(*nearest), now);
        }
    }
    return glm::vec2(0.0f);
}

glm::vec2 Bot::HideWin(glm::vec2 at, double now) {
    const std::optional<glm::vec2> hunter = FindWorldObject("Enemy");
    game::StageObject* door = game::StageObject::FindByName("ExitDoor");
    if (door && door->GetObject().ActiveInHierarchy()) {
        const glm::vec2 exit = PositionOf(*door);
        const engine::NavPath path = PathBetween(at, exit);
        // The last test lets the player go when at most half as far from the door as the hunter:
        // with the hunter 6 units from it, a player 2 units away runs, one 4 units away may be
        // blocked.
        const bool blocked = hunter && glm::distance(*hunter, at) < kDangerNear &&
                             Closest(path, *hunter, 6.0f) < kPathClear &&
                             glm::distance(at, exit) > glm::distance(*hunter, exit) * 0.5f;
        // Only time between successive blocked calls is added; the first one just starts the
        // count. The total is never reset, so past the limit the door is run for whatever the
        // hunter does.
        if (blocked && _lastBlocked) _blockedSeconds += now - *_lastBlocked;
        _lastBlocked = blocked ? std::optional<double>(now) : std::nullopt;
        // A hunter that keeps standing between the player and the door is passed at last, at the risk of a catch
        // (the level is then played again), rather than kept away from for good.
        if (!blocked || _blockedSeconds > kMostBlockedSeconds) {
            _doing = "running for the door";
            _refuge.reset();
            return _steering.Toward(exit, 0.0f, now);
        }
    }
    if (hunter && glm::distance(*hunter, at) < kDangerNear) return KeepAwayFrom(at, *hunter, now);
    if (_refuge && glm::distance(*_refuge, at) > 0.5f) {
        _doing = "hiding";
        return _steering.Toward(*_refuge, 0.3f, now);
    }
    _doing = "waiting in hiding";
    return glm::vec2(0.0f);
}

glm::vec2 Bot::KeepAwayFrom(glm::vec2 at, glm::vec2 danger, double now) {
    _doing = "keeping away";
    // Choosing costs a path search for each spot on the mesh, up to 400 over the 20 by 20 fallback
    // area, so a choice is kept for a while.
    if (!_refuge || now - _refugeAt >= kRefugeSeconds) {
        _refugeAt = now;
        const game::StageSetup* rules = FindComponent<game::StageSetup>();
        const engine::Rect bound = rules ? rules->LevelBound() : engine::Rect{at.x - 10, at.y - 10, 20, 20};
        const engine::Navigation& navigation = engine::Navigation::Current();
        // Scores can be negative when the way is long, so the start must lie below them all.
        float bestScore = -std::numeric_limits<float>::max();
        std::optional<glm::vec2> best;
        for (float y = bound.y + kRefugeGrid * 0.5f; y < bound.y + bound.height; y += kRefugeGrid)
            for (float x = bound.x + kRefugeGrid * 0.5f; x < bound.x + bound.width; x += kRefugeGrid) {
                const std::optional<glm::vec2> spot = navigation.SamplePosition({x, y}, kRefugeGrid * 0.5f);
                if (!spot) continue;
                const engine::NavPath path = PathBetween(at, *spot);
                // A partial path would stop short of the spot being scored.
                if (path.status != engine::NavPath::Status::Complete) continue;
                // A refuge far from the danger, reached by a way that does not pass it.
                const float pass = std::min(Closest(path, danger, 8.0f), 6.0f);
                const float away = std::min(glm::distance(*spot, danger), 12.0f);
                // The caps stop extra distance from paying, so length then decides. Passing 6
                // units off to a spot 12 away over 20 units scores 9 + 12 - 2 = 19; passing 1 unit
                // off over 10 units scores 12.5.
                const float score = pass * 1.5f + away - 0.1f * path.Length();
                if (score > bestScore) {
                    bestScore = score;
                    best = *spot;
                }
            }
        // With no spot reachable this clears the old refuge, and the player is pushed straight
        // away from the danger.
        _refuge = best;
    }
    if (!_refuge) return _steering.Push(Normalised(at - danger), now);
    return _steering.Toward(*_refuge, 0.3f, now);
}

}  // namespace playtest
