#pragma once
// Delete All: the range of the timetable to clear (all days, or chosen days, weeks and terms, or a
// range of dates) and four questions, each Yes, No or unanswered. The dialog only collects them; the
// view asks for confirmation and has the document delete. OK wants a range and every answer.

#include "foundation/data/DataObjs.h"
#include "foundation/data/DataTree.h"
#include "foundation/data/DataTreeOwner.h"
#include "platform/mfc/values/OleDateTime.h"
#include "views/dialogs/VantorDlgProperties.h"

class CVantorDlgDeleteAll : public CVantorDlgProperties, public CDataTreeOwner {
public:
    static constexpr DWORD kAllDaysRow = 100;
    static constexpr DWORD kDaysRow = 101;
    static constexpr DWORD kStartDateRow = 102;
    static constexpr DWORD kEndDateRow = 103;
    static constexpr DWORD kFixatedRow = 104;
    static constexpr DWORD kUnblockRow = 105;
    static constexpr DWORD kDeletedActivitiesRow = 106;
    static constexpr DWORD kUnscheduledRow = 107;
    // An answer's coding.
    static constexpr int kUnanswered = -1;
    static constexpr int kNo = 0;
    static constexpr int kYes = 1;

    CVantorDlgDeleteAll();

    void OnAnswer(int result) override;
    // The day rows editable and expanded exactly while all days is off.
    void UpdateStates();

    void OnBeginEdit(CCtrlTree* control, CDataTreeNode* item, CCtrlDrop* drop) override;

    bool allDays = true;
    CDataObjs days;
    CDataObjs weeks;
    CDataObjs terms;
    COleDateTime startDate;
    COleDateTime endDate;
    int unblockCells = kUnanswered;
    int deleteFixated = kUnanswered;
    int removeDeleted = kUnanswered;
    int removeUnscheduled = kUnanswered;
    // The row that a "Here." tip points at as the dialog opens; 0 for none.
    DWORD pointedRow = 0;

protected:
    BOOL OnInitDialog() override;
    // The tree's notice; the owner's call of the same name keeps its default.
    using CDataTreeOwner::OnItemEdited;
    void OnItemEdited(NMHDR* notification, LRESULT* result);

    DECLARE_MESSAGE_MAP()

private:
    HTREEITEM AddRow(HTREEITEM parent, DWORD data, const CString& name, const CString& value, int editKind);
    HTREEITEM AddGroup(UINT phrase);
    // The member that holds the question's answer.
    int& AnswerOf(DWORD row);

    CDataTree m_rows;
};
