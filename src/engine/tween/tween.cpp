/*
 * Builds tweens and steers them through small handles. A builder asks the current run's
 * TweenRunner for a node, fills in its motion, end and target, and returns a Tween that holds just
 * the id. The settings and controls look that id up again on each call and do nothing once the
 * node is gone. Playing and timeline layout are left to the runner, which Sequence calls with the
 * ids of the tweens it takes in.
 */
#include "engine/tween/tween.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/run.h"

namespace engine {

using detail::TweenMotion;
using detail::TweenNode;
using detail::TweenProperty;

namespace detail {

TweenRunner& Tweens() {
    return Run::Current().Tweens();
}

// A missing node counts as ended, so a killed tween wakes its waiter too. A node kept after
// completing ends the wait through its complete flag.
bool TweenAwaiter::Ended(TweenId id) {
    const TweenNode* node = Tweens().Find(id);
    return node ? node->complete : true;
}

bool TweenAwaiter::await_resume() {
    Finish();
    const TweenNode* node = Tweens().Find(id);
    // With the node gone, the runner's own record tells a completed tween from one killed early.
    return node ? node->complete : Tweens().CompletedBeforeDeath(id);
}

}  // namespace detail

namespace {

// Goes through TryCurrent and answers null when there is no current run, so handles then read as
// dead.
TweenNode* NodeOf(TweenId id) {
    Run* run = Run::TryCurrent();
    return run ? run->Tweens().Find(id) : nullptr;
}

Tween Build(TweenMotion motion, float seconds, const glm::vec4& end) {
    TweenRunner& runner = detail::Tweens();
    const TweenId id = runner.Create(motion);
    TweenNode& node = *runner.Find(id);
    node.duration = std::max(0.0f, seconds);
    node.end = end;
    return Tween(id);
}

Tween BuildOn(Object& object, TweenProperty property, TweenMotion motion, int axis, const glm::vec4& end,
              float seconds) {
    Tween tween = Build(motion, seconds, end);
    TweenNode& node = *NodeOf(tween.Id());
    node.property = property;
    // An axis outside 0..2 is stored as -1, the value the whole-vector builders pass.
    node.axis = static_cast<int8_t>(axis >= 0 && axis < 3 ? axis : -1);
    node.hasTarget = true;
    node.targetIsObject = true;
    node.target = object.HandleId();
    return tween;
}

// Needs the duration already in the node, because ShakePoints sizes the offset list from it and
// the vibrato.
void SetShake(TweenNode& node, glm::vec3 strength, int vibrato, float randomness, bool fadeOut) {
    node.strength = strength;
    node.vibrato = std::max(1, vibrato);
    node.randomness = std::clamp(randomness, 0.0f, 180.0f);
    node.fadeOut = fadeOut;
    // The offsets are drawn when the tween starts; their room is made now, at the caller's request.
    node.points.reserve(static_cast<size_t>(TweenRunner::ShakePoints(node.vibrato, node.duration)));
}

Tween Shake(Object& object, TweenProperty property, float seconds, glm::vec3 strength, int vibrato, float randomness,
            bool fadeOut) {
    Tween tween = BuildOn(object, property, TweenMotion::Shake, -1, glm::vec4(0.0f), seconds);
    SetShake(*NodeOf(tween.Id()), strength, vibrato, randomness, fadeOut);
    return tween;
}

// Reads and writes through closures the node owns. No target is set, so whatever they refer to
// must outlive the tween, unless the caller ties the tween to its owner with SetTarget.
Tween BuildCustom(const glm::vec4& end, float seconds, std::function<glm::vec4()> read,
                  std::function<void(const glm::vec4&)> write) {
    Tween tween = Build(TweenMotion::Lerp, seconds, end);
    TweenNode& node = *NodeOf(tween.Id());
    node.get = std::move(read);
    node.set = std::move(write);
    return tween;
}

}  // namespace

bool Tween::IsAlive() const {
    return NodeOf(_id) != nullptr;
}
bool Tween::IsPlaying() const {
    const TweenNode* node = NodeOf(_id);
    return node && node->playing;
}
// A tween removed on completing reads false here, since its node is gone; awaiting Completion can
// still tell that it completed.
bool Tween::IsComplete() const {
    const TweenNode* node = NodeOf(_id);
    return node && node->complete;
}
bool Tween::IsBackwards() const {
    const TweenNode* node = NodeOf(_id);
    return node && node->backwards;
}
float Tween::Duration(bool includeLoops) const {
    const TweenNode* node = NodeOf(_id);
    if (!node) return 0.0f;
    return includeLoops ? static_cast<float>(TweenRunner::TotalSeconds(*node)) : node->duration;
}
float Tween::Elapsed() const {
    const TweenNode* node = NodeOf(_id);
    return node ? static_cast<float>(node->position) : 0.0f;
}

// Runs the statement if the tween lives and returns the handle either way, so chains go on after a
// death. It contains the return, so it must come last in a setter, and a comma outside parentheses
// in the statement would split the macro argument.
#define NL_TWEEN_SET(statement)          \
    if (TweenNode* node = NodeOf(_id)) { \
        statement;                       \
    }                                    \
    return *this

Tween& Tween::SetEase(Ease ease) {
    NL_TWEEN_SET(node->ease = ease; node->curve = nullptr);
}
Tween& Tween::SetEase(std::function<float(float)> curve) {
    NL_TWEEN_SET(node->curve = std::move(curve));
}
Tween& Tween::SetDelay(float seconds) {
    NL_TWEEN_SET(node->delay = std::max(0.0f, seconds));
}
// Any negative count is stored as -1, endless, and 0 is raised to 1: -5 gives -1, 0 gives 1 and 3
// stays 3.
Tween& Tween::SetLoops(int loops, LoopType type) {
    NL_TWEEN_SET(node->loops = loops < 0 ? -1 : std::max(1, loops); node->loopType = type);
}
// A tween changed after its values were captured loses the captured mark, so values taken under
// the old setting are not relied on. One with a From value keeps it.
Tween& Tween::SetRelative(bool relative) {
    NL_TWEEN_SET(node->relative = relative; if (node->captured && !node->hasFrom) node->captured = false);
}
Tween& Tween::SetUnscaled(bool unscaled) {
    NL_TWEEN_SET(node->unscaled = unscaled);
}
// A tween has one target, so this replaces the earlier one. The targetIsObject flag says which
// kind of handle the id came from and must change together with it.
Tween& Tween::SetTarget(Handle<Object> target) {
    NL_TWEEN_SET(node->hasTarget = true; node->targetIsObject = true; node->target = target.Id());
}
Tween& Tween::SetTarget(Handle<Component> target) {
    NL_TWEEN_SET(node->hasTarget = true; node->targetIsObject = false; node->target = target.Id());
}
Tween& Tween::SetTag(std::string tag) {
    NL_TWEEN_SET(node->tag = std::move(tag));
}
Tween& Tween::SetAutoKill(bool autoKill) {
    NL_TWEEN_SET(node->autoKill = autoKill);
}
// Each callback setter replaces the earlier callback for that event; they do not add up.
Tween& Tween::OnStart(std::function<void()> callback) {
    NL_TWEEN_SET(node->onStart = std::move(callback));
}
Tween& Tween::OnUpdate(std::function<void()> callback) {
    NL_TWEEN_SET(node->onUpdate = std::move(callback));
}
Tween& Tween::OnStepComplete(std::function<void()> callback) {
    NL_TWEEN_SET(node->onStepComplete = std::move(callback));
}
Tween& Tween::OnComplete(std::function<void()> callback) {
    NL_TWEEN_SET(node->onComplete = std::move(callback));
}
Tween& Tween::OnKill(std::function<void()> callback) {
    NL_TWEEN_SET(node->onKill = std::move(callback));
}
#undef NL_TWEEN_SET

// Resumes in the direction the tween already had, unlike PlayForward and PlayBackwards, which set
// it.
void Tween::Play() {
    if (const TweenNode* node = NodeOf(_id)) detail::Tweens().Play(_id, node->backwards);
}
void Tween::Pause() {
    // NodeOf is asked first in these controls because it copes with no current run, while Tweens
    // goes through Run::Current.
    if (NodeOf(_id)) detail::Tweens().Pause(_id);
}
void Tween::PlayForward() {
    if (NodeOf(_id)) detail::Tweens().Play(_id, false);
}
void Tween::PlayBackwards() {
    if (NodeOf(_id)) detail::Tweens().Play(_id, true);
}
void Tween::Restart() {
    if (NodeOf(_id)) detail::Tweens().Rewind(_id, true);
}
void Tween::Rewind() {
    if (NodeOf(_id)) detail::Tweens().Rewind(_id, false);
}
void Tween::Complete() {
    if (NodeOf(_id)) detail::Tweens().Complete(_id);
}
void Tween::Goto(float seconds, bool andPlay) {
    if (NodeOf(_id)) detail::Tweens().Goto(_id, seconds, andPlay);
}
void Tween::Kill(bool complete) {
    if (NodeOf(_id)) detail::Tweens().Kill(_id, complete);
}

// A time of -1 stands for the end of the timeline so far.
Sequence& Sequence::Append(Tween tween) {
    detail::Tweens().AddToSequence(_id, tween.Id(), -1.0f, false);
    return *this;
}
// The true flag marks a join, so the 0 is not a place on the timeline.
Sequence& Sequence::Join(Tween tween) {
    detail::Tweens().AddToSequence(_id, tween.Id(), 0.0f, true);
    return *this;
}
// Clamped to 0 because a negative time would be read as an append: -2 puts the tween at the very
// start.
Sequence& Sequence::Insert(float atSeconds, Tween tween) {
    detail::Tweens().AddToSequence(_id, tween.Id(), std::max(0.0f, atSeconds), false);
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    detail::Tweens().AddInterval(_id, seconds);
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    detail::Tweens().AddCallback(_id, -1.0f, std::move(callback));
    return *this;
}
Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    detail::Tweens().AddCallback(_id, std::max(0.0f, atSeconds), std::move(callback));
    return *this;
}

