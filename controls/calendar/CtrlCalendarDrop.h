#pragma once
// The month calendar as a page of a drop field: the field shows the selection's text and the popup
// the calendar. While the popup holds the capture the calendar passes clicks on its own buttons on
// to them; Enter and Escape close the popup; the field's wheel steps the selection by days or by
// weeks. A list of day objects may bound it, and names its caption.

#include "controls/calendar/CtrlCalendar.h"
#include "controls/drop/CtrlDropCtrl.h"
#include "foundation/data/DataObjs.h"

class CCtrlCalendarDrop : public CCtrlCalendar, public CCtrlDropCtrl {
public:
    explicit CCtrlCalendarDrop(int id);

    using CCtrlCalendar::Create;
    CWnd* GetWnd() override { return this; }
    BOOL Create(CWnd* popup) override;
    void SetFont(const CString& faceNames, int size) override;
    CString GetText() override { return GetSelectionText(); }
    void OnDropDown(bool show) override;
    CSize GetIdealSize(int pageIndex) override;
    void Apply(int steps) override;

    bool SelectDatesAs(const std::vector<COleDateTime>& dates, int kind) override;
    bool SelectDates(const std::vector<COleDateTime>& dates) override;
    bool SelectSingleDate(const COleDateTime& date) override;

    // Bounds the calendar by the weeks and weekdays of the days and names the caption after them;
    // no days lift every bound and the caption.
    void SetSelectedDays(const CDataObjs& days);
    const CDataObjs& GetSelectedDays() const { return m_days; }

protected:
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    LRESULT OnSelected(WPARAM wParam, LPARAM lParam);
    LRESULT OnDateChanged(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    // The navigation button under the cursor; null for none.
    CWnd* ChildUnderCursor();
    // The message, in the child's client coordinates, and the capture back to the calendar.
    void SendToChild(CWnd& child, UINT message, UINT flags);
    // The popup keeps the capture on the calendar while it is open.
    void KeepCapture();
    void UpdateFieldText();
    CString DaysText() const;

    bool m_bChanged = false;
    CDataObjs m_days;
};
