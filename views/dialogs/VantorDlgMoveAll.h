#pragma once
// Move All: the source ("From": a term and, inside it, its days, or a date range with days of the
// week), the target ("To": the same) and whether the cells move, are copied, or are copied with new
// activities. OK checks the ranges and leaves them in the move record for the caller.

#include "foundation/data/DataEnums.h"
#include "foundation/data/DataObj.h"
#include "foundation/data/DataObjs.h"
#include "foundation/data/DataTree.h"
#include "foundation/data/DataTreeOwner.h"
#include "schedule/bulk/MoveAllSettings.h"
#include "views/dialogs/VantorDlgProperties.h"

#include <optional>

class CObjSemester;
class CVantorDoc;

class CVantorDlgMoveAll : public CVantorDlgProperties, public CDataTreeOwner {
public:
    static constexpr DWORD kMovedRow = 100;
    static constexpr DWORD kSourceTermRow = 101;
    static constexpr DWORD kSourceDaysRow = 102;
    static constexpr DWORD kSourceStartRow = 103;
    static constexpr DWORD kSourceEndRow = 104;
    static constexpr DWORD kSourceWeekdaysRow = 105;
    static constexpr DWORD kTargetTermRow = 106;
    static constexpr DWORD kTargetDaysRow = 107;
    static constexpr DWORD kTargetStartRow = 108;
    static constexpr DWORD kTargetEndRow = 109;
    static constexpr DWORD kTargetWeekdaysRow = 110;
    static constexpr DWORD kOperationRow = 111;
    // The tip's Ignore button of a day-of-week mismatch.
    static constexpr UINT kIgnoreCommand = 6227;

    CVantorDlgMoveAll(const CString& caption, CVantorDoc& document);

    void OnAnswer(int result) override;

    void SetSourceTerm(const CDataObj& term, bool relayout);
    void SetTargetTerm(const CDataObj& term, bool relayout);
    void SetSourceStart(const COleDateTime& date);
    void SetTargetStart(const COleDateTime& date);
    void SetSourceEnd(const COleDateTime& date);
    void SetTargetEnd(const COleDateTime& date);
    void SetSourceWeekdays(const CDataEnums& weekdays);
    void SetTargetWeekdays(const CDataEnums& weekdays);
    void SetSourceDays(const CDataObjs& days);
    void SetTargetDays(const CDataObjs& days);
    void ResetSourceDates();
    void ResetTargetDates();
    void ResetSourceWeekdays();
    void ResetTargetWeekdays();
    void ResetSourceDays();
    void ResetTargetDays();

    void OnBeginEdit(CCtrlTree* control, CDataTreeNode* item, CCtrlDrop* drop) override;
    CString GetToolTip(CCtrlTree* control, CDataTreeNode* item, DWORD data, CObj* object, int column) override;

    // In: the source term the caller presets; out, after OK: the choices.
    CMoveAllSettings settings;
    // The activities or sets whose cells move, which row 100 names; empty when all cells move.
    CDataObjs movedObjects;

protected:
    BOOL OnInitDialog() override;
    // The tree's notice; the owner's call of the same name keeps its default.
    using CDataTreeOwner::OnItemEdited;
    void OnItemEdited(NMHDR* notification, LRESULT* result);
    LRESULT OnTipCommand(WPARAM command, LPARAM);

    DECLARE_MESSAGE_MAP()

private:
    // The fields and rows of one side, its term row first and the others after it in row order.
    struct Side {
        CDataObj& term;
        CDataObjs& days;
        COleDateTime& start;
        COleDateTime& end;
        CDataEnums& weekdays;
        CDataTree& calendar;
        DWORD termRow;
        DWORD DaysRow() const { return termRow + 1; }
        DWORD StartRow() const { return termRow + 2; }
        DWORD EndRow() const { return termRow + 3; }
        DWORD WeekdaysRow() const { return termRow + 4; }
    };
    Side Source();
    Side Target();
    // The side whose rows hold the row, the term row among them; null for the operation row.
    std::optional<Side> SideOf(DWORD row);

    void SetTerm(Side side, const CDataObj& term, bool relayout);
    void SetDate(DWORD row, COleDateTime& field, const COleDateTime& date);
    void SetWeekdays(Side side, const CDataEnums& weekdays);
    void SetDays(Side side, const CDataObjs& days);
    void ResetDates(Side side);
    void ResetWeekdays(Side side);
    void ResetDays(Side side);
    // Row 109 is shown only for a weekly target of a source with planned days, or without a source.
    void UpdateTargetEndRow();
    HTREEITEM AddRow(HTREEITEM parent, DWORD data, UINT namePhrase, int editKind);
    // Row 100, naming the moved objects.
    void AddMovedRow();
    void ShowValue(DWORD row, const CString& text);
    static CObjSemester* TermOf(const CDataObj& term);
    // The term is set and has no planned days: its range is given by dates.
    static bool IsWeekly(const CDataObj& term);

    bool m_ignoreWeekdayMismatch = false;
    CDataTree m_rows;
    CDataTree m_sourceCalendar;
    CDataTree m_targetCalendar;
    CDataTree m_operations;
};