Sequence NewSequence() {
    return Sequence(detail::Tweens().Create(TweenMotion::Sequence));
}

Tween TweenTo(std::function<float()> get, std::function<void(float)> set, float end, float seconds) {
    return BuildCustom(
        detail::ToVec4(end), seconds, [get = std::move(get)] { return glm::vec4(get(), 0, 0, 0); },
        [set = std::move(set)](const glm::vec4& v) { set(v.x); });
}
// The value is carried as a float, which holds ints exactly up to 16,777,216. With the default
// rounding mode nearbyint sends 2.5 to 2 and 3.5 to 4.
Tween TweenTo(std::function<int()> get, std::function<void(int)> set, int end, float seconds) {
    return BuildCustom(
        detail::ToVec4(end), seconds, [get = std::move(get)] { return glm::vec4(static_cast<float>(get()), 0, 0, 0); },
        [set = std::move(set)](const glm::vec4& v) { set(static_cast<int>(std::nearbyint(v.x))); });
}
Tween TweenTo(std::function<glm::vec2()> get, std::function<void(glm::vec2)> set, glm::vec2 end, float seconds) {
    return BuildCustom(
        detail::ToVec4(end), seconds, [get = std::move(get)] { return glm::vec4(get(), 0, 0); },
        [set = std::move(set)](const glm::vec4& v) { set(glm::vec2(v)); });
}
Tween TweenTo(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, glm::vec3 end, float seconds) {
    return BuildCustom(
        detail::ToVec4(end), seconds, [get = std::move(get)] { return glm::vec4(get(), 0); },
        [set = std::move(set)](const glm::vec4& v) { set(glm::vec3(v)); });
}
Tween TweenTo(std::function<glm::vec4()> get, std::function<void(glm::vec4)> set, glm::vec4 end, float seconds) {
    return BuildCustom(detail::ToVec4(end), seconds, std::move(get),
                       [set = std::move(set)](const glm::vec4& v) { set(v); });
}

