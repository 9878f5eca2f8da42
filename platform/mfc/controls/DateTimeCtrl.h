#pragma once
// The framework's date-time picker: a window of the system class "SysDateTimePick32"
// (platform/ui/controls/DateTimePick.h) subclassed by the object, whose members send its messages.
// Its DTN_ notifications reach a derived class's map as reflected notifications.

#include "platform/mfc/values/OleDateTime.h"
#include "platform/mfc/Wnd.h"

class CDateTimeCtrl : public CWnd {
    DECLARE_DYNAMIC(CDateTimeCtrl)

public:
    CDateTimeCtrl() = default;

    // Not hidden by the one below: CWnd's, for windows of the framework's own classes.
    using CWnd::Create;
    // A child of the parent with the picker styles (DTS_) and the control id.
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // False, leaving the date alone, when the picker has no window.
    BOOL GetTime(COleDateTime& time) const;
    // GDT_VALID with the value, GDT_NONE when the picker has no window.
    DWORD GetTime(LPSYSTEMTIME time) const;
    // False for a date that is not valid or lies outside the range; a picker always holds a date, so
    // a null one is refused too.
    BOOL SetTime(const COleDateTime& time);
    BOOL SetTime(LPSYSTEMTIME time);
    // A null end leaves that side open.
    BOOL SetRange(const COleDateTime* minimum, const COleDateTime* maximum);
    // The GDTR_ flags of the ends that are set; an end not set is left alone.
    DWORD GetRange(COleDateTime* minimum, COleDateTime* maximum) const;
};
