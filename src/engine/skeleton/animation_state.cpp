/*
 * Plays named animations on tracks, crossfades between them and writes the result into a skeleton.
 * Each track slot owns its current entry, which in turn owns the entry it is fading from and the
 * queue behind it. Update moves times forward and only records what happened in a pending list;
 * Dispatch then runs the callbacks, once the tracks are consistent again. Ended entries move to a
 * graveyard, because that list points at them. Apply reads the times and poses from scratch, so it
 * can be called without advancing anything.
 */
#include "engine/skeleton/animation_state.h"

#include <algorithm>
#include <cmath>

#include "engine/core/hook_guard.h"
#include "engine/core/log.h"

namespace engine {
namespace {

constexpr size_t kMaxMixDepth = 4;  // crossfades stacked deeper than this end at once

// Linear in each component. Rotation is blended as a plain number, without wrapping: halfway from
// 350 to 10 is 180.
BonePose Mix(const BonePose& from, const BonePose& to, float alpha) {
    return {from.position + (to.position - from.position) * alpha,
            from.rotation + (to.rotation - from.rotation) * alpha, from.scale + (to.scale - from.scale) * alpha};
}

// Counts the entry itself, so null gives 0 and an entry with no link gives 1. `link` picks the
// owning pointer to follow.
size_t ChainDepth(const TrackEntry* entry, const std::unique_ptr<TrackEntry> TrackEntry::* link) {
    size_t depth = 0;
    for (; entry; entry = (entry->*link).get())
        ++depth;
    return depth;
}

}  // namespace

// With a duration of 2 and 5 seconds played, a loop reads 1 and a non-looping entry holds at 2. A
// zero duration returns early, since fmod by zero gives NaN.
float TrackEntry::AnimationTime() const {
    const float duration = _animation->duration;
    if (duration <= 0.0f) return 0.0f;
    return _loop ? std::fmod(_time, duration) : std::min(_time, duration);
}

// Full weight when nothing is fading out or the duration is zero, which also avoids the division.
// 0.1 of 0.4 seconds gives 0.25.
float TrackEntry::MixAlpha() const {
    if (!_mixingFrom || _mixDuration <= 0.0f) return 1.0f;
    return std::clamp(_mixTime / _mixDuration, 0.0f, 1.0f);
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : _data(std::move(data)) {
    // Room for a step's events and ended entries, so that a figure's first events in play grow nothing.
    _pending.reserve(8);
    _graveyard.reserve(4);
}

AnimationState::~AnimationState() = default;

std::unique_ptr<TrackEntry> AnimationState::MakeEntry(int track, const AnimationData& animation, bool loop) {
    auto entry = std::make_unique<TrackEntry>();
    // Sharing the data keeps the raw animation pointer below valid, even after the state moves to
    // other data.
    entry->_data = _data;
    entry->_animation = &animation;
    entry->_name = animation.name;
    entry->_track = track;
    entry->_loop = loop;
    // Negative means unset, which leaves 0 free to mean a cut without a crossfade.
    entry->_mixDuration = -1.0f;  // from the data's mixes when it begins
    return entry;
}

TrackEntry* AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    const AnimationData* animation = _data->FindAnimation(name);
    if (!animation || track < 0) {
        Log::Error("Figure {} has no animation '{}'", _data->Name(), name);
        return nullptr;
    }
    if (static_cast<size_t>(track) >= _tracks.size()) _tracks.resize(track + 1);
    // Queued entries that never started still get an End callback.
    if (_tracks[track] && _tracks[track]->_next) Retire(std::move(_tracks[track]->_next));
    auto entry = MakeEntry(track, *animation, loop);
    TrackEntry* started = entry.get();
    Begin(track, std::move(entry), 0.0f);
    // Start callbacks run before this returns and may already have replaced the entry. Called from
    // inside a callback, this does nothing and the outer dispatch reports the start.
    Dispatch();
    return started;
}

TrackEntry* AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    // With nothing to wait for, the delay is ignored.
    if (track < 0 || static_cast<size_t>(track) >= _tracks.size() || !_tracks[track])
        return SetAnimation(track, name, loop);
    const AnimationData* animation = _data->FindAnimation(name);
    if (!animation) {
        Log::Error("Figure {} has no animation '{}'", _data->Name(), name);
        return nullptr;
    }
    TrackEntry* last = _tracks[track].get();
    while (last->_next)
        last = last->_next.get();
    auto entry = MakeEntry(track, *animation, loop);
    if (delay < 0.0f) {
        // The end of the pass the last entry is in (a queued one has not started: its first pass).
        const float duration = last->_animation->duration;
        // For a looping entry of duration 2 at time 5, floor(2.5) + 1 = 3 passes, so the next
        // starts at 6. Exactly at 4 it also gives 6, a full pass ahead.
        delay = last->_loop && duration > 0.0f ? (std::floor(last->_time / duration) + 1.0f) * duration : duration;
    }
    entry->_delay = delay;
    TrackEntry* queued = entry.get();
    last->_next = std::move(entry);
    return queued;
}

