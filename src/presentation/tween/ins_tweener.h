#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/registry/scene_event.h"
#include "engine/tween/tween.h"
#include "presentation/tween/i_tween.h"

namespace engine {
template <class T>
class Class;
}

namespace game::Ostrany::InsTweener {

/// An authored animation: a list of steps built once, at creation, into one paused tween that is replayed on
/// demand or at a chosen moment. Building puts every "from" target at its start value at once. Tweeners are
/// found by id (the last one created under an id wins; destroying any one of them removes the id).
class InsTweener : public engine::Component {
public:
    enum class PlayAtTime : int32_t { Manual = 0, Create = 1, Enable = 2, FirstFrame = 3 };

    static void Describe(engine::Class<InsTweener>& type);

    InsTweener() = default;
    /// A tweener made in code; scenes author the same fields.
    InsTweener(std::string id, std::vector<std::unique_ptr<iTween<>>> steps, PlayAtTime playAtTime = PlayAtTime::Manual,
               bool hideOnAwake = false);

    /// The tweener registered under `id`, or null (logged).
    static InsTweener* FindTweenById(std::string_view id);

    /// Shows the object and plays forward, from the start when the last play completed.
    void Play();
    /// Jumps to the end when not complete (without the completion calls), then plays backwards.
    void PlayBackwards();
    /// The built tween, building it when needed; dead when the steps give nothing to play.
    engine::Tween Tween();
    /// Seconds of the whole tween, loops included; 0 when there is none.
    float Duration();
    const std::string& Id() const { return _id; }
    /// Gives the tweener a fresh id (authoring tools).
    void Reset();

    /// Authored calls run when the tween completes.
    engine::SceneEvent onComplete;
    /// The same moment, for code.
    engine::Event<>& Completed() { return _completed; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void CreateTween();
    void Finished();
    static void Add(InsTweener& tweener);
    static void Remove(InsTweener& tweener);

    std::string _id;
    PlayAtTime _playAtTime = PlayAtTime::Manual;
    bool _hideOnAwake = false;
    std::vector<std::unique_ptr<iTween<>>> _iTweens;
    std::optional<engine::Tween> _tween;
    engine::Event<> _completed;
};

}  // namespace game::Ostrany::InsTweener
