/*
 * At start, picks the first letter the profile lacks and turns the listed pickups into it, or
 * destroys its own object when there is none to give. A touch records the letter in the stage's
 * save and then checks whether the set is complete.
 */
#include "stage/letters/xmas_char_collect.h"

#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/registry/registry.h"
#include "foundation/constants/const.h"
#include "gameplay/profile/user.h"
#include "stage/letters/xmas_piece.h"

namespace game {

void XmasCharCollect::Describe(engine::Class<XmasCharCollect>& type) {
    type.Field("_items", &XmasCharCollect::_items).Operation("Reset", &XmasCharCollect::Reset);
}

void XmasCharCollect::Reset() {
    _items.clear();
    for (SupportItems* item : GetObject().GetComponentsInChildren<SupportItems>(true))
        _items.emplace_back(item);
}

void XmasCharCollect::OnStart() {
    // An authored list is kept; the children are searched only when it is empty.
    if (_items.empty()) Reset();
    for (const char* letter : Const::CharsCollect)
        _charMatchSpr[letter] = LoadXmasPiece(letter);

    std::string letter;
    if (User::OwnItem(Const::Collect_Xmas)) {
        const auto save = User::FindStageSaveByStageDisplay(User::StageDisplay());
        // A stage with no save yet, or one without this key, may still give a letter.
        if (!save || !save->extras.Contains(Const::StageSaveCharCollectKey)) {
            for (const char* candidate : Const::CharsCollect) {
                if (User::OwnItem(Const::CharCollectKey(candidate))) continue;
                letter = candidate;
                break;
            }
        }
    }
    if (letter.empty()) {  // not collecting, this level gave its letter, or every letter is owned
        engine::Run::Current().GetWorld().Destroy(GetObject());
        return;
    }
    _letter = letter;
    const std::shared_ptr<engine::Sprite>& sprite = _charMatchSpr[letter];
    for (const auto& handle : _items) {
        SupportItems* item = handle.Get();
        if (!item) continue;
        item->SetItemName(Const::CharCollectKey(letter));
        // Without a sprite the pickup keeps its picture but still carries the letter's name.
        if (engine::SpriteRenderer* model = item->Model(); model && sprite) model->SetSprite(sprite);
        _taken.push_back(item->OnTrigger.Subscribe([this, letter](SupportItems&) { OnLetterTaken(letter); }));
    }
}

void XmasCharCollect::OnLetterTaken(const std::string& letter) {
    if (const auto save = User::GetStageSave(User::StageDisplay()))
        save->extras.Set(Const::StageSaveCharCollectKey, letter);
    User::SetItem(Const::XmasHasNewChar, 1);
    // Nothing here adds the letter itself to the profile, so the check counts it only if it is
    // already there; an ungated pickup applies its effects before raising `OnTrigger`.
    CheckCollectAll();
}

void XmasCharCollect::CheckCollectAll() {
    for (const char* letter : Const::CharsCollect)
        if (!User::OwnItem(Const::CharCollectKey(letter))) return;
    // Clears the item OnStart tests before it looks for a letter.
    User::SetItem(Const::Collect_Xmas, 0);
    User::AddItem(SantaOwnKey, 1);
    User::Save();
}

}  // namespace game