// Puts an entry into its track slot. `alreadyPlayed` is how many seconds ago it should have
// started, before its own time scale. Callers dispatch afterwards.
void AnimationState::Begin(int track, std::unique_ptr<TrackEntry> entry, float alreadyPlayed) {
    std::unique_ptr<TrackEntry>& slot = _tracks[track];
    // The pair's mix is looked up by both names, so this must come before the slot is moved from.
    // An empty track has nothing to fade from and gets 0.
    if (entry->_mixDuration < 0.0f) entry->_mixDuration = slot ? _data->MixDuration(slot->_name, entry->_name) : 0.0f;
    if (slot) {
        if (slot->_next) Retire(std::move(slot->_next));
        if (entry->_mixDuration > 0.0f) {
            entry->_mixingFrom = std::move(slot);
            // Keep stacked crossfades shallow: the oldest goes first.
            TrackEntry* keep = entry.get();
            // With E starting over D, C, B and A, three hops reach B, and A is retired with
            // anything below it. Four entries stay in the chain.
            for (size_t depth = 1; depth < kMaxMixDepth && keep->_mixingFrom; ++depth)
                keep = keep->_mixingFrom.get();
            if (keep->_mixingFrom) Retire(std::move(keep->_mixingFrom));
        } else {
            Retire(std::move(slot));
        }
    }
    slot = std::move(entry);
    // Recorded before the catch-up below, so Start comes ahead of any event the entry reaches in
    // that time. The pointer stays good when the slot is moved, as the entry itself does not move.
    _pending.push_back({Kind::Start, slot.get(), nullptr});
    if (alreadyPlayed > 0.0f) {
        AdvanceMixes(*slot, alreadyPlayed);
        if (slot) Advance(*slot, alreadyPlayed * slot->_timeScale, true);
    }
}

// Ends an entry with everything it owns: what it fades from first, then its queue, then itself,
// which is also the order of their End callbacks. The graveyard keeps it alive for the pending
// list. Null is accepted, so empty slots can be passed.
void AnimationState::Retire(std::unique_ptr<TrackEntry> entry) {
    if (!entry) return;
    if (entry->_mixingFrom) Retire(std::move(entry->_mixingFrom));
    if (entry->_next) Retire(std::move(entry->_next));
    _pending.push_back({Kind::End, entry.get(), nullptr});
    _graveyard.push_back(std::move(entry));
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || static_cast<size_t>(track) >= _tracks.size()) return;
    // The slot stays, now empty. Apply starts from the set-up pose, so what this track alone had
    // changed goes back on the next Apply.
    Retire(std::move(_tracks[track]));
    Dispatch();
}

void AnimationState::ClearTracks() {
    // Retire only records the ends; callbacks, which may resize the track list, wait until this
    // loop is over.
    for (auto& entry : _tracks)
        Retire(std::move(entry));
    Dispatch();
}

TrackEntry* AnimationState::Current(int track) {
    if (track < 0 || static_cast<size_t>(track) >= _tracks.size()) return nullptr;
    return _tracks[track].get();
}

std::string_view AnimationState::CurrentName(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= _tracks.size() || !_tracks[track]) return {};
    return _tracks[track]->_name;
}

