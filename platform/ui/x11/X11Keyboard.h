#pragma once
// The display's core keyboard through XKB: its keymap, loaded again when the server changes it, the
// state of its modifiers and layouts as the server reports them, and the compose sequences of the
// locale (dead keys). Key events become key messages with their virtual keys, scan codes and
// characters. Made before the display thread starts; used on it, but for Language.

#include "platform/ui/input/Input.h"
#include "platform/ui/WindowTypes.h"
#include "platform/win/Locale.h"

#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon-compose.h>
#include <xkbcommon/xkbcommon.h>

#include <atomic>
#include <bitset>
#include <cstdint>
#include <memory>
#include <optional>

class X11Keyboard {
public:
    struct Key {
        UINT message;  // WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN or WM_SYSKEYUP
        WPARAM virtualKey;
        LPARAM keyData;
        WCHAR character;  // of a key-down, 0 for none
        KeyToggles toggles;
    };

    // Null, with the reason on stderr, when the server has no XKB or its keymap does not load.
    static std::unique_ptr<X11Keyboard> Open(xcb_connection_t* connection);
    ~X11Keyboard();
    X11Keyboard(const X11Keyboard&) = delete;
    X11Keyboard& operator=(const X11Keyboard&) = delete;

    // An XKB event: true when the event was one.
    bool Handle(const xcb_generic_event_t& event);
    // A press or release; nothing for a key without a virtual key.
    std::optional<Key> Translate(const xcb_key_press_event_t& event);
    // The language of the layout in use. From any thread.
    LANGID Language() const { return m_language.load(); }

private:
    X11Keyboard(xcb_connection_t* connection, std::int32_t device, std::uint8_t firstEvent);

    bool Load();
    void NoteLayout();
    WCHAR Character(xkb_keycode_t keycode, xkb_keysym_t keysym);

    xcb_connection_t* const m_connection;
    const std::int32_t m_device;
    const std::uint8_t m_firstEvent;
    xkb_context* const m_context;
    xkb_keymap* m_keymap = nullptr;
    xkb_state* m_state = nullptr;
    xkb_compose_table* m_composeTable = nullptr;
    xkb_compose_state* m_compose = nullptr;
    std::bitset<256> m_down;  // by keycode, so that a repeat says that its key was down
    std::atomic<LANGID> m_language = MAKELANGID(LANG_ENGLISH, SUBLANG_DEFAULT);
};
