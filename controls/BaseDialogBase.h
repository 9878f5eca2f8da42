#pragma once
// The part of every program dialog that keeps the thread's stack of open modal dialogs: while a
// modal dialog runs it is the head of the stack, which the thread's main window holds
// (ThreadMainWindow.h), and messages that must not interrupt it are queued on it and posted again,
// in the order queued, when it closes. A thread without a main window links nothing.

#include "foundation/data/DataStringID.h"
#include "platform/ui/WindowTypes.h"

#include <vector>

class CDialog;

class CBaseDialogBase {
public:
    explicit CBaseDialogBase(CDialog* owner);
    virtual ~CBaseDialogBase() = default;
    CBaseDialogBase(const CBaseDialogBase&) = delete;
    CBaseDialogBase& operator=(const CBaseDialogBase&) = delete;

    // The thread's newest modal dialog becomes the previous one, and this dialog the newest.
    void PushModal();
    // Posts the queued messages in order, then the previous dialog is the newest again.
    void PopModal();
    void DeferMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    CDialog* owner;
    CBaseDialogBase* previous = nullptr;
    // The window's title; empty keeps the template's caption.
    CDataStringID titlePhrase;

private:
    struct DeferredMessage {
        HWND window;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };

    std::vector<DeferredMessage> m_deferred;
    bool m_linked = false;
};
