#pragma once
// What the message view and the tree ask of the main frame of their thread: show a link's or a
// cell's tip in the frame's status hint area. The main frame implements it; a main window without it
// shows nothing.

#include "platform/mfc/values/String.h"

class CGrfxImage;

class CStatusHintFrame {
public:
    // An empty text clears the hint.
    virtual void SetStatusHint(const CString& text, const CGrfxImage& image) = 0;

protected:
    ~CStatusHintFrame() = default;
};

// Null when the calling thread has no main window, or its main window is not one.
CStatusHintFrame* GetThreadStatusHintFrame();
