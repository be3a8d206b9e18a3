/*
 * Builds a list of animation steps into one paused tween, plays it forwards or backwards, and
 * finds tweeners by id in a table kept per run. The tween is made at creation, or earlier if a
 * play or query needs it, and survives completion so that it can be replayed. The creation, enable
 * and start callbacks compare the play setting to decide which of them calls Play. At completion
 * the authored calls run first, then the listeners in code.
 */
#include "presentation/tween/ins_tweener.h"

#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/registry/registry.h"
#include "presentation/theme/theme_token.h"

namespace game::Ostrany::InsTweener {
namespace {

// Weak entries: a destroyed tweener reads as absent even if its removal was missed.
struct TweenerRegistry {
    std::unordered_map<std::string, engine::Handle<InsTweener>> byId;
};

}  // namespace

void InsTweener::Describe(engine::Class<InsTweener>& type) {
    type.Field("_id", &InsTweener::_id)
        .Field("_playAtTime", &InsTweener::_playAtTime)
        .Field("_hideOnAwake", &InsTweener::_hideOnAwake)
        .Field("_iTweens", &InsTweener::_iTweens)
        .Field("onComplete", &InsTweener::onComplete)
        .Operation("Play", &InsTweener::Play)
        .Operation("PlayBackwards", &InsTweener::PlayBackwards);
}

InsTweener::InsTweener(std::string id, std::vector<std::unique_ptr<iTween<>>> steps, PlayAtTime playAtTime,
                       bool hideOnAwake)
    : _id(std::move(id)), _playAtTime(playAtTime), _hideOnAwake(hideOnAwake), _iTweens(std::move(steps)) {}

InsTweener* InsTweener::FindTweenById(std::string_view id) {
    auto& byId = engine::PerRun<TweenerRegistry>().byId;
    if (const auto found = byId.find(std::string(id)); found != byId.end())
        if (InsTweener* tweener = found->second.Get()) return tweener;
    engine::Log::Info("Can't find tween id {}", id);
    return nullptr;
}

void InsTweener::Add(InsTweener& tweener) {
    if (tweener._id.empty()) return;  // an id-less tweener cannot be found, so it is not listed
    // Assignment replaces an earlier tweener under the same id, so the newest one is found.
    engine::PerRun<TweenerRegistry>().byId[tweener._id] = engine::Handle<InsTweener>(&tweener);
}

void InsTweener::Remove(InsTweener& tweener) {
    if (!tweener._id.empty()) engine::PerRun<TweenerRegistry>().byId.erase(tweener._id);
}

void InsTweener::Reset() {
    _id = OstraFlexTheme::NewGuidText();
}

void InsTweener::CreateTween() {
    // Completion reaches the tweener through a handle: the tween may outlive it.
    const engine::Handle<InsTweener> self(this);
    const auto onDone = [self] {
        if (InsTweener* tweener = self.Get()) tweener->Finished();
    };
    if (_iTweens.size() == 1) {
        // A lone step plays on its own, whatever its link.
        if (_iTweens[0]) _tween = _iTweens[0]->Play();
        // Without this the tween would be freed at its first completion and could not be rewound
        // or played backwards.
        if (_tween) _tween->OnComplete(onDone).SetAutoKill(false);
    } else {
        // An empty step list also takes this branch and gives an empty sequence.
        engine::Sequence sequence = engine::NewSequence();
        for (const auto& step : _iTweens) {
            if (!step) continue;
            // For example, with no delays, Appear 0.4 s, Join 0.4 s, Await 1 s and Appear 0.4 s
            // start at 0, 0, 0.4 and 1.4, and the whole lasts 1.8 s.
            switch (step->Link()) {
                case TweenLink::Appear:
                    if (auto tween = step->Play()) sequence.Append(*tween);
                    break;
                case TweenLink::Join:
                    if (auto tween = step->Play()) sequence.Join(*tween);
                    break;
                case TweenLink::Await:
                    sequence.AppendInterval(step->Duration());
                    break;
            }
        }
        sequence.OnComplete(onDone).SetAutoKill(false);
        _tween = sequence;
    }
    if (_tween) _tween->Pause();
}

void InsTweener::Finished() {
    onComplete.Invoke();
    _completed.Raise();
}

engine::Tween InsTweener::Tween() {
    // A lone step that yields no tween leaves the field empty, so the next call tries to build
    // again.
    if (!_tween) CreateTween();
    return _tween ? *_tween : engine::Tween{};
}

float InsTweener::Duration() {
    const engine::Tween tween = Tween();
    return tween.IsAlive() ? tween.Duration(true) : 0.0f;
}

void InsTweener::Play() {
    GetObject().SetActive(true);  // may play already, through the play-when-enabled setting
    if (!_tween) CreateTween();
    if (!_tween || !_tween->IsAlive()) return;
    // Only a completed tween goes back to the start; one stopped midway continues from where it
    // stands.
    if (_tween->IsComplete()) _tween->Rewind();
    _tween->PlayForward();
}

// Unlike Play, this does not activate the object, so a hidden one stays hidden.
void InsTweener::PlayBackwards() {
    if (!_tween) CreateTween();
    if (!_tween || !_tween->IsAlive()) return;
    // Goto to the end renders the end values without the completion calls.
    if (!_tween->IsComplete()) _tween->Goto(_tween->Duration(true));
    _tween->PlayBackwards();
}

void InsTweener::OnCreate() {
    if (!_tween) CreateTween();
    // CreateTween pauses what it builds, so this matters only for a tween built before creation,
    // for example through Tween().
    if (_tween) _tween->Pause();
    Add(*this);
    // Hiding takes precedence over playing at creation: Play would activate the object again. The
    // tweener is already listed by now, so it can still be found by id and played.
    if (_hideOnAwake) {
        GetObject().SetActive(false);
        return;
    }
    if (_playAtTime == PlayAtTime::Create) Play();
}

void InsTweener::OnEnable() {
    if (_playAtTime == PlayAtTime::Enable) Play();
}

void InsTweener::OnStart() {
    if (_playAtTime == PlayAtTime::FirstFrame) Play();
}

void InsTweener::OnDestroy() {
    Remove(*this);
    // Nothing else owns the tween now: free it at once when idle, or when it completes.
    if (_tween && _tween->IsAlive()) {
        if (_tween->IsPlaying()) {
            // The completion callback may still run after this, but its handle then reads as null
            // and Finished is not called.
            _tween->SetAutoKill(true);
        } else {
            _tween->Kill();
        }
    }
}

}  // namespace game::Ostrany::InsTweener
