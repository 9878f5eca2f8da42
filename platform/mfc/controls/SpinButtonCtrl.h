#pragma once
// The framework's up-down control: a window of the system class "msctls_updown32"
// (platform/ui/controls/UpDown.h) subclassed by the object, whose members send its messages. Its
// UDN_DELTAPOS comes back to it as a reflected notification, so that a class derived from it may
// keep the buddy's text itself.

#include "platform/mfc/Wnd.h"

class CSpinButtonCtrl : public CWnd {
    DECLARE_DYNAMIC(CSpinButtonCtrl)

public:
    CSpinButtonCtrl() = default;

    // Not hidden by the one below: CWnd's, for windows of the framework's own classes.
    using CWnd::Create;
    // A child of the parent with the up-down styles (UDS_) and the control id.
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    void SetRange32(int lower, int upper);
    void GetRange32(int& lower, int& upper) const;
    // 16-bit: the low word of the position goes; each answers the position before.
    int SetPos(int position);
    // The low word is the position, a non-zero high word tells that a buddy's text could not be read.
    int GetPos() const;
    int SetPos32(int position);
    int GetPos32(BOOL* failed = nullptr) const;
    // The buddy before, as the calling thread's object (FromHandle); null for none.
    CWnd* SetBuddy(CWnd* buddy);
    CWnd* GetBuddy() const;
};
