#include "platform/ui/x11/X11Keyboard.h"

#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/x11/X11KeyCodes.h"

// The XKB protocol header names a field "explicit", which C++ reserves.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
#include <xkbcommon/xkbcommon-x11.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// The locale whose compose sequences apply, as the environment names it.
const char* ComposeLocale()
{
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* const value = std::getenv(name);
        if (value && *value)
            return value;
    }
    return "C";
}

// A layout's name is a language's English name, perhaps followed by its variant: "German (Austria)".
LANGID LanguageOfLayout(const char* name)
{
    const std::string_view layout = name ? name : "";
    const std::string_view language = layout.substr(0, layout.find_first_of(" ("));
    for (WORD primary = 1; primary <= 0x3FF; ++primary) {
        const LANGID candidate = MAKELANGID(primary, SUBLANG_DEFAULT);
        wchar_t english[64];
        const int length = GetLocaleInfoW(MAKELCID(candidate, SORT_DEFAULT), LOCALE_SENGLANGUAGE, english, 64);
        if (length > 1 && std::wstring_view(english, static_cast<std::size_t>(length - 1))
                              == std::wstring(language.begin(), language.end()))
            return candidate;
    }
    return MAKELANGID(LANG_ENGLISH, SUBLANG_DEFAULT);
}

// Every XKB event begins so.
struct XkbEventHead {
    std::uint8_t responseType;
    std::uint8_t xkbType;
    std::uint16_t sequence;
    xcb_timestamp_t time;
    std::uint8_t deviceId;
};

}  // namespace

std::unique_ptr<X11Keyboard> X11Keyboard::Open(xcb_connection_t* connection)
{
    std::uint8_t firstEvent = 0;
    if (!xkb_x11_setup_xkb_extension(connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
            XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, &firstEvent, nullptr)) {
        std::fputs("The X display has no XKB extension: the program takes no keys.\n", stderr);
        return nullptr;
    }
    const std::int32_t device = xkb_x11_get_core_keyboard_device_id(connection);
    std::unique_ptr<X11Keyboard> keyboard(device < 0 ? nullptr : new X11Keyboard(connection, device, firstEvent));
    if (!keyboard || !keyboard->m_context || !keyboard->Load()) {
        std::fputs("The X display's keymap did not load: the program takes no keys.\n", stderr);
        return nullptr;
    }
    const auto events = static_cast<std::uint16_t>(XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY
                                                   | XCB_XKB_EVENT_TYPE_MAP_NOTIFY | XCB_XKB_EVENT_TYPE_STATE_NOTIFY);
    const auto mapParts = static_cast<std::uint16_t>(XCB_XKB_MAP_PART_KEY_TYPES | XCB_XKB_MAP_PART_KEY_SYMS
                                                     | XCB_XKB_MAP_PART_MODIFIER_MAP
                                                     | XCB_XKB_MAP_PART_EXPLICIT_COMPONENTS
                                                     | XCB_XKB_MAP_PART_KEY_ACTIONS | XCB_XKB_MAP_PART_VIRTUAL_MODS
                                                     | XCB_XKB_MAP_PART_VIRTUAL_MOD_MAP);
    const auto spec = static_cast<xcb_xkb_device_spec_t>(device);
    xcb_xkb_select_events(connection, spec, events, 0, events, mapParts, mapParts, nullptr);
    // A held key repeats as presses alone, so that a repeat is told from a new press.
    xcb_discard_reply(connection, xcb_xkb_per_client_flags(connection, spec,
                                      XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT,
                                      XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT, 0, 0, 0)
                                      .sequence);
    return keyboard;
}

X11Keyboard::X11Keyboard(xcb_connection_t* connection, std::int32_t device, std::uint8_t firstEvent)
    : m_connection(connection)
    , m_device(device)
    , m_firstEvent(firstEvent)
    , m_context(xkb_context_new(XKB_CONTEXT_NO_FLAGS))
{
    if (!m_context)
        return;
    m_composeTable = xkb_compose_table_new_from_locale(m_context, ComposeLocale(), XKB_COMPOSE_COMPILE_NO_FLAGS);
    if (m_composeTable)
        m_compose = xkb_compose_state_new(m_composeTable, XKB_COMPOSE_STATE_NO_FLAGS);
}

X11Keyboard::~X11Keyboard()
{
    xkb_compose_state_unref(m_compose);
    xkb_compose_table_unref(m_composeTable);
    xkb_state_unref(m_state);
    xkb_keymap_unref(m_keymap);
    xkb_context_unref(m_context);
}

// Keeps the keymap in use when the new one does not load.
bool X11Keyboard::Load()
{
    xkb_keymap* const keymap
        = xkb_x11_keymap_new_from_device(m_context, m_connection, m_device, XKB_KEYMAP_COMPILE_NO_FLAGS);
    xkb_state* const state = keymap ? xkb_x11_state_new_from_device(keymap, m_connection, m_device) : nullptr;
    if (!state) {
        xkb_keymap_unref(keymap);
        return false;
    }
    xkb_state_unref(m_state);
    xkb_keymap_unref(m_keymap);
    m_keymap = keymap;
    m_state = state;
    NoteLayout();
    return true;
}

void X11Keyboard::NoteLayout()
{
    const xkb_layout_index_t layout = xkb_state_serialize_layout(m_state, XKB_STATE_LAYOUT_EFFECTIVE);
    m_language = LanguageOfLayout(xkb_keymap_layout_get_name(m_keymap, layout));
}

