#pragma once
// What the skinned frames and the base dialogs ask of the calling thread's main window: the caption
// title of the file it holds, whether its timetable view fills the screen, and the head of the
// thread's stack of modal dialogs. The main frame implements it; a main window without it shows an
// empty title, draws no accent line and links no modal dialog, as a thread without a main window.

#include "platform/mfc/values/String.h"

class CBaseDialogBase;

class CThreadMainWindow {
public:
    // Whether the frame holds a file: only then is there a caption title to ask for.
    virtual bool HoldsFile() const = 0;
    virtual void GetCaptionTitle(CString& title) const = 0;
    virtual bool IsViewFullScreen() const = 0;
    // The newest open modal dialog of the thread; null when none is open.
    virtual CBaseDialogBase* GetModalDialogHead() const = 0;
    virtual void SetModalDialogHead(CBaseDialogBase* head) = 0;

protected:
    ~CThreadMainWindow() = default;
};

// Null when the calling thread has no main window, or its main window is not one.
CThreadMainWindow* GetThreadMainWindow();
