/*
 * Keeps a strip of letter slots in step with the player's profile. At start it shows the slots of
 * owned letters and subscribes to item messages; each message whose letter has a slot grants the
 * item and launches a reveal coroutine. The handler does its bookkeeping at once, while the
 * coroutine only animates the strip's alpha and that slot's scale.
 */
#include "stage/letters/xmas_flyer.h"

#include "engine/registry/registry.h"
#include "engine/task/waits.h"
#include "engine/tween/tween.h"
#include "engine/ui/layout/rect_transform.h"
#include "foundation/bus/services_dispatch.h"
#include "foundation/constants/const.h"
#include "gameplay/player/player_effect.h"
#include "gameplay/profile/user.h"
#include "stage/items/support_items.h"
#include "stage/items/support_items_service.h"
#include "stage/letters/xmas_piece.h"

namespace game {
namespace {

// A slot in an interface strip is scaled by its rectangle; one in the world by its object.
glm::vec2 SlotScale(const engine::Object& slot) {
    if (const auto* rect = slot.GetComponent<engine::RectTransform>()) return rect->Scale();
    return glm::vec2(slot.LocalScale());
}

void SetSlotScale(engine::Object& slot, glm::vec2 scale) {
    if (auto* rect = slot.GetComponent<engine::RectTransform>())
        rect->SetScale(scale);
    else
        slot.SetLocalScale(glm::vec3(scale, 1.0f));
}

}  // namespace

void XmasFlyer::Describe(engine::Class<XmasFlyer>& type) {
    type.Field("_group", &XmasFlyer::_group)
        .Field("_flyDur", &XmasFlyer::_flyDur)
        .Field("_jumpPower", &XmasFlyer::_jumpPower)
        .Field("_mainCam", &XmasFlyer::_mainCam)
        .Field("_posByChar", &XmasFlyer::_posByChar);
}

engine::Object* XmasFlyer::Slot(const std::string& letter) const {
    const auto* slot = _posByChar.Find(letter);
    return slot ? slot->Get() : nullptr;
}

void XmasFlyer::OnStart() {
    _messages = ServicesDispatch::Add<SupportItemsService>([this](SupportItemsService& message) {
                    OnItemApplied(message);
                }).Scoped();
    // Slots are only switched on here; the slot of a letter not owned keeps the state the scene
    // gave it.
    for (const char* letter : Const::CharsCollect)
        if (engine::Object* slot = Slot(letter); slot && User::OwnItem(Const::CharCollectKey(letter)))
            slot->SetActive(true);
}

void XmasFlyer::OnItemApplied(SupportItemsService& message) {
    // An item without "_" gives an empty letter, and a prefix without a slot gives null; both
    // leave the profile and the strip untouched.
    const std::string letter = LetterOfItem(message.itemName);
    engine::Object* slot = letter.empty() ? nullptr : Slot(letter);
    if (!slot) return;
    slot->SetActive(true);
    // The pickup applies its effects after this announcement: its pop-up over the player shows the letter.
    if (message.item) {
        // Only the first pop-up effect gets the picture, which is null when LoadXmasPiece rejects
        // the letter.
        for (const auto& effect : message.item->Effects()) {
            auto* pop = dynamic_cast<FloatPopEffect*>(effect.get());
            if (!pop) continue;
            pop->Spr = LoadXmasPiece(letter);
            break;
        }
    }
    // Granted before the animation starts, so ownership does not depend on the reveal reaching its
    // end.
    User::AddItem(message.itemName, 1);
    // Shrunk to nothing first, so the letter stays unseen while the strip fades in and then grows
    // from zero.
    SetSlotScale(*slot, glm::vec2(0.0f));
    Co_Reveal(slot->Self()).OwnedBy(Self()).Forget();
}

// Takes 0.3 + 0.4 + 2.0 + 0.4 = 3.1 s in all. The slot comes as a handle because it may be
// destroyed during any of the waits; the pop is then skipped.
engine::Task<> XmasFlyer::Co_Reveal(engine::Handle<engine::Object> slot) {
    engine::Tween fadeIn = engine::TweenTo([this] { return Alpha(); }, [this](float a) { SetAlpha(a); }, 1.0f, 0.3f);
    fadeIn.From(0.0f).SetTarget(Self());
    co_await fadeIn.Completion();
    if (slot) {
        engine::Tween pop = engine::TweenTo([slot] { return slot ? SlotScale(*slot) : glm::vec2(1.0f); },
                                            [slot](glm::vec2 scale) {
                                                if (slot) SetSlotScale(*slot, scale);
                                            },
                                            glm::vec2(1.0f), 0.4f);
        pop.SetEase(engine::Ease::OutBack).SetTarget(slot);
        co_await pop.Completion();
    }
    co_await engine::Delay(2.0);
    // Has no From, so it fades from whatever alpha the strip has now, which an overlapping reveal
    // may have changed.
    engine::Tween fadeOut = engine::TweenTo([this] { return Alpha(); }, [this](float a) { SetAlpha(a); }, 0.0f, 0.4f);
    fadeOut.SetTarget(Self());
    co_await fadeOut.Completion();
}

float XmasFlyer::Alpha() const {
    const engine::CanvasGroup* group = _group.Get();
    return group ? group->Alpha() : 0.0f;
}

void XmasFlyer::SetAlpha(float alpha) {
    if (engine::CanvasGroup* group = _group.Get()) group->SetAlpha(alpha);
}

}  // namespace game
