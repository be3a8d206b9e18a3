#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/task/routine.h"
#include "engine/task/task.h"

namespace engine {
template <class T>
class Class;
}

namespace game {

/// Keeps a piece of scenery alive: every few seconds (a wait drawn in [interval - 1, interval + 1], counted from
/// the end of the last movement) it plays one movement drawn from its list: a nudge, a turn, a squash, or a shake
/// of one of them. Turns and squashes take z from the y factors.
class EnvironmentObjectController : public engine::Component {
public:
    enum class AnimMode : int32_t { Position = 0, Rotation = 1, Scale = 2 };
    enum class TargetProperty : int32_t { Position = 0, Rotation = 1, Scale = 2 };  // declared; unused

    /// One movement the object may make.
    struct AliveMovementData {
        static void Describe(engine::Class<AliveMovementData>& type);

        AnimMode _moveMode = AnimMode::Position;
        glm::vec3 _targetTransformChange{0.0f};  // offset, angle factors, scale factors, or shake strength
        bool _isShake = false;
        float _moveTime = 0.0f;            // seconds each way
        float _waitTimeBeforeBack = 0.0f;  // seconds held before coming back (x 0.8..1.2)
    };

    static void Describe(engine::Class<EnvironmentObjectController>& type);

    /// A wait drawn uniformly in [interval - 1, interval + 1] seconds.
    float GetRandomTimeInterval() const;
    bool IsReady() const { return _isReady; }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    engine::Task<> Co_Move();
    /// Starts the way out (`back` false) or home of a movement.
    void StartTween(const AliveMovementData& movement, bool back);
    void StartShake(const AliveMovementData& movement);

    bool _isAlive = false;  // authored; nothing reads it
    float _movementInterval = 3.0f;
    std::vector<AliveMovementData> _targetScaleMovement;
    bool _reactWithPlayer = false;  // authored; nothing reads it

    glm::vec3 _localScale{1.0f};
    glm::vec3 _position{0.0f};
    glm::vec3 _rotation{0.0f};
    float _randomAliveMoveInterval = 0.0f;
    float _timer = 0.0f;
    bool _isReady = true;
    engine::RoutineHandle _movement;
};

}  // namespace game
