/*
 * Listens to one seat's pointer and keyboard and passes what happens on our surfaces to the
 * display's TWlInput. The seat's capabilities decide which of the two devices exist; their events
 * then leave the surface, position, held buttons and modifiers in the seat, and later events are
 * read against that state. A key thus needs a keymap and a keyboard focus to have come first, and
 * a motion or button an enter. Hiding the pointer is a lasting wish, applied again at each enter.
 */
#include "platform/wayland/Seat.h"

#include <sys/mman.h>
#include <unistd.h>
#include <xkbcommon/xkbcommon.h>

#include "platform/posix/Desktop.h"
#include "platform/wayland/Display.h"

namespace forms::wayland {

namespace {

// Linux's button codes (linux/input-event-codes.h).
constexpr std::uint32_t kButtonLeft = 0x110, kButtonRight = 0x111, kButtonMiddle = 0x112;

}  // namespace

// The listeners: each event goes to the seat it was asked for.
struct TWlSeatEvents {
    // The data is the seat's own address, given with each listener, so a seat must stay where it
    // is and outlive its pointer and keyboard proxies.
    static TWlSeat& Of(void* data) { return *static_cast<TWlSeat*>(data); }

    // --- wl_seat
    static void Capabilities(void* data, wl_seat*, std::uint32_t capabilities) { Of(data).Capabilities(capabilities); }
    static void Name(void*, wl_seat*, const char*) {}

    // --- wl_pointer
    static void Enter(void* data, wl_pointer*, std::uint32_t serial, wl_surface* surface, wl_fixed_t x, wl_fixed_t y) {
        TWlSeat& seat = Of(data);
        seat.pointerOn_ = surface;
        // ApplyPointer comes last: it needs both the surface and this enter's serial, since the
        // compositor ignores a cursor set with an older one.
        seat.enterSerial_ = serial;
        seat.x_ = wl_fixed_to_double(x);
        seat.y_ = wl_fixed_to_double(y);
        seat.ApplyPointer();
    }
    static void Leave(void* data, wl_pointer*, std::uint32_t, wl_surface*) { Of(data).pointerOn_ = nullptr; }
    static void Motion(void* data, wl_pointer*, std::uint32_t, wl_fixed_t x, wl_fixed_t y) {
        TWlSeat& seat = Of(data);
        seat.x_ = wl_fixed_to_double(x);
        seat.y_ = wl_fixed_to_double(y);
        if (seat.pointerOn_ && seat.display_.Input()) seat.display_.Input()->PointerMotion(seat.pointerOn_, seat.x_, seat.y_);
    }
    static void Button(void* data, wl_pointer*, std::uint32_t, std::uint32_t, std::uint32_t button, std::uint32_t state) {
        TWlSeat& seat = Of(data);
        TMouseButton which;
        switch (button) {
        case kButtonLeft: which = TMouseButton::mbLeft; break;
        case kButtonRight: which = TMouseButton::mbRight; break;
        case kButtonMiddle: which = TMouseButton::mbMiddle; break;
        default: return;  // the extra buttons
        }
        const bool pressed = state == WL_POINTER_BUTTON_STATE_PRESSED;
        // Noted even with no surface or input to tell, because Shift reads it for key events. The
        // button's enum value is the index, so the three must lie in 0 to 2.
        seat.buttons_[static_cast<int>(which)] = pressed;
        if (seat.pointerOn_ && seat.display_.Input())
            seat.display_.Input()->PointerButton(seat.pointerOn_, which, pressed, seat.x_, seat.y_);
    }
    // The wheel closes nothing.
    static void Axis(void*, wl_pointer*, std::uint32_t, std::uint32_t, wl_fixed_t) {}
    static void Frame(void*, wl_pointer*) {}
    static void AxisSource(void*, wl_pointer*, std::uint32_t) {}
    static void AxisStop(void*, wl_pointer*, std::uint32_t, std::uint32_t) {}
    static void AxisDiscrete(void*, wl_pointer*, std::uint32_t, std::int32_t) {}
    static void AxisValue120(void*, wl_pointer*, std::uint32_t, std::int32_t) {}

