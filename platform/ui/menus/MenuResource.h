#pragma once
// Menus from the program's RT_MENU resources: <menu id> holding <popup text?>, <item id text?/> and
// <separator/>, popups nesting. Texts are left out where the program sets them from phrases by
// command id.

#include "platform/ui/menus/Menu.h"
#include "platform/ui/ResourceElements.h"
#include "platform/win/Resources.h"

inline const LPCTSTR RT_MENU = MAKEINTRESOURCE(4);

// A new menu of the element; null, with nothing left behind, when the element is no menu.
HMENU MenuOfElement(const ResourceElement& element);
// Null when the program has no such menu or it is malformed.
HMENU LoadMenuW(HINSTANCE instance, LPCWSTR name);
