#pragma once

#include <any>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/registry/ordered_map.h"
#include "engine/task/routine.h"
#include "engine/task/task.h"
#include "engine/ui/layout/rect_transform.h"
#include "gameplay/skins/skin_piece_info_so.h"
#include "level/end/result_scene_data.h"
#include "meta/result/result_setup.h"
#include "presentation/screens/controller.h"

namespace engine {
template <class T>
class Class;
}

namespace game {

/// The "Result" popup over a finished level: the skin-piece strip on a win, the panel of the mode and outcome, and
/// Next, Replay, Home and replay-with-item. A button logs, chooses the next step and closes; the step runs once the
/// screen has hidden, after the level-end interstitial (skipped for the win that reaches the remote
/// "show_ad_stage_played"). The step is held by value, so it runs whatever became of the screen meanwhile.
class ResultController : public Vx::View::Controller {
public:
    static constexpr const char* RESULT_SCENE_NAME = "Result";
    static constexpr float NativeAdMaxOffset = 350.0f;  // canvas units
    static constexpr float RefHeight = 2160.0f;         // of a 1080-wide screen
    static constexpr float MaxHeight = 2600.0f;
    /// The open argument; the level screen fills it.
    using SceneData = ResultSceneData;

    static void Describe(engine::Class<ResultController>& type);

    std::string SceneName() const override { return RESULT_SCENE_NAME; }
    void OnActive(const std::any& data) override;
    void OnHidden() override;
    /// The back key does nothing: only a button says where to go from a finished level. Without a panel (its
    /// template missing) there is no button, and the back key goes home instead.
    void OnKeyBack() override;

    void Next();
    void Replay();
    void Home();
    void ReplayWith();

    const SceneData& Data() const { return _data; }
    ResultSetup* Setup() const { return _setup.Get(); }
    /// The lift given to the content over a native ad (0 without one).
    float Lift() const { return _lift; }

protected:
    void OnStart() override;
    void OnPause(bool paused) override;

private:
    engine::Task<> Co_Start();
    engine::Task<> Co_SlidePieceStrip();
    /// Writes the play type, logs the button's three events; `to` is where the player is sent.
    void LogButton(const std::string& playType, const std::string& to, const std::string& reason,
                   const std::string& buttonName, const std::string& firebaseEvent);
    /// A button's last act: keep `step` for after the hide and close.
    void ChooseAndClose(std::function<void()> step);
    bool Answerable() const { return !IsLeaving() && !_chosen; }
    std::string Outcome() const { return _data.isWin ? "win" : "lose"; }

    engine::Handle<engine::RectTransform> _container;
    std::string _sceneLoseNoBonus;  // panel template
    engine::Handle<CanvasSkinPiece> _canvasSkin;
    engine::Handle<engine::Object> _canvasPieceNothing;
    engine::OrderedMap<std::string, std::string> _scenePrefab;  // key -> panel template
    SceneData _data;
    engine::Handle<ResultSetup> _setup;
    std::function<void()> _onHidden;
    std::string _stageText;  // the displayed level at opening, sent with every button event
    float _lift = 0.0f;
    bool _chosen = false;
    bool _rewardPending = false;
    engine::Subscription _next, _replay, _home, _replayWith;
};

}  // namespace game
