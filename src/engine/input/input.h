#pragma once

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {

class Input;

/// Keys the game reads. Letters and digits are in order so `Key::A + n` style arithmetic is not needed: use KeyOf.
enum class Key : uint8_t {
    Unknown,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Left,
    Right,
    Up,
    Down,
    Escape,
    Enter,
    Space,
    Backspace,
    Tab,
    Delete,
    Home,
    End,
    Shift,
    Control,
    Alt,
    Count
};

/// Something that feeds the input each frame: the SDL window, a playtest scenario, a test. Called in frame step 1.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void Pump(Input& input) = 0;
};

/// The pointer (mouse or first finger), the keys, the back key and the joystick axis, as one coherent state per
/// frame. Events arrive from sources (or straight from a test) and are applied in order at the start of the next
/// frame, so a press and a release inside one frame still show as both down and up in that frame.
/// Screen positions are in drawable pixels, origin at the top-left corner, y down.
class Input {
public:
    Input() = default;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // The state of this frame.
    bool PointerDown() const { return _pointerDown; }  // pressed during this frame
    bool PointerHeld() const { return _pointerHeld; }  // pressed now (after this frame's events)
    bool PointerUp() const { return _pointerUp; }      // released during this frame
    glm::vec2 PointerPosition() const { return _pointer; }
    /// Where the latest press happened.
    glm::vec2 PointerPressPosition() const { return _pressAt; }
    /// Movement since the previous frame, in pixels.
    glm::vec2 PointerDelta() const { return _pointer - _previousPointer; }
    bool KeyDown(Key key) const { return _keys[Index(key)] & kDown; }
    bool KeyHeld(Key key) const { return _keys[Index(key)] & kHeld; }
    bool KeyUp(Key key) const { return _keys[Index(key)] & kUp; }
    /// The back key (Escape, or a phone's back button) was pressed this frame.
    bool BackPressed() const { return _back; }
    /// Text typed this frame, UTF-8.
    const std::string& TypedText() const { return _typed; }
    /// The joystick: the on-screen stick when it is held, else arrows and WASD. Each axis in [-1, 1], y up; the
    /// length is at most 1.
    glm::vec2 Axis() const;
    /// Arrows and WASD alone.
    glm::vec2 KeyAxis() const;
    /// The on-screen joystick feeds its deflection here every frame it is held; zero lets go.
    void SetStickAxis(glm::vec2 axis) { _stick = axis; }

    // Events, queued for the next frame. Positions in drawable pixels.
    void PressPointer(glm::vec2 position);
    void MovePointer(glm::vec2 position);
    void ReleasePointer(glm::vec2 position);
    void PressKey(Key key);
    void ReleaseKey(Key key);
    void PressBack();
    void TypeText(std::string text);

    /// Sources pumped at the start of each frame, in the order added; not owned.
    void AddSource(InputSource* source);
    void RemoveSource(InputSource* source);

    /// Frame step 1: pumps the sources and applies the queued events.
    void BeginFrame();
    /// Forgets every held key and the pointer (focus lost: no key stays stuck down).
    void ReleaseAll();

private:
    enum : uint8_t { kDown = 1, kHeld = 2, kUp = 4 };
    enum class EventKind : uint8_t { PointerPress, PointerMove, PointerRelease, KeyPress, KeyRelease, Back, Text };
    struct Event {
        EventKind kind;
        Key key = Key::Unknown;
        glm::vec2 position{0.0f};
        std::string text;
    };
    static size_t Index(Key key) { return static_cast<size_t>(key); }

    std::vector<InputSource*> _sources;
    std::vector<InputSource*> _pumping;  // reused: the sources as they were when this frame's pumping began
    std::vector<Event> _queue;
    std::vector<Event> _applying;  // reused
    std::array<uint8_t, static_cast<size_t>(Key::Count)> _keys{};
    glm::vec2 _pointer{0.0f};
    glm::vec2 _previousPointer{0.0f};
    glm::vec2 _pressAt{0.0f};
    glm::vec2 _stick{0.0f};
    bool _pointerDown = false;
    bool _pointerHeld = false;
    bool _pointerUp = false;
    bool _back = false;
    std::string _typed;
};

}  // namespace engine