bool X11Keyboard::Handle(const xcb_generic_event_t& event)
{
    if ((event.response_type & 0x7F) != m_firstEvent)
        return false;
    const auto& head = reinterpret_cast<const XkbEventHead&>(event);
    if (head.deviceId != m_device)
        return true;
    switch (head.xkbType) {
    case XCB_XKB_NEW_KEYBOARD_NOTIFY:
    case XCB_XKB_MAP_NOTIFY:
        if (!Load())
            std::fputs("The X display's new keymap did not load: the keyboard keeps the one before.\n", stderr);
        break;
    case XCB_XKB_STATE_NOTIFY: {
        const auto& state = reinterpret_cast<const xcb_xkb_state_notify_event_t&>(event);
        const xkb_layout_index_t before = xkb_state_serialize_layout(m_state, XKB_STATE_LAYOUT_EFFECTIVE);
        xkb_state_update_mask(m_state, state.baseMods, state.latchedMods, state.lockedMods,
            static_cast<xkb_layout_index_t>(state.baseGroup), static_cast<xkb_layout_index_t>(state.latchedGroup),
            state.lockedGroup);
        if (xkb_state_serialize_layout(m_state, XKB_STATE_LAYOUT_EFFECTIVE) != before)
            NoteLayout();
        break;
    }
    default: break;
    }
    return true;
}

// The state is still that before the key: the server reports the key's own effect after it.
std::optional<X11Keyboard::Key> X11Keyboard::Translate(const xcb_key_press_event_t& event)
{
    const bool pressed = (event.response_type & 0x7F) == XCB_KEY_PRESS;
    const xkb_keycode_t keycode = event.detail;
    const xkb_keysym_t effective = xkb_state_key_get_one_sym(m_state, keycode);
    const bool keypad = effective >= XKB_KEY_KP_Space && effective <= XKB_KEY_KP_9;
    xkb_keysym_t keysym = effective;
    if (!keypad) {
        const xkb_keysym_t* first = nullptr;
        const xkb_layout_index_t layout = xkb_state_key_get_layout(m_state, keycode);
        keysym = xkb_keymap_key_get_syms_by_level(m_keymap, keycode, layout, 0, &first) > 0 ? first[0] : effective;
    }
    const WPARAM virtualKey = VirtualKeyOf(keysym, keycode);
    const bool wasDown = m_down.test(keycode);
    m_down.set(keycode, pressed);
    if (virtualKey == 0)
        return std::nullopt;

    const bool alt = xkb_state_mod_name_is_active(m_state, XKB_MOD_NAME_ALT, XKB_STATE_MODS_EFFECTIVE) > 0;
    const bool control = xkb_state_mod_name_is_active(m_state, XKB_MOD_NAME_CTRL, XKB_STATE_MODS_EFFECTIVE) > 0;
    // Alt's combinations, Alt itself and F10 go to the menus, unless Ctrl is held with them.
    const bool system = !control && (alt || virtualKey == VK_MENU || virtualKey == VK_F10);
    LPARAM keyData = 1 | ScanCodeOf(keycode) | (alt || (pressed && virtualKey == VK_MENU) ? kKeyAltDown : 0);
    if (!pressed)
        keyData |= kKeyWasDown | kKeyReleased;
    else if (wasDown)
        keyData |= kKeyWasDown;
    const KeyToggles toggles{xkb_state_led_name_is_active(m_state, XKB_LED_NAME_CAPS) > 0,
        xkb_state_led_name_is_active(m_state, XKB_LED_NAME_NUM) > 0};
    if (!pressed)
        return Key{system ? WM_SYSKEYUP : WM_KEYUP, virtualKey, keyData, 0, toggles};
    // Delete removes a character rather than typing one.
    const WCHAR character = virtualKey == VK_DELETE ? 0 : Character(keycode, effective);
    return Key{system ? WM_SYSKEYDOWN : WM_KEYDOWN, virtualKey, keyData, character, toggles};
}

// The character of a pressed key after the compose sequences: none while a sequence goes on, the
// composed one at its end.
WCHAR X11Keyboard::Character(xkb_keycode_t keycode, xkb_keysym_t keysym)
{
    char32_t character = 0;
    const xkb_compose_feed_result fed
        = m_compose ? xkb_compose_state_feed(m_compose, keysym) : XKB_COMPOSE_FEED_IGNORED;
    const xkb_compose_status status
        = fed == XKB_COMPOSE_FEED_ACCEPTED ? xkb_compose_state_get_status(m_compose) : XKB_COMPOSE_NOTHING;
    switch (status) {
    case XKB_COMPOSE_NOTHING: character = xkb_state_key_get_utf32(m_state, keycode); break;
    case XKB_COMPOSE_COMPOSING: break;
    case XKB_COMPOSE_COMPOSED:
        character = xkb_keysym_to_utf32(xkb_compose_state_get_one_sym(m_compose));
        xkb_compose_state_reset(m_compose);
        break;
    case XKB_COMPOSE_CANCELLED: xkb_compose_state_reset(m_compose); break;
    }
    // A message carries one UTF-16 unit: characters beyond it are not typed.
    return character <= 0xFFFF ? static_cast<WCHAR>(character) : 0;
}
