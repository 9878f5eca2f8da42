/*
 * Turns button and motion events from the X server into mouse messages. PostPointerInput sorts by
 * the event's type: presses and releases go through PostButton, moves are posted directly.
 * Position, buttons and keys come from the event itself, so no state is kept between calls.
 */
#include "platform/ui/x11/X11Pointer.h"

#include "platform/ui/input/Input.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/WindowMessages.h"

#include <cstdint>

namespace {

constexpr SHORT kWheelTurn = 120;

// The MK_ flags of the buttons and keys held as the event came.
WPARAM HeldFlags(std::uint16_t state)
{
    WPARAM held = 0;
    if (state & XCB_KEY_BUT_MASK_BUTTON_1)
        held |= MK_LBUTTON;
    if (state & XCB_KEY_BUT_MASK_BUTTON_2)
        held |= MK_MBUTTON;
    if (state & XCB_KEY_BUT_MASK_BUTTON_3)
        held |= MK_RBUTTON;
    if (state & XCB_KEY_BUT_MASK_SHIFT)
        held |= MK_SHIFT;
    if (state & XCB_KEY_BUT_MASK_CONTROL)
        held |= MK_CONTROL;
    return held;
}

struct ButtonForm {
    UINT down;
    UINT up;
    WPARAM flag;
};

const ButtonForm* FormOf(xcb_button_t button)
{
    // In the order of X's button numbers, in which 2 is the middle one: button 3 finds forms[2],
    // the right button.
    static const ButtonForm forms[] = {{WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON},
        {WM_MBUTTONDOWN, WM_MBUTTONUP, MK_MBUTTON}, {WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON}};
    return button >= 1 && button <= 3 ? &forms[button - 1] : nullptr;
}

void PostButton(const xcb_button_press_event_t& event, bool pressed)
{
    const POINT screen{event.root_x, event.root_y};
    const WPARAM held = HeldFlags(event.state);
    if (event.detail == 4 || event.detail == 5) {
        // Each notch of the wheel comes as a press and a release; the release posts nothing, or
        // one notch would count twice.
        if (pressed) {
            const SHORT turn = event.detail == 4 ? kWheelTurn : static_cast<SHORT>(-kWheelTurn);
            // The turn is the high word: -120 travels as 0xFF88 and is negative again when read as
            // a SHORT.
            PostMouseInput(WM_MOUSEWHEEL, screen, MAKEWPARAM(static_cast<WORD>(held), static_cast<WORD>(turn)));
        }
        return;
    }
    // Buttons above 5 have no form: nothing is posted, yet the event counts as handled.
    if (const ButtonForm* const form = FormOf(event.detail)) {
        // The state is that before the event.
        PostMouseInput(pressed ? form->down : form->up, screen, pressed ? held | form->flag : held & ~form->flag);
    }
}

}  // namespace

bool PostPointerInput(const xcb_generic_event_t& event)
{
    switch (event.response_type & 0x7F) {
    case XCB_BUTTON_PRESS:
        PostButton(reinterpret_cast<const xcb_button_press_event_t&>(event), true);
        return true;
    case XCB_BUTTON_RELEASE:
        PostButton(reinterpret_cast<const xcb_button_release_event_t&>(event), false);
        return true;
    case XCB_MOTION_NOTIFY: {
        const auto& motion = reinterpret_cast<const xcb_motion_notify_event_t&>(event);
        PostMouseInput(WM_MOUSEMOVE, POINT{motion.root_x, motion.root_y}, HeldFlags(motion.state));
        return true;
    }
    default: return false;
    }
}
