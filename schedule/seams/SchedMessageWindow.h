#pragma once
// The program's message window, as the schedule model shows a message in it and waits for the answer,
// or leaves it open without waiting. The window belongs to the controls above the schedule model,
// which install it at start; tests install one of their own. Without one no message is shown and the
// answer is 0.
//
// A message is written in the window's markup: "|" between parts, fields in braces, "+" between the
// fields of one line, an image by its key in square brackets, "@" before the part of the answers, an
// image key in brackets then ">" and a link text for an answer, "~" and a digit for a check mark in
// front of a line, "[plus]" for a plus sign.

#include "platform/gdi/handles/GdiTypes.h"
#include "platform/mfc/values/String.h"
#include "platform/ui/WindowTypes.h"
#include "platform/win/BaseTypes.h"

#include <array>
#include <vector>

// One element of a message item as the window lists it to the drawing callback, in the order of the
// markup: a check mark, which the user may have checked, or any other element.
struct CSchedMessageElement {
    bool m_isCheckMark = false;
    bool m_checked = false;
};

// Draws what the window leaves to its caller in an item's rectangle. The item is the number field of
// the item's section; the elements are the section's, its check marks first in the order of its lines.
using CSchedMessageDrawItem = void (*)(HDC dc, const RECT& rect, int item,
                                       const std::vector<CSchedMessageElement>& elements, void* data);

struct CSchedMessageParams {
    CString m_text;  // the markup
    CString m_caption;
    RECT m_anchor{};  // on the screen; the window shows near it
    CSchedMessageDrawItem m_drawItem = nullptr;
    void* m_drawData = nullptr;
    HWND m_focusAfter = nullptr;  // gets the focus back when the window closes
    // The caption's animation: the bitmap strip, and the number of frames followed by each one's
    // duration in ticks of the animation timer; none when 0.
    DWORD m_options = 0;
    std::array<int, 5> m_buttons{};
    SIZE m_size{};  // the body's width and height; empty: the window's own
    HWND m_owner = nullptr;  // the parent of a modal window
    int m_enterAnswer = 0;   // the answer the Enter key gives; 0: none
};

class CSchedMessageWindow {
public:
    // Modal: the id of the answer the user chose.
    virtual int Show(const CSchedMessageParams& params) = 0;
    // Modeless: shown and left open; a window that shows only modal messages shows nothing.
    virtual void ShowModeless(const CSchedMessageParams& /*params*/) {}

protected:
    ~CSchedMessageWindow() = default;
};

// Null removes the window.
void SetSchedMessageWindow(CSchedMessageWindow* window);
CSchedMessageWindow* GetSchedMessageWindow();

// 0 without a window.
int ShowSchedMessage(const CSchedMessageParams& params);
// Nothing without a window.
void ShowSchedMessageModeless(const CSchedMessageParams& params);
