/*
 * Drives the slot-machine screen from first placement to the load of the gameplay scene. OnActive
 * turns the strip before the spin, then OnStart runs Co_Start, which awaits Spin, one more second
 * and Nextlevel. Spin picks the target from the current stage's mode, scrolls the labels while a
 * second tween changes the notice text, then hands over to Co_Highlight and Co_ShowPicture. All
 * heights go through SpinStrip, so the strip's start and its stop share one rest position. Since
 * the screen can be destroyed during a wait, a handle to it is tested before members are used
 * again.
 */
#include "meta/spin/spin_next_level_controller.h"

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/run.h"
#include "engine/registry/registry.h"
#include "engine/task/routine.h"
#include "engine/task/waits.h"
#include "foundation/util/ostra_utilities.h"
#include "gameplay/profile/user.h"
#include "gameplay/stage/stage_config_so.h"
#include "gameplay/stage/stage_data.h"
#include "level/session/gameplay_controller.h"
#include "meta/common/screen_leave.h"
#include "meta/spin/spin_strip.h"
#include "meta/win/reveal_tweens.h"
#include "presentation/audio/audio_control.h"

namespace game {

namespace {

constexpr const char* kSpinSound = "lotto";
constexpr const char* kConfirmSound = "Mode confirm";
constexpr const char* kAppearSound = "Character appear";
constexpr float kGroupRaisedY = 750.0f;  // where the strip group goes once the mode is chosen

// A mode without a label reads as height 0, so the sums in OnActive and Spin still get a finite
// number; SetLabelY then skips that mode.
float LabelY(const SpinNextLevelController::ModeObject& mode) {
    const engine::RectTransform* label = mode.spinText.Get();
    return label ? label->AnchoredPosition().y : 0.0f;
}

void SetLabelY(const SpinNextLevelController::ModeObject& mode, float y) {
    if (engine::RectTransform* label = mode.spinText.Get()) {
        // The position is read first so that x keeps its value and just the height changes.
        glm::vec2 at = label->AnchoredPosition();
        at.y = y;
        label->SetAnchoredPosition(at);
    }
}

// The mode of a stage, or none (logged) when the catalogue has no such stage.
std::optional<E_Mode> StageMode(int stageId) {
    const std::shared_ptr<StageData> stage = StageConfig_SO::LoadStage(stageId);
    if (!stage) {
        engine::Log::Warning("[SpinNextLevel] No stage {} in the catalogue", stageId);
        return std::nullopt;
    }
    return stage->Mode();
}

}  // namespace

void SpinNextLevelController::OnActive(const std::any&) {
    const int stageId = User::StageId();
    // Stage 1 has no stage before it, so the strip keeps its authored placement. The same happens
    // further down when the previous stage is missing or its mode has no label.
    if (stageId == 1) return;
    const std::optional<E_Mode> previous = StageMode(stageId - 1);
    const ModeObject* shown = previous ? _modesText.Find(*previous) : nullptr;
    if (!shown) return;
    // Taken once before the loop, because the loop moves this label too. With the band 300/-300
    // and labels at 200, 0 and -200, an offset of 200 gives 0, -200 and -400; the last one wraps
    // round to 200.
    const float offset = LabelY(*shown);
    for (const auto& [mode, entry] : _modesText)
        SetLabelY(entry, SpinStrip::Wrap(LabelY(entry) - offset, _offsetAnchorY));
}

void SpinNextLevelController::OnStart() {
    engine::StartRoutine(*this, &SpinNextLevelController::Co_Start);
}

void SpinNextLevelController::OnDestroy() {
    if (AudioControl* audio = AudioControl::Instance()) audio->StopClip(kSpinSound, 0.5f);
}

// Spin also returns when there is nothing to spin, so the level still starts after the one-second
// pause. Each wait is followed by a handle test, as Nextlevel needs a living screen.
engine::Task<> SpinNextLevelController::Co_Start() {
    const engine::Handle<SpinNextLevelController> self(this);
    co_await Spin();
    if (!self) co_return;
    co_await engine::Delay(1.0);
    if (!self) co_return;
    Nextlevel();
}

void SpinNextLevelController::Nextlevel() {
    ScreenLeave::Load(*this, GameplayController::GAMEPLAY_SCENE_NAME);
}

engine::Task<> SpinNextLevelController::Spin() {
    const engine::Handle<SpinNextLevelController> self(this);
    // The sound starts before the mode is looked up, so the early return below has to stop it
    // again. On the normal path the delayed routine does so, and OnDestroy covers a screen that
    // goes away sooner.
    if (AudioControl* audio = AudioControl::Instance())
        audio->PlaySfx(kSpinSound, 0.35f, 1.0f, true, 0.5f, AudioControl::GroupDefaultSfx);

    // User::StageId() is already the stage about to be played here; OnActive takes the one before
    // it as the previous stage.
    const std::optional<E_Mode> next = StageMode(User::StageId());
    const ModeObject* found = next ? _modesText.Find(*next) : nullptr;
    if (!next || !found) {
        engine::Log::Warning("[SpinNextLevel] The screen has no label for the next stage's mode; nothing to spin");
        if (AudioControl* audio = AudioControl::Instance()) audio->StopClip(kSpinSound, 0.5f);
        co_return;
    }
    // Set once a label is known to exist, so Target() keeps its initial Hide when the spin is
    // given up.
    _target = *next;
    const ModeObject target = *found;  // a copy: the map is not touched meanwhile, but the copy needs no care
    RefreshCharacter(_target);

    const float band = std::abs(_offsetAnchorY.x - _offsetAnchorY.y);
    const float y0 = LabelY(target);
    const float duration = engine::Random::Range(_offsetTime.x, _offsetTime.y);
    // The heights at the start of the spin, in the map's iteration order. PlaceLabels pairs them
    // with the entries by index, so the map must keep its order and size until the scroll ends.
    std::vector<float> origin;
    origin.reserve(_modesText.Size());
    for (const auto& [mode, entry] : _modesText)
        origin.push_back(LabelY(entry));

    // The notice line runs through the modes' texts, three changes a turn at most.
    const float interval = SpinStrip::NoticeInterval(duration, _offsetLoop);
    // Shared pointers keep these values alive inside the tween's callbacks after this scope has
    // moved on. The tween's own progress is not read for the text; it just gives a per-frame
    // update for the length of the spin.
    auto flicker = std::make_shared<std::pair<float, size_t>>(0.0f, 0);  // time gathered, entry shown
    auto progress = std::make_shared<float>(0.0f);
    _notiFlicker =
        engine::TweenTo([progress] { return *progress; }, [progress](float v) { *progress = v; }, 1.0f, duration)
            .SetEase(engine::Ease::Linear)
            .SetTarget(engine::Handle<engine::Component>(this))
            .OnUpdate([this, flicker, interval] {
                // The time is tested before this frame's delta is added, so a change comes on the
                // first update after the interval has been exceeded. For 3 seconds and 2 turns the
                // interval is 3 / 2 / 3 = 0.5 s. With no turns it is infinite and the text stays.
                if (flicker->first > interval) {
                    // The index moves before the text is set, so the first change shows entry 1,
                    // or entry 0 again if there is just one. The map cannot be empty here, since
                    // the target was found in it.
                    flicker->second = (flicker->second + 1) % _modesText.Size();
                    if (engine::Text* noti = _noti.Get())
                        noti->SetText(_modesText.Entries()[flicker->second].second.noti);
                    flicker->first = 0.0f;
                } else {
                    flicker->first += engine::Run::Current().GetClock().DeltaTime();
                }
            });

    // The sound is told to stop at three quarters of the spin, while the strip is slowing down:
    // after 2.25 s of a 3 s spin. This runs beside the scroll and does not hold it up.
    OstraUtilities::InvokeRoutine(
        *this,
        [] {
            if (AudioControl* audio = AudioControl::Instance()) audio->StopClip(kSpinSound, 0.5f);
        },
        0.75f * duration);

    auto scrolled = std::make_shared<float>(0.0f);
    // The tween runs over the distance scrolled, not over a height, so one value moves all labels.
    // A target at 200 in the band 300/-300 with 2 turns scrolls 200 + 1200 = 1400; 200 - 1400 =
    // -1200 wraps to 0.
    co_await engine::TweenTo([scrolled] { return *scrolled; },
                             [this, scrolled, origin](float value) {
                                 *scrolled = value;
                                 PlaceLabels(origin, value);
                             },
                             SpinStrip::Distance(y0, band, _offsetLoop), duration)
        .SetEase(engine::Ease::InOutQuint)
        .SetTarget(engine::Handle<engine::Component>(this))
        .Completion();
    if (!self) co_return;

    co_await Co_Highlight(self, target);
    if (!self) co_return;
    if (engine::RectTransform* group = _group.Get()) {
        // The group may be destroyed while it moves, so the callbacks hold a handle to it and test
        // it on each use.
        const engine::Handle<engine::RectTransform> weak(group);
        co_await engine::TweenTo([weak] { return weak ? weak->AnchoredPosition().y : 0.0f; },
                                 [weak](float y) {
                                     if (!weak) return;
                                     glm::vec2 at = weak->AnchoredPosition();
                                     at.y = y;
                                     weak->SetAnchoredPosition(at);
                                 },
                                 kGroupRaisedY, 0.5f)
            .SetTarget(engine::Handle<engine::Component>(group))
            .Completion();
        if (!self) co_return;
    }
    co_await Co_ShowPicture(self, target);
}

void SpinNextLevelController::PlaceLabels(const std::vector<float>& origin, float distance) {
    size_t i = 0;
    for (const auto& [mode, entry] : _modesText) {
        // Computed from the starting height each time, not from the label's present one, so no
        // rounding error builds up over the frames and the last value alone decides where the
        // strip stops.
        if (i < origin.size()) SetLabelY(entry, SpinStrip::Wrap(origin[i] - distance, _offsetAnchorY));
        ++i;
    }
}

void SpinNextLevelController::RefreshCharacter(E_Mode mode) {
    // Hide is the fallback of this choice: a mode other than Hunter or Collect refreshes the hide
    // figure.
    engine::Handle<engine::SkeletonGraphic> figure = mode == E_Mode::Hunter    ? _huntSkeleton
                                                     : mode == E_Mode::Collect ? _collectSkeleton
                                                                               : _hideSkeleton;
    if (!figure) return;
    User::UpdateSkeletonGraphic(figure).OwnedBy(engine::Handle<engine::Component>(this)).Forget();
}

engine::Task<> SpinNextLevelController::Co_Highlight(engine::Handle<SpinNextLevelController> self, ModeObject target) {
    // The flicker has to end before the final text is set, or a late update could replace it with
    // another mode's text.
    _notiFlicker.Kill();
    if (engine::Text* noti = _noti.Get()) noti->SetText(target.noti);
    if (engine::Image* light = _light.Get()) {
        const engine::Handle<engine::Image> weak(light);
        // Not awaited: the light fills while the label and the glow pulse.
        engine::TweenTo([weak] { return weak ? weak->FillAmount() : 1.0f; },
                        [weak](float amount) {
                            if (weak) weak->SetFillAmount(amount);
                        },
                        1.0f, 0.3f)
            .SetTarget(engine::Handle<engine::Component>(light));
    }
    // Two yoyo loops take the scale to 1.15 and back, 0.25 s each way. The label's pulse is not
    // awaited; the glow's equal one at the end sets how long this step lasts, and without a glow
    // the step returns at once.
    if (engine::RectTransform* label = target.spinText.Get())
        RevealTweens::ScaleTo(label->GetObject(), 1.15f, 0.25f, engine::Ease::OutQuad)
            .SetLoops(2, engine::LoopType::Yoyo);
    if (AudioControl* audio = AudioControl::Instance()) audio->PlaySfx(kConfirmSound);
    engine::Image* glow = _glowText.Get();
    if (!glow) co_return;
    if (std::shared_ptr<engine::Sprite> sprite = target.glowSprite.Get()) {
        // The sprite goes in before SetNativeSize, which takes the size from the sprite. Without a
        // glow sprite the image keeps the one it has.
        glow->SetSprite(std::move(sprite));
        glow->SetNativeSize();
    }
    glow->GetObject().SetActive(true);
    co_await RevealTweens::ScaleTo(glow->GetObject(), 1.15f, 0.25f, engine::Ease::OutQuad)
        .SetLoops(2, engine::LoopType::Yoyo)
        .Completion();
}

engine::Task<> SpinNextLevelController::Co_ShowPicture(engine::Handle<SpinNextLevelController> self,
                                                       ModeObject target) {
    if (AudioControl* audio = AudioControl::Instance()) audio->PlaySfx(kAppearSound);
    engine::ClipAnimation* anim = target.anim.Get();
    if (!anim) co_return;
    // The picture's object starts hidden, so it is switched on before its clip is played.
    anim->GetObject().SetActive(true);
    engine::ClipState* clip = anim->StateAt(0);
    if (!clip) {
        engine::Log::Warning("[SpinNextLevel] The picture of the chosen mode has no clip");
        co_return;
    }
    const float length = clip->Length();
    anim->Play(clip->Name());
    // Holds Spin open for the clip's length, so the pause in Co_Start begins after the picture has
    // played. Without an animation or a clip there is no wait here.
    co_await engine::Delay(length);
}

void SpinNextLevelController::ModeObject::Describe(engine::Class<ModeObject>& type) {
    type.Field("spinText", &ModeObject::spinText)
        .Field("anim", &ModeObject::anim)
        .Field("noti", &ModeObject::noti)
        .Field("glowSprite", &ModeObject::glowSprite);
}

// The quoted names are what the registry knows the members by; renaming a member in C++ does not
// change them. Nextlevel is registered as an operation, so it can be called by name as well as
// from Co_Start.
void SpinNextLevelController::Describe(engine::Class<SpinNextLevelController>& type) {
    type.Field("_offsetAnchorY", &SpinNextLevelController::_offsetAnchorY)
        .Field("_spinSpeedCurve", &SpinNextLevelController::_spinSpeedCurve)
        .Field("_offsetLoop", &SpinNextLevelController::_offsetLoop)
        .Field("_offsetTime", &SpinNextLevelController::_offsetTime)
        .Field("_noti", &SpinNextLevelController::_noti)
        .Field("_glowText", &SpinNextLevelController::_glowText)
        .Field("_light", &SpinNextLevelController::_light)
        .Field("_group", &SpinNextLevelController::_group)
        .Field("_hideSkeleton", &SpinNextLevelController::_hideSkeleton)
        .Field("_collectSkeleton", &SpinNextLevelController::_collectSkeleton)
        .Field("_huntSkeleton", &SpinNextLevelController::_huntSkeleton)
        .Field("_modesText", &SpinNextLevelController::_modesText)
        .Operation("Nextlevel", &SpinNextLevelController::Nextlevel);
}

}  // namespace game