void AnimationState::SetData(std::shared_ptr<const SkeletonData> data) {
    _data = std::move(data);
    // Matches by name because the old animation pointer belongs to the old data. The entry's time
    // is left as it was.
    auto rebind = [this](TrackEntry& entry) {
        const AnimationData* animation = _data->FindAnimation(entry._name);
        if (!animation) return false;
        entry._data = _data;
        entry._animation = animation;
        return true;
    };
    for (auto& slot : _tracks) {
        if (!slot) continue;
        // The outgoing side is dropped, not rebound, so the current entry jumps to full weight.
        if (slot->_mixingFrom) Retire(std::move(slot->_mixingFrom));
        if (!rebind(*slot)) {
            Retire(std::move(slot));
            continue;
        }
        for (TrackEntry* entry = slot.get(); entry->_next; entry = entry->_next.get()) {
            if (!rebind(*entry->_next)) {
                // Retire also takes all entries queued behind the missing one. The link is then
                // null, and without the break the loop would step onto it.
                Retire(std::move(entry->_next));
                break;
            }
        }
    }
    Dispatch();
}

// Moves an entry's time and, when `report` is set, records the events and completed passes in
// between. `seconds` already includes the time scales.
void AnimationState::Advance(TrackEntry& entry, float seconds, bool report) {
    const float from = entry._time;
    const float to = from + seconds;
    entry._time = to;
    const bool fresh = std::exchange(entry._fresh, false);
    if (!report) return;
    const AnimationData& animation = *entry._animation;
    const float duration = animation.duration;
    // Events in (lo, hi] of one pass; a fresh start or a new pass includes lo itself.
    auto events = [&](float lo, bool includeLo, float hi) {
        for (const EventKey& key : animation.events)
            if ((includeLo ? key.time >= lo : key.time > lo) && key.time <= hi)
                _pending.push_back({Kind::Event, &entry, &key});
    };
    auto complete = [&] {
        ++entry._passes;
        _pending.push_back({Kind::Complete, &entry, nullptr});
    };
    if (!entry._loop || duration <= 0.0f) {
        // Duration 1, from 0.8 to 1.3: events in (0.8, 1] are reported. Later steps have lo equal
        // to hi and report none. A loop of zero duration also comes here and completes once.
        const float lo = std::min(from, duration), hi = std::min(to, duration);
        if (fresh || lo < hi) events(lo, fresh, hi);
        if (entry._passes == 0 && to >= duration) complete();
        return;
    }
    // Duration 2, from 1.5 to 4.5: passes 0 and 2, lo 1.5, hi 0.5. That reports (1.5, 2], a whole
    // pass, then [0, 0.5], with two completions.
    const double startPass = std::floor(from / duration);
    const double endPass = std::floor(to / duration);
    const float lo = from - static_cast<float>(startPass) * duration;
    const float hi = to - static_cast<float>(endPass) * duration;
    if (startPass == endPass) {
        if (fresh || lo < hi) events(lo, fresh, hi);
        return;
    }
    events(lo, fresh, duration);
    complete();
    // Whole passes skipped by a long step: each still reports once (a huge step is capped, not replayed forever).
    const double whole = std::min(endPass - startPass - 1.0, 64.0);
    for (double p = 0; p < whole; ++p) {
        events(0.0f, true, duration);
        complete();
    }
    // A step landing exactly on a pass end has hi 0 and reports a key at time 0 here. The next
    // step excludes its lower bound, so that key is not reported twice.
    events(0.0f, true, hi);
}

void AnimationState::AdvanceMixes(TrackEntry& entry, float seconds) {
    if (!entry._mixingFrom) return;
    TrackEntry& from = *entry._mixingFrom;
    // Deepest fade first. Mix time runs on the state's clock; the fading entry's own scale affects
    // only its animation time.
    AdvanceMixes(from, seconds);
    Advance(from, seconds * from._timeScale, false);  // fading out: its events and passes no longer count
    entry._mixTime += seconds;
    if (entry._mixTime >= entry._mixDuration) Retire(std::move(entry._mixingFrom));
}

