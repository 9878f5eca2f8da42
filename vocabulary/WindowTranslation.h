#pragma once
// The texts of windows from the vocabulary: a control's id is the id of the phrase it shows, so a
// window tree is translated by giving each window the phrase of its id (and the theme's background
// brush); and the switch of the numeric language code at run time, which translates every top-level
// window of the program again and tells each of their windows that the language changed.

#include "platform/gdi/handles/GdiTypes.h"
#include "platform/ui/WindowTypes.h"
#include "platform/win/BaseTypes.h"

// Sent to every window of the walked trees by the switch: wParam 0, lParam 1 when the reading
// direction changed with it, else 0. Receivers answer 0.
inline constexpr UINT WM_APP_LANGUAGE_CHANGED = 1494;

// The brush of the theme's background that every translated window's class gets; null until the
// window framework makes it, and then windows keep their classes' brushes.
void SetThemeBackgroundBrush(HBRUSH brush);
HBRUSH GetThemeBackgroundBrush();

using WindowWalkCallback = bool (*)(HWND window, LPARAM user);

// The children in the platform's order, each with its own children first, then the window itself;
// the callback's answer for the window.
bool ForEachWindowChildrenFirst(HWND window, WindowWalkCallback callback, LPARAM user);
// The phrase of the window's id, when it has one with a text, becomes its text; its class gets the
// theme's background brush. True.
bool SetPhraseText(HWND window, LPARAM user);
// Sends WM_APP_LANGUAGE_CHANGED, waiting for the window's thread to handle it, then invalidates the
// whole window. True.
bool NotifyLanguageChanged(HWND window, LPARAM directionChanged);
// The window and all its descendants, children first.
void ApplyPhraseTexts(HWND window);
// Sets the language code and the reading direction (right to left for 0 and 2), then from the
// calling thread's main window on, each top-level window of the process in the platform's order is
// translated again and its windows told; the walk ends at the first window that has gone. Nothing is
// walked without a main window. The vocabulary stays the one loaded.
void SwitchLanguageCode(int code);