    // --- wl_keyboard
    static void Keymap(void* data, wl_keyboard*, std::uint32_t format, int fd, std::uint32_t size) {
        // The descriptor is ours from here on, and Keymap closes it on every path.
        Of(data).Keymap(format, fd, size);
    }
    // Keys held as the focus comes were pressed elsewhere: they type nothing here.
    static void KeyboardEnter(void* data, wl_keyboard*, std::uint32_t, wl_surface* surface, wl_array*) {
        Of(data).keyboardOn_ = surface;
    }
    static void KeyboardLeave(void* data, wl_keyboard*, std::uint32_t, wl_surface*) { Of(data).keyboardOn_ = nullptr; }
    static void Key(void* data, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t key, std::uint32_t state) {
        Of(data).Key(key, state);
    }
    static void Modifiers(void* data, wl_keyboard*, std::uint32_t, std::uint32_t depressed, std::uint32_t latched,
                          std::uint32_t locked, std::uint32_t group) {
        TWlSeat& seat = Of(data);
        // The compositor works out the modifiers, so its masks replace the state and key events do
        // not update it. The group goes in as the locked layout, the last argument; before a
        // keymap there is no state to hold any of this.
        if (seat.state_) xkb_state_update_mask(seat.state_, depressed, latched, locked, 0, 0, group);
    }
    // Only a key's first press counts; its repeats are not asked for.
    static void RepeatInfo(void*, wl_keyboard*, std::int32_t, std::int32_t) {}
};

namespace {

const wl_seat_listener kSeatListener = {TWlSeatEvents::Capabilities, TWlSeatEvents::Name};
const wl_pointer_listener kPointerListener = {
    TWlSeatEvents::Enter, TWlSeatEvents::Leave,      TWlSeatEvents::Motion,   TWlSeatEvents::Button,
    TWlSeatEvents::Axis,  TWlSeatEvents::Frame,      TWlSeatEvents::AxisSource, TWlSeatEvents::AxisStop,
    TWlSeatEvents::AxisDiscrete, TWlSeatEvents::AxisValue120};
const wl_keyboard_listener kKeyboardListener = {TWlSeatEvents::Keymap,    TWlSeatEvents::KeyboardEnter,
                                                TWlSeatEvents::KeyboardLeave, TWlSeatEvents::Key,
                                                TWlSeatEvents::Modifiers, TWlSeatEvents::RepeatInfo};

}  // namespace

TWlSeat::TWlSeat(TWlDisplay& display, std::uint32_t id, wl_seat* seat)
    : display_(display), id_(id), seat_(seat), xkb_(xkb_context_new(XKB_CONTEXT_NO_FLAGS)) {
    wl_seat_add_listener(seat_, &kSeatListener, this);
}

TWlSeat::~TWlSeat() {
    // No capability bits: both devices are dropped while their seat still exists.
    Capabilities(0);
    if (state_) xkb_state_unref(state_);
    if (keymap_) xkb_keymap_unref(keymap_);
    if (xkb_) xkb_context_unref(xkb_);
    // The release request exists from that version on; for an older seat only the client's side
    // can be destroyed.
    if (wl_seat_get_version(seat_) >= WL_SEAT_RELEASE_SINCE_VERSION)
        wl_seat_release(seat_);
    else
        wl_seat_destroy(seat_);
}

// A keyboard or pointer may come and go while the saver runs (a virtual
// keyboard, a mouse plugged in).
void TWlSeat::Capabilities(std::uint32_t capabilities) {
    // Pointer and keyboard take the seat's version and both gained their release in the same one,
    // so this one test serves for both.
    const bool release = wl_seat_get_version(seat_) >= WL_POINTER_RELEASE_SINCE_VERSION;
    if ((capabilities & WL_SEAT_CAPABILITY_POINTER) && !pointer_) {
        pointer_ = wl_seat_get_pointer(seat_);
        wl_pointer_add_listener(pointer_, &kPointerListener, this);
    } else if (!(capabilities & WL_SEAT_CAPABILITY_POINTER) && pointer_) {
        release ? wl_pointer_release(pointer_) : wl_pointer_destroy(pointer_);
        pointer_ = nullptr;
        // No leave comes from a dropped pointer, so its surface is forgotten here.
        pointerOn_ = nullptr;
    }
    if ((capabilities & WL_SEAT_CAPABILITY_KEYBOARD) && !keyboard_) {
        keyboard_ = wl_seat_get_keyboard(seat_);
        wl_keyboard_add_listener(keyboard_, &kKeyboardListener, this);
    } else if (!(capabilities & WL_SEAT_CAPABILITY_KEYBOARD) && keyboard_) {
        release ? wl_keyboard_release(keyboard_) : wl_keyboard_destroy(keyboard_);
        keyboard_ = nullptr;
        keyboardOn_ = nullptr;
    }
}

// The keymap the compositor sends, which the keys' codes are read with.
void TWlSeat::Keymap(std::uint32_t format, int fd, std::uint32_t size) {
    if (format != WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 || !xkb_ || size == 0) {
        close(fd);
        return;
    }
    // Private, as newer seat versions demand of a keymap mapping; it outlives the descriptor
    // closed next.
    void* text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    close(fd);
    if (text == MAP_FAILED) return;
    // The size counts the text's closing zero byte, which the parser must not get: 1001 bytes are
    // parsed as 1000. A size of 0, which would wrap round, was turned away above.
    xkb_keymap* keymap = xkb_keymap_new_from_buffer(xkb_, static_cast<const char*>(text), size - 1,
                                                    XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
    munmap(text, size);
    // A keymap that does not compile leaves the former one in use.
    if (!keymap) return;
    if (state_) xkb_state_unref(state_);
    if (keymap_) xkb_keymap_unref(keymap_);
    keymap_ = keymap;
    state_ = xkb_state_new(keymap_);
}

void TWlSeat::Key(std::uint32_t key, std::uint32_t state) {
    if (state != WL_KEYBOARD_KEY_STATE_PRESSED || !state_ || !keyboardOn_ || !display_.Input()) return;
    // Code 30, the A key, becomes 38.
    const xkb_keycode_t code = key + 8;  // evdev codes, as the keymap numbers them
    const xkb_keysym_t keysym = xkb_state_key_get_one_sym(state_, code);
    char text[16] = "";
    const int length = xkb_state_key_get_utf8(state_, code, text, sizeof text);
    const TShiftState shift = Shift();
    if (!posix::KeyRaisesKeyPress(keysym, shift.alt, shift.ctrl, length)) return;
    // The character as an 8-bit system shows it: Latin-1, or '?' beyond.
    const std::uint32_t c = xkb_keysym_to_utf32(keysym);
    // An e with an acute accent, 0xE9, passes as that byte; the euro sign, 0x20AC, becomes a
    // question mark. A keysym with no character of its own (c is 0) can still pass by its one byte
    // of text.
    const char key8 = c > 0 && c < 0x100 ? static_cast<char>(c) : (length == 1 ? text[0] : '?');
    display_.Input()->KeyTyped(keyboardOn_, key8, shift);
}

TShiftState TWlSeat::Shift() const {
    TShiftState s;
    if (state_) {
        // The answer is -1 where the keymap has no such modifier, hence the test for more than 0.
        s.shift = xkb_state_mod_name_is_active(state_, XKB_MOD_NAME_SHIFT, XKB_STATE_MODS_EFFECTIVE) > 0;
        s.ctrl = xkb_state_mod_name_is_active(state_, XKB_MOD_NAME_CTRL, XKB_STATE_MODS_EFFECTIVE) > 0;
        s.alt = xkb_state_mod_name_is_active(state_, XKB_MOD_NAME_ALT, XKB_STATE_MODS_EFFECTIVE) > 0;
    }
    s.left = buttons_[static_cast<int>(TMouseButton::mbLeft)];
    s.right = buttons_[static_cast<int>(TMouseButton::mbRight)];
    s.middle = buttons_[static_cast<int>(TMouseButton::mbMiddle)];
    return s;
}

void TWlSeat::HidePointer(bool hidden) {
    hidden_ = hidden;
    ApplyPointer();
}

// A pointer with no image over our surfaces; the compositor asks again at
// every enter. Shown again, it keeps no image of ours until it leaves.
void TWlSeat::ApplyPointer() {
    // With no surface of ours under the pointer there is no current serial to send; HidePointer
    // then leaves just the flag, for Enter to act on.
    if (hidden_ && pointer_ && pointerOn_) wl_pointer_set_cursor(pointer_, enterSerial_, nullptr, 0, 0);
}

}  // namespace forms::wayland
