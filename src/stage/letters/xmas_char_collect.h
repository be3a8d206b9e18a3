#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "stage/items/support_items.h"

namespace engine {
template <class T>
class Class;
class Sprite;
}  // namespace engine

namespace game {

/// A stage's Christmas letter group: while the collection runs and this level has not given its letter yet, every
/// pickup of the group becomes the first letter the player lacks (x, m, a, s in that order); otherwise the group
/// removes itself. Taking one records the letter on the level and flags it new for the home screen; the letter
/// itself is granted by the letter flyer on the level screen. Put it with a Once pickup group, so that one letter
/// cannot be taken twice.
class XmasCharCollect : public engine::Component {
public:
    static constexpr const char* SantaOwnKey = "Santa_own";

    static void Describe(engine::Class<XmasCharCollect>& type);

    /// Every pickup under the group becomes a member (what the group does at its first frame when it has none).
    void Reset();
    /// Ends the collection when the profile owns all four letters: the Santa skin, and the profile saved.
    static void CheckCollectAll();

    const std::vector<engine::Handle<SupportItems>>& Items() const { return _items; }
    /// The letter the group turned into; empty before its first frame or when it removed itself.
    const std::string& Letter() const { return _letter; }

protected:
    void OnStart() override;

private:
    void OnLetterTaken(const std::string& letter);

    std::map<std::string, std::shared_ptr<engine::Sprite>> _charMatchSpr;
    std::vector<engine::Handle<SupportItems>> _items;
    std::string _letter;
    std::vector<engine::Subscription> _taken;
};

}  // namespace game