void AnimationState::Update(float seconds) {
    // During a dispatch, pending items and running callbacks still refer to these entries, so an
    // Update called from a callback leaves them.
    if (!_dispatching) _graveyard.clear();
    const float step = seconds * _timeScale;
    for (size_t track = 0; track < _tracks.size(); ++track) {
        TrackEntry* entry = _tracks[track].get();
        if (!entry) continue;
        AdvanceMixes(*entry, step);
        Advance(*entry, step * entry->_timeScale, true);
        // Queued entries whose time has come, with what of this step falls after their start.
        while (entry->_next && entry->_time >= entry->_next->_delay) {
            // Taken out of the queue before Begin, which retires whatever is still queued on the
            // entry it replaces. Entries behind `next` stay attached to it.
            std::unique_ptr<TrackEntry> next = std::move(entry->_next);
            const float over = entry->_time - next->_delay;
            // The overshoot is in the old entry's scaled time: 0.1 at scale 2 is 0.05 seconds. The
            // lower limit avoids dividing by zero.
            Begin(static_cast<int>(track), std::move(next), over / std::max(entry->_timeScale, 1e-6f));
            // The slot holds a new entry now; reading it again lets one long step start several
            // queued entries.
            entry = _tracks[track].get();
        }
    }
    Dispatch();
}

// Writes only what the animation keys. Bone values are relative to the set-up pose, not to what
// `pose` holds, so a higher track replaces a lower one: rest 10 with key 30 gives 40 whatever was
// there.
void AnimationState::ApplyAnimation(const TrackEntry& entry, Pose& pose) const {
    const AnimationData& animation = *entry._animation;
    const float time = entry.AnimationTime();
    const auto& setup = _data->Bones();
    for (const BoneTimeline& timeline : animation.bones) {
        const glm::vec2 value = timeline.Sample(time);
        BonePose& bone = pose.bones[timeline.bone];
        const BoneData& rest = setup[timeline.bone];
        switch (timeline.property) {
            case BoneTimeline::Property::Rotate:
                bone.rotation = rest.rotation + value.x;
                break;
            case BoneTimeline::Property::Translate:
                bone.position = rest.position + value;
                break;
            case BoneTimeline::Property::Scale:
                bone.scale = rest.scale * value;
                break;
        }
    }
    for (const SlotTimeline& timeline : animation.slots) {
        if (!timeline.attachments.empty())
            if (const AttachmentKey* key = timeline.AttachmentAt(time))
                pose.attachments[timeline.slot] = &key->attachment;
        if (!timeline.colors.empty()) pose.colors[timeline.slot] = timeline.SampleColor(time);
    }
    // The last key at or before `time` wins; before the first key the lower tracks' order stands.
    // An empty order in a key means the set-up order.
    if (!animation.drawOrder.empty()) {
        const DrawOrderKey* current = nullptr;
        for (const DrawOrderKey& key : animation.drawOrder)
            if (key.time <= time) current = &key;
        if (current) pose.drawOrder = current->order.empty() ? nullptr : &current->order;
    }
}

// Both sides of a crossfade are posed over `base`, the result of the lower tracks. A bone keyed
// only by the outgoing side fades back to it: 30 over a base of 10 is 25 at alpha 0.25. `depth`
// gives each level of the chain its own scratch pose.
void AnimationState::PoseOf(TrackEntry& entry, const Pose& base, Pose& out, size_t depth) {
    if (!entry._mixingFrom) {
        out = base;
        ApplyAnimation(entry, out);
        return;
    }
    Pose& from = _scratch[depth];
    PoseOf(*entry._mixingFrom, base, from, depth + 1);
    out = base;
    ApplyAnimation(entry, out);
    const float alpha = entry.MixAlpha();
    for (size_t i = 0; i < out.bones.size(); ++i)
        out.bones[i] = Mix(from.bones[i], out.bones[i], alpha);
    for (size_t i = 0; i < out.colors.size(); ++i)
        out.colors[i] = Lerp(from.colors[i], out.colors[i], alpha);
    // What a slot shows cannot blend: the outgoing animation keeps it for the first half of the crossfade.
    if (alpha < 0.5f) {
        out.attachments = from.attachments;
        out.drawOrder = from.drawOrder;
    }
}