Tween TweenMove(Object& object, glm::vec3 end, float seconds) {
    return BuildOn(object, TweenProperty::Position, TweenMotion::Lerp, -1, {end, 0}, seconds);
}
Tween TweenLocalMove(Object& object, glm::vec3 end, float seconds) {
    return BuildOn(object, TweenProperty::LocalPosition, TweenMotion::Lerp, -1, {end, 0}, seconds);
}
// The end sits in x whichever axis is chosen: axis 1 with end 5 stores (5, 0, 0, 0) beside axis 1.
Tween TweenMoveAxis(Object& object, int axis, float end, float seconds) {
    return BuildOn(object, TweenProperty::Position, TweenMotion::Lerp, axis, {end, 0, 0, 0}, seconds);
}
Tween TweenLocalMoveAxis(Object& object, int axis, float end, float seconds) {
    return BuildOn(object, TweenProperty::LocalPosition, TweenMotion::Lerp, axis, {end, 0, 0, 0}, seconds);
}
Tween TweenScale(Object& object, glm::vec3 end, float seconds) {
    return BuildOn(object, TweenProperty::LocalScale, TweenMotion::Lerp, -1, {end, 0}, seconds);
}
Tween TweenScaleAxis(Object& object, int axis, float end, float seconds) {
    return BuildOn(object, TweenProperty::LocalScale, TweenMotion::Lerp, axis, {end, 0, 0, 0}, seconds);
}
// Uses the Euler motion rather than Lerp so that angles can turn the shortest way: 350 to 10
// degrees is 20 forward, not 340 back.
Tween TweenRotate(Object& object, glm::vec3 endDegrees, float seconds) {
    return BuildOn(object, TweenProperty::Euler, TweenMotion::Euler, -1, {endDegrees, 0}, seconds);
}
Tween TweenLocalRotate(Object& object, glm::vec3 endDegrees, float seconds) {
    return BuildOn(object, TweenProperty::LocalEuler, TweenMotion::Euler, -1, {endDegrees, 0}, seconds);
}
// Packed as x, y, z, w, while glm's quaternion constructor takes w first, so unpacking must
// reorder.
Tween TweenRotateQuaternion(Object& object, glm::quat end, float seconds) {
    return BuildOn(object, TweenProperty::Rotation, TweenMotion::Slerp, -1, detail::ToVec4(end), seconds);
}
Tween TweenLocalRotateQuaternion(Object& object, glm::quat end, float seconds) {
    return BuildOn(object, TweenProperty::LocalRotation, TweenMotion::Slerp, -1, detail::ToVec4(end), seconds);
}
// Works on the local position, so a moving parent still carries the object along.
Tween TweenShakePosition(Object& object, float seconds, glm::vec3 strength, int vibrato, float randomness,
                         bool fadeOut) {
    return Shake(object, TweenProperty::LocalPosition, seconds, strength, vibrato, randomness, fadeOut);
}
Tween TweenShakeRotation(Object& object, float seconds, glm::vec3 strength, int vibrato, float randomness,
                         bool fadeOut) {
    return Shake(object, TweenProperty::LocalEuler, seconds, strength, vibrato, randomness, fadeOut);
}
Tween TweenShakeScale(Object& object, float seconds, glm::vec3 strength, int vibrato, float randomness, bool fadeOut) {
    return Shake(object, TweenProperty::LocalScale, seconds, strength, vibrato, randomness, fadeOut);
}
// Built by hand because BuildCustom is fixed to Lerp. SetShake comes after Build, which stores the
// duration it needs.
Tween TweenShake(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, float seconds, glm::vec3 strength,
                 int vibrato, float randomness, bool fadeOut) {
    Tween tween = Build(TweenMotion::Shake, seconds, glm::vec4(0.0f));
    TweenNode& node = *NodeOf(tween.Id());
    node.get = [get = std::move(get)] { return glm::vec4(get(), 0); };
    node.set = [set = std::move(set)](const glm::vec4& v) { set(glm::vec3(v)); };
    SetShake(node, strength, vibrato, randomness, fadeOut);
    return tween;
}
Tween TweenJump(Object& object, glm::vec3 end, float power, int jumps, float seconds) {
    Tween tween = BuildOn(object, TweenProperty::Position, TweenMotion::Jump, -1, {end, 0}, seconds);
    TweenNode& node = *NodeOf(tween.Id());
    node.jumpPower = power;
    node.jumps = std::max(1, jumps);
    return tween;
}
Tween TweenPath(Object& object, std::vector<glm::vec3> waypoints, float seconds, PathMode mode) {
    Tween tween = BuildOn(object, TweenProperty::Position, TweenMotion::Path, -1, glm::vec4(0.0f), seconds);
    TweenNode& node = *NodeOf(tween.Id());
    node.points = std::move(waypoints);
    node.pathMode = mode;
    // Keeps the path from having no points; an empty list gets the object's position at build
    // time, not at the start.
    if (node.points.empty()) node.points.push_back(object.WorldPosition());
    return tween;
}

// The true and false passed by the two handle overloads match targetIsObject, so an object and a
// component with equal ids are not mixed up.
int KillTweens(Handle<Object> target, bool complete) {
    return detail::Tweens().KillTarget(target.Id(), true, complete);
}
int KillTweens(Handle<Component> target, bool complete) {
    return detail::Tweens().KillTarget(target.Id(), false, complete);
}
int KillTweens(std::string_view tag, bool complete) {
    return detail::Tweens().KillTag(tag, complete);
}

}  // namespace engine
