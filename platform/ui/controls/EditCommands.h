#pragma once
// The keys that text controls share beside those that move the caret: what a key does with the
// selection and the clipboard, and the drag of the left button that selects.

#include "platform/ui/WindowTypes.h"

// The arrows, Home and End, which each control moves its caret by itself.
bool MovesCaret(WPARAM key);

enum class EditCommand { None, DeleteForwards, Cut, Copy, Paste, SelectAll, Undo, Redo };

// Delete, Shift+Delete, Ctrl+Insert, Shift+Insert, and Ctrl with A, C, X, V, Z and Y.
EditCommand EditKeyCommand(WPARAM key, bool control, bool shift);

// The left button held down to select: the control takes the capture until the button goes up,
// the focus goes, or another window takes the capture.
class EditMouseSelection {
public:
    void Begin(HWND control);
    bool Dragging(HWND control) const;
    void End(HWND control);
    void CaptureLost() { m_selecting = false; }

private:
    bool m_selecting = false;
};
