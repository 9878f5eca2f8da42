#pragma once
// A page of a drop field's popup: a window of its own (a calendar, a tree...) that the drop creates
// inside its popup, sizes by its ideal size and tells of every opening and closing. While the popup
// is open the current page holds the mouse capture, so its mouse handlers see clicks outside it
// too; they pass each event to the forwarders first and leave alone what these handled.

#include "platform/mfc/values/Rect.h"
#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

class CCtrlDrop;
class CWnd;

class CCtrlDropCtrl {
public:
    explicit CCtrlDropCtrl(int id) : m_nID(id) {}
    virtual ~CCtrlDropCtrl() = default;
    CCtrlDropCtrl(const CCtrlDropCtrl&) = delete;
    CCtrlDropCtrl& operator=(const CCtrlDropCtrl&) = delete;

    virtual CWnd* GetWnd() = 0;
    // A hidden child of the popup with the page's control id.
    virtual BOOL Create(CWnd* popup) = 0;
    virtual void SetFont(const CString& /*faceNames*/, int /*size*/) {}
    // What the field shows for the page's value.
    virtual CString GetText() { return CString(); }
    // Before the popup shows (true) and before it hides (false).
    virtual void PrepareDropDown(bool /*show*/) {}
    // Once the popup is on screen (true) and once it is hidden (false); closing, a page whose value
    // changed during this opening tells its drop (CCtrlDrop::SetChanged).
    virtual void OnDropDown(bool /*show*/) {}
    virtual void UpdateNow() {}
    virtual CSize GetIdealSize(int /*pageIndex*/) { return CSize(0, 0); }
    // Only while the drop has two or more pages.
    virtual void SetTabInfo(int /*pageIndex*/, void* /*tabData*/, bool /*byTabClick*/) {}
    // Mouse-wheel steps, positive away from the user; also while the popup is closed.
    virtual void Apply(int /*steps*/) {}

    // True when the press was handled: a press outside the page closes the drop without accepting.
    virtual bool ForwardLButtonDown();
    // True when the release was handled.
    virtual bool ForwardLButtonUp();
    // Outside the popup the arrow shows; the page still handles the move (FALSE).
    virtual BOOL ForwardMouseMove();

    // The message at the cursor, in the window's client coordinates: while the popup holds the
    // capture, the page passes the mouse on to the windows it covers so.
    static void SendAtCursor(CWnd& window, UINT message, WPARAM keys);

    int m_nID;
    CCtrlDrop* m_pOwner = nullptr;  // set by CCtrlDrop::AddCtrl
};