void AnimationState::Apply(Skeleton& skeleton) {
    // Compares the data objects themselves, as bone and slot indices and the pointers in a pose
    // belong to one of them.
    if (skeleton.Data() != _data) {
        Log::Error("An animation state of {} cannot pose a figure of {}", _data->Name(), skeleton.Data()->Name());
        return;
    }
    size_t depth = 0;
    for (const auto& entry : _tracks)
        depth = std::max(depth, ChainDepth(entry.get(), &TrackEntry::_mixingFrom));
    // Pose 0 is the running result, 1 the track's output, and 2 onwards the fading entries: a
    // chain of 3 uses 2 and 3.
    _scratch.resize(depth + 3);  // sized before use: the poses are held by reference while posing

    Pose& current = _scratch[0];
    const auto& bones = _data->Bones();
    const auto& slots = _data->Slots();
    current.bones.resize(bones.size());
    for (size_t i = 0; i < bones.size(); ++i)
        current.bones[i] = {bones[i].position, bones[i].rotation, bones[i].scale};
    current.attachments.resize(slots.size());
    current.colors.resize(slots.size());
    for (size_t i = 0; i < slots.size(); ++i) {
        current.attachments[i] = &slots[i].attachment;
        current.colors[i] = slots[i].color;
    }
    current.drawOrder = nullptr;
    for (const auto& entry : _tracks) {
        if (!entry) continue;
        PoseOf(*entry, current, _scratch[1], 2);
        // Swaps contents, so `current` still names the running result and the old buffers are
        // reused for the next track.
        std::swap(_scratch[0], _scratch[1]);
    }

    const Pose& pose = _scratch[0];
    skeleton.Poses() = pose.bones;
    for (size_t i = 0; i < slots.size(); ++i) {
        skeleton.Slots()[i].attachment = *pose.attachments[i];
        skeleton.Slots()[i].color = pose.colors[i];
    }
    std::vector<int>& order = skeleton.DrawOrder();
    if (pose.drawOrder) {
        order = *pose.drawOrder;
    } else {
        order.resize(slots.size());
        for (size_t i = 0; i < slots.size(); ++i)
            order[i] = static_cast<int>(i);
    }
    // Comes last, since it works from the local poses written above.
    skeleton.UpdateWorldTransforms();
}

void AnimationState::Dispatch() {
    if (_dispatching) return;  // the outer dispatch picks up what callbacks add
    _dispatching = true;
    // Expires when the state is destroyed. Being a local, it can still be asked after that.
    const std::weak_ptr<bool> alive = _alive;
    for (size_t i = 0; i < _pending.size(); ++i) {
        // Copied, because a callback may add to the list and reallocate it. The loop uses an index
        // and reads the size again for the same reason.
        const Pending p = _pending[i];
        TrackEntry& entry = *p.entry;
        // A throwing callback is logged and the others still run (EmptyHandleError from a destroyed target, say).
        detail::Guarded("A figure's animation callback", [&] {
            switch (p.kind) {
                case Kind::Start:
                    OnStart.Raise(entry);
                    // A listener of the state's event may have destroyed the state and this entry
                    // with it, so `alive` is tested before the entry is touched.
                    if (!alive.expired() && entry.onStart) entry.onStart(entry);
                    break;
                case Kind::Complete:
                    OnComplete.Raise(entry);
                    if (!alive.expired() && entry.onComplete) entry.onComplete(entry);
                    break;
                case Kind::End:
                    OnEnd.Raise(entry);
                    if (!alive.expired() && entry.onEnd) entry.onEnd(entry);
                    break;
                case Kind::Event: {
                    const SkeletonEvent event{p.key};
                    OnEvent.Raise(entry, event);
                    if (!alive.expired() && entry.onEvent) entry.onEvent(entry, event);
                    break;
                }
            }
        });
        if (alive.expired()) return;  // a callback destroyed the state: touch nothing of it
    }
    // Cleared only once the list is used up, including what callbacks added; until then nested
    // calls rely on this loop.
    _pending.clear();
    _dispatching = false;
}

}  // namespace engine
