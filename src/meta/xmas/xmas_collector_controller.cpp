/*
 * Runs the letter popup from opening to reward. OnActive stores the letter passed in and has to
 * come before OnStart, whose routine reads it to choose the socket that pops. The routine shows
 * the owned letters, waits for the pop and then tests for the full set, so the completion
 * animation does not start while a letter is still growing. Claim writes the reward to the profile
 * and leaves through Close, while StartNow hands over to the level.
 */
#include "meta/xmas/xmas_collector_controller.h"

#include "engine/core/log.h"
#include "engine/registry/registry.h"
#include "engine/task/routine.h"
#include "engine/tween/tween.h"
#include "engine/ui/layout/rect_transform.h"
#include "foundation/constants/const.h"
#include "gameplay/profile/user.h"
#include "meta/common/gameplay_entry.h"
#include "meta/common/screen_leave.h"

namespace game {

void XmasCollectorController::OnActive(const std::any& data) {
    Controller::OnActive(data);
    // The cast matches std::string exactly, so a plain string literal in the argument would count
    // as another type. An empty argument leaves _newChar empty without a warning.
    if (const auto* letter = std::any_cast<std::string>(&data)) {
        _newChar = *letter;
    } else if (data.has_value()) {
        engine::Log::Warning("[XmasCollector] Opened with a {} instead of a letter: no letter is new",
                             data.type().name());
    }
}

void XmasCollectorController::OnStart() {
    engine::StartRoutine(*this, &XmasCollectorController::Co_Start);
}

engine::Task<> XmasCollectorController::Co_Start() {
    for (const char* letter : Const::CharsCollect) {
        if (!User::OwnItem(Const::CharCollectKey(letter))) continue;
        // Sockets are switched on here but not off: a letter that is not owned keeps the state the
        // scene gave it, and a letter with no image is passed over.
        if (const auto* image = _charCollects.Find(letter); image && *image) (*image)->GetObject().SetActive(true);
    }
    if (!_newChar.empty()) {
        const auto* entry = _charCollects.Find(_newChar);
        engine::Image* image = entry ? entry->Get() : nullptr;
        engine::RectTransform* rect = image ? image->GetObject().GetComponent<engine::RectTransform>() : nullptr;
        if (rect) {
            const engine::Handle<engine::RectTransform> target(rect);
            // Both closures hold the handle and not the raw pointer, since the tween may outlast
            // the image; the getter then reports full scale and the setter does nothing.
            engine::Tween pop = engine::TweenTo([target] { return target ? target->Scale() : glm::vec2(1.0f); },
                                                [target](glm::vec2 scale) {
                                                    if (engine::RectTransform* r = target.Get()) r->SetScale(scale);
                                                },
                                                glm::vec2(1.0f), PopSeconds);
            pop.From(glm::vec2(0.0f)).SetEase(engine::Ease::OutBack).SetTarget(engine::Handle<engine::Component>(rect));
            co_await pop.Completion();
        }
    }
    if (CheckCollectAll()) {
        if (engine::ClipAnimation* timeline = _timeline.Get(); timeline && timeline->StateAt(0))
            timeline->Play(timeline->StateAt(0)->Name());
        if (engine::Object* startNow = _startNowBtn.Get()) startNow->SetActive(false);
    }
}

bool XmasCollectorController::CheckCollectAll() {
    for (const char* letter : Const::CharsCollect)
        if (!User::OwnItem(Const::CharCollectKey(letter))) return false;
    return true;
}

void XmasCollectorController::Claim() {
    std::shared_ptr<SkinInfo_SO> santa;
    // A skin that fails to load is logged and leaves santa null; the end item is still added and
    // the popup still closes.
    try {
        santa = _santaSkin.Get();
    } catch (const std::exception& error) {
        engine::Log::Error("[XmasCollector] {}", error.what());
    }
    if (santa) {
        User::SetItem(SkinInfo_SO::EquipSkinKey, santa->SkinId());
    } else {
        engine::Log::Error("[XmasCollector] No Christmas skin to equip");
    }
    User::AddItem(Const::EndCollectXmas, 1);
    Close();
}

void XmasCollectorController::Close() {
    ScreenLeave::Close(*this);
}

void XmasCollectorController::StartNow() {
    GameplayEntry::Open(*this, std::nullopt);
}

void XmasCollectorController::Describe(engine::Class<XmasCollectorController>& type) {
    type.Field("_santaSkin", &XmasCollectorController::_santaSkin)
        .Field("_timeline", &XmasCollectorController::_timeline)
        .Field("_startNowBtn", &XmasCollectorController::_startNowBtn)
        .Field("_charCollects", &XmasCollectorController::_charCollects)
        .Operation("Claim", &XmasCollectorController::Claim)
        .Operation("Close", &XmasCollectorController::Close)
        .Operation("StartNow", &XmasCollectorController::StartNow);
}

}  // namespace game
