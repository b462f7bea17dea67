#pragma once
// A seat's pointer and keyboard: where the pointer is over our surfaces, its
// buttons, and the keys, read with the compositor's keymap through
// xkbcommon. What they mean for a form is the application's to say
// (TWlInput); the pointer is hidden here, on every enter, while it is asked
// to be.
#include <wayland-client.h>

#include <cstdint>

#include "platform/form.h"

struct xkb_context;
struct xkb_keymap;
struct xkb_state;

namespace forms::wayland {

class TWlDisplay;

// What the seats tell, each event with the surface it happened on;
// positions in the surface's own (logical) pixels.
class TWlInput {
public:
    virtual ~TWlInput() = default;
    virtual void PointerMotion(wl_surface* surface, double x, double y) = 0;
    virtual void PointerButton(wl_surface* surface, TMouseButton button, bool pressed, double x, double y) = 0;
    // A key that types a character (posix::KeyRaisesKeyPress) went down;
    // `key` is the character as an 8-bit system shows it.
    virtual void KeyTyped(wl_surface* surface, char key, const TShiftState& shift) = 0;
};

class TWlSeat {
public:
    TWlSeat(TWlDisplay& display, std::uint32_t id, wl_seat* seat);
    ~TWlSeat();
    TWlSeat(const TWlSeat&) = delete;
    TWlSeat& operator=(const TWlSeat&) = delete;

    std::uint32_t Id() const { return id_; }
    // Hides the pointer over our surfaces from now on (and where it is now).
    void HidePointer(bool hidden);

private:
    friend struct TWlSeatEvents;
    void Capabilities(std::uint32_t capabilities);
    void Keymap(std::uint32_t format, int fd, std::uint32_t size);
    void Key(std::uint32_t key, std::uint32_t state);
    TShiftState Shift() const;
    void ApplyPointer();

    TWlDisplay& display_;
    std::uint32_t id_;
    wl_seat* seat_;
    wl_pointer* pointer_ = nullptr;
    wl_keyboard* keyboard_ = nullptr;
    xkb_context* xkb_ = nullptr;
    xkb_keymap* keymap_ = nullptr;
    xkb_state* state_ = nullptr;
    wl_surface* pointerOn_ = nullptr;  // the surface the pointer is over, if ours
    std::uint32_t enterSerial_ = 0;
    double x_ = 0, y_ = 0;
    wl_surface* keyboardOn_ = nullptr;
    bool buttons_[3] = {};  // left, right, middle held
    bool hidden_ = false;
};

}  // namespace forms::wayland
