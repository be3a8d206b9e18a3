/*
 * Queues input events and turns them into one state per frame. The press, move, release and text
 * calls only append; BeginFrame pumps the sources, clears the previous frame's one-frame flags and
 * then applies the queue in order. SetStickAxis and ReleaseAll bypass the queue and change the
 * state at once.
 */
#include "engine/input/input.h"

#include <algorithm>

namespace engine {

// Opposite keys cancel out. Up and Right together give (1, 1), scaled to about (0.71, 0.71) so
// diagonals are no faster.
glm::vec2 Input::KeyAxis() const {
    auto held = [this](Key a, Key b) { return KeyHeld(a) || KeyHeld(b); };
    glm::vec2 axis{0.0f};
    if (held(Key::Left, Key::A)) axis.x -= 1.0f;
    if (held(Key::Right, Key::D)) axis.x += 1.0f;
    if (held(Key::Down, Key::S)) axis.y -= 1.0f;
    if (held(Key::Up, Key::W)) axis.y += 1.0f;
    const float length = glm::length(axis);
    return length > 1.0f ? axis / length : axis;
}

glm::vec2 Input::Axis() const {
    // Any stick deflection replaces the keys entirely; the two are not added.
    if (_stick != glm::vec2(0.0f)) {
        const float length = glm::length(_stick);
        return length > 1.0f ? _stick / length : _stick;
    }
    return KeyAxis();
}

void Input::PressPointer(glm::vec2 position) {
    _queue.push_back({EventKind::PointerPress, Key::Unknown, position, {}});
}
void Input::MovePointer(glm::vec2 position) {
    _queue.push_back({EventKind::PointerMove, Key::Unknown, position, {}});
}
void Input::ReleasePointer(glm::vec2 position) {
    _queue.push_back({EventKind::PointerRelease, Key::Unknown, position, {}});
}
void Input::PressKey(Key key) {
    _queue.push_back({EventKind::KeyPress, key, {}, {}});
}
void Input::ReleaseKey(Key key) {
    _queue.push_back({EventKind::KeyRelease, key, {}, {}});
}
void Input::PressBack() {
    _queue.push_back({EventKind::Back, Key::Unknown, {}, {}});
}
void Input::TypeText(std::string text) {
    _queue.push_back({EventKind::Text, Key::Unknown, {}, std::move(text)});
}

void Input::AddSource(InputSource* source) {
    if (std::find(_sources.begin(), _sources.end(), source) == _sources.end()) _sources.push_back(source);
}

void Input::RemoveSource(InputSource* source) {
    std::erase(_sources, source);
}

void Input::BeginFrame() {
    // A source may remove itself (a window closing) while being pumped: walk a copy of the list.
    _pumping.assign(_sources.begin(), _sources.end());
    // The search skips a source that an earlier Pump removed, since its pointer may no longer be
    // valid. A source added while pumping waits for the next frame.
    for (InputSource* source : _pumping)
        if (std::find(_sources.begin(), _sources.end(), source) != _sources.end()) source->Pump(*this);

    for (uint8_t& key : _keys)
        key &= kHeld;
    _pointerDown = _pointerUp = _back = false;
    // Taken before the events are applied, so PointerDelta covers all of this frame's moves
    // together.
    _previousPointer = _pointer;
    _typed.clear();

    // Swapping leaves _queue empty and lets both vectors reuse their storage. Events queued by the
    // pumping above are applied in this same frame.
    std::swap(_queue, _applying);
    for (Event& event : _applying) {
        switch (event.kind) {
            case EventKind::PointerPress:
                _pointer = _pressAt = event.position;
                // A second press without a release moves the pointer and _pressAt but does not
                // raise PointerDown again.
                if (!_pointerHeld) _pointerDown = true;
                _pointerHeld = true;
                break;
            case EventKind::PointerMove:
                _pointer = event.position;
                break;
            case EventKind::PointerRelease:
                _pointer = event.position;
                if (_pointerHeld) _pointerUp = true;
                _pointerHeld = false;
                break;
            case EventKind::KeyPress: {
                uint8_t& key = _keys[Index(event.key)];
                // Repeated presses of a held key do not count as new ones. A press and release in
                // one frame take the flags from 0 to 3 to 5: down and up, but not held.
                if (!(key & kHeld)) key |= kDown;
                key |= kHeld;
                if (event.key == Key::Escape) _back = true;
                break;
            }
            case EventKind::KeyRelease: {
                uint8_t& key = _keys[Index(event.key)];
                if (key & kHeld) key |= kUp;
                key &= static_cast<uint8_t>(~kHeld);
                break;
            }
            case EventKind::Back:
                _back = true;
                break;
            case EventKind::Text:
                _typed += event.text;
                break;
        }
    }
    _applying.clear();
}

void Input::ReleaseAll() {
    // Assigning rather than or-ing clears the held and down bits together; KeyUp then reports the
    // release until the next BeginFrame.
    for (uint8_t& key : _keys)
        if (key & kHeld) key = kUp;
    if (_pointerHeld) {
        _pointerHeld = false;
        _pointerUp = true;
    }
    _stick = glm::vec2(0.0f);
}

}  // namespace engine
