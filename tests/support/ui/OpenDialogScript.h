#pragma once
// Drives a modal dialog of the calling thread from inside its loop: while it lives, the first message
// that a loop takes while a dialog (the class "#32770") is the active window runs the action on that
// dialog, once. A message posted before the dialog opens (to any window of the thread) makes sure
// that its loop takes one.

#include "platform/ui/messages/Hooks.h"
#include "platform/ui/WindowTypes.h"

#include <functional>

class OpenDialogScript {
public:
    explicit OpenDialogScript(std::function<void(HWND dialog)> action);
    ~OpenDialogScript();
    OpenDialogScript(const OpenDialogScript&) = delete;
    OpenDialogScript& operator=(const OpenDialogScript&) = delete;

    // The dialog that the action ran on, or null.
    HWND Dialog() const { return m_dialog; }

    // The modal call's answer, with the action run on the dialog that it opens; a message posted to
    // the window first makes the dialog's loop take one.
    static INT_PTR Run(HWND window, std::function<void(HWND dialog)> action, const std::function<INT_PTR()>& modal);

private:
    static LRESULT Hook(int code, WPARAM wParam, LPARAM lParam);

    std::function<void(HWND dialog)> m_action;
    HWND m_dialog = nullptr;
    HHOOK m_hook = nullptr;
};
