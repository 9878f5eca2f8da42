#pragma once
// The base of every docking dialog bar of the program: its controls' texts from the vocabulary, and
// the window that holds it (not the main window) subclassed with the bar-parent procedure, so that
// double clicks on a bar's container never dock or float it and its frame is painted to match the bar.

#include "platform/mfc/frames/DialogBar.h"

// The property of a subclassed parent that holds its procedure from before.
inline constexpr wchar_t kControlBarWndProcProperty[] = L"___MerovaControlBarWndProc___";

class CBaseDialogBar : public CDialogBar {
    DECLARE_DYNCREATE(CBaseDialogBar)

public:
    CBaseDialogBar() = default;

    // The phrase texts of the bar and its controls, once they exist.
    virtual void ApplyTexts();

protected:
    LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam);
    void OnWindowPosChanged(WINDOWPOS* position);

    DECLARE_MESSAGE_MAP()

private:
    // The parent subclassed last.
    HWND m_subclassedParent = nullptr;
};

// Puts the bar-parent procedure on the bar's parent once it is a window other than the thread's main
// window and the parent subclassed last (kept in subclassed); a parent that has it keeps its own.
void SubclassControlBarParent(HWND bar, HWND* subclassed);

// The bar-parent procedure: swallows double clicks and erasing, paints the frame by the class of its
// first child (nothing for a dock bar), and puts the procedure from before back at WM_NCDESTROY;
// everything else goes to that procedure.
LRESULT ControlBarParentWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
