#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/registry/ordered_map.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/task/routine.h"
#include "engine/task/task.h"
#include "engine/ui/text/text.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/selectable.h"
#include "foundation/sequence/callback_sequence_inspector.h"
#include "gameplay/stage/stage_types.h"

namespace engine {
template <class T>
class Class;
}

namespace game {

/// One result panel, a template per mode and outcome: the level number, the equipped skin's picture or figure
/// acting out the result, the sound and haptics of it, and on a loss a light that flickers until the panel goes.
/// The result screen wires its buttons.
class ResultSetup : public engine::Component {
public:
    static void Describe(engine::Class<ResultSetup>& type);

    engine::Button* NextBtn() const { return _nextBtn.Get(); }
    engine::Button* ReplayBtn() const { return _replayBtn.Get(); }
    engine::Button* HomeBtn() const { return _homeBtn.Get(); }
    engine::Button* ReplayWithBtn() const { return _replayWithBtn.Get(); }
    bool IsWin() const { return _isWin; }
    E_Mode Mode() const { return _mode; }

    /// Raised when the result picture shows.
    engine::Event<> OnAvaDisplay;

protected:
    void OnStart() override;

private:
    engine::Task<> Co_Start();
    engine::Task<> Co_Lose(engine::Handle<ResultSetup> self, std::shared_ptr<engine::SkeletonData> data);
    engine::Task<> Co_Win(engine::Handle<ResultSetup> self, std::shared_ptr<engine::SkeletonData> data);
    engine::Task<> Co_Light();
    /// The figure acting `animation` when its data has both that animation and that skin; else `picture` (which
    /// may be empty) in the picture frame.
    void ShowResultFigure(const std::shared_ptr<engine::SkeletonData>& data, const std::string& animation,
                          std::shared_ptr<engine::Sprite> picture);
    bool HomeNotice() const;

    engine::Handle<engine::Button> _nextBtn, _replayBtn, _homeBtn, _replayWithBtn;
    glm::vec2 _offsetNhapnhay{2.0f, 4.0f};  // seconds the light stays steady, least and most
    glm::vec2 _offsetsang{0.04f, 0.12f};    // seconds of each flicker step, least and most
    engine::Handle<engine::Image> _light;
    engine::Handle<engine::Text> _stageDisplay;
    engine::Handle<engine::Text> _description;
    bool _isWin = false;
    engine::Handle<CallbackSequenceInspector> _uiEff;
    engine::Handle<engine::SkeletonGraphic> _skeleton;
    E_Mode _mode = E_Mode::Hide;
    engine::Handle<engine::Object> _homeNoti;
    engine::Handle<engine::Image> _avaDisplay;
    engine::Handle<engine::Object> _hardDecor;
    engine::OrderedMap<E_ItemType, engine::Handle<engine::Object>> _itemsReward;
    engine::RoutineHandle _lightRoutine;
};

}  // namespace game
