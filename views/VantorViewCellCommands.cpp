// Delete, Fixate and Unfixate on the lessons of the active grid's selection, each one step, and the
// whole-timetable commands, which ask first and cannot be undone.

#include "views/VantorView.h"

#include "controls/TipBalloons.h"
#include "document/SchedUndo.h"
#include "document/SchedUndoDepth.h"
#include "document/VantorDoc.h"
#include "foundation/data/UtilMessageDlg.h"
#include "platform/mfc/WaitCursor.h"
#include "schedule/SchedSchedules.h"
#include "schedule/bulk/MoveAllSettings.h"
#include "views/VantorLaterDialogs.h"
#include "views/VantorViewCommandIds.h"
#include "vocabulary/PhraseLookup.h"

namespace {

// The command numbers are what IsCommandEnabled is asked with; the phrase numbers further down are
// text ids. The value 3014 appears in both roles.
constexpr UINT kDeleteCommand = 3924;
constexpr UINT kFixateCommand = 3311;
constexpr UINT kUnfixateCommand = 3312;
constexpr UINT kUnblockAllCommand = 3014;
constexpr UINT kDeleteStepPhrase = 3257;
constexpr UINT kFixatePhrase = 5382;
constexpr UINT kUnfixatePhrase = 5383;
constexpr UINT kUseUnblockPhrase = 6172;
constexpr UINT kCellsOtherDepartmentPhrase = 6551;
constexpr UINT kResourceOtherDepartmentPhrase = 6552;
constexpr UINT kDeleteFixatedPhrase = 5679;
constexpr UINT kCannotUndoPhrase = 3012;
constexpr UINT kUnblockAllPhrase = 3014;
constexpr UINT kWarningPhrase = 2981;
constexpr UINT kMoveAllPhrase = 5431;
constexpr UINT kDaysLimitPhrase = 6148;
constexpr int kDaysLimitTipMilliseconds = 4000;
constexpr UINT kYesNoWarningStyle = 52;
constexpr int kYesAnswer = 6;

// Anything but the yes answer counts as no, so a box closed in another way cancels the command.
bool AskWarning(UINT phrase)
{
    return ShowMessageDlg(GetPhrase(phrase), CDataStringID(static_cast<int>(kWarningPhrase)), kYesNoWarningStyle)
        == kYesAnswer;
}

}  // namespace

// All checks and tips come before the undo step is opened, so a refused command leaves no step
// behind.
void CVantorView::OnDeleteCells()
{
    if (m_pDoc == nullptr || !m_pDoc->IsCommandEnabled(kDeleteCommand) || m_pActiveBrowse == nullptr)
        return;
    CSchedCellPtr lessons = GetSelectionLessons(*m_pActiveBrowse, GetCopyWidening());
    if (lessons.IsEmpty())
        return;
    if (lessons.IsBlocked()) {
        ShowSelectionTip(kUseUnblockPhrase);
        return;
    }
    // From here on the list holds lessons only; blocks have their own command, which the tip above
    // points to.
    lessons.RemoveBlocked();
    // In changes mode neither the department nor the fixation holds a lesson back.
    if (GetScheduleMode() != kModeChanges) {
        // One lesson inside the department is enough to go on; DropOutsideDepartment then takes
        // the others out, so a mixed selection is deleted in part.
        if (!lessons.AnyInDepartment()) {
            ShowSelectionTip(kCellsOtherDepartmentPhrase);
            return;
        }
        if (lessons.IsFixated()) {
            ShowSelectionTip(kDeleteFixatedPhrase);
            return;
        }
        lessons.RemoveFixated();
        DropOutsideDepartment(lessons);
    }
    CSchedUndo& journal = m_pDoc->GetUndo();
    // The filters may have emptied the list, and this is tested first so that no step is begun for
    // nothing. If BeginStep refuses, nothing has been changed yet.
    if (lessons.IsEmpty() || !journal.BeginStep(m_pActiveBrowse, GetPhrase(kDeleteStepPhrase), CSchedUndoDepth().m_updateMask, RECT{}))
        return;
    // Has to run between BeginStep and EndStep, so that the removal of all the lessons is undone
    // as one step.
    m_pDoc->GetSchedules().RemoveCells(lessons.GetFirst(), CString());
    journal.EndStep(true);
}

// Serves both commands; the flag picks the command id, the step's name and whether the mark is set
// or cleared. Display copies are taken out as well as blocks, so neither gets the mark.
void CVantorView::SetCellsFixated(bool fixate)
{
    if (m_pDoc == nullptr || !m_pDoc->IsCommandEnabled(fixate ? kFixateCommand : kUnfixateCommand)
        || m_pActiveBrowse == nullptr)
        return;
    CSchedCellPtr lessons = GetSelectionLessons(*m_pActiveBrowse, GetCopyWidening());
    lessons.RemoveBlocked();
    lessons.RemoveDisplayCopies();
    if (lessons.IsEmpty())
        return;
    // As in OnDeleteCells, changes mode skips the department check; otherwise lessons of other
    // departments drop out, and a tip appears only when none is left inside.
    if (GetScheduleMode() != kModeChanges) {
        if (!lessons.AnyInDepartment()) {
            ShowSelectionTip(kResourceOtherDepartmentPhrase);
            return;
        }
        DropOutsideDepartment(lessons);
    }
    CSchedUndo& journal = m_pDoc->GetUndo();
    if (!journal.BeginStep(m_pActiveBrowse, GetPhrase(fixate ? kFixatePhrase : kUnfixatePhrase),
                           CSchedUndoDepth().m_updateMask, RECT{}))
        return;
    // The filed copies take the lessons' marks, fixation with them.
    if (fixate)
        lessons.SetFlags(CSchedCell::kFixated);
    else
        lessons.ClearFlags(CSchedCell::kFixated);
    // The marks were changed on the selection's own list; this call carries them into the
    // schedules, so it must follow SetFlags or ClearFlags and stay inside the step.
    m_pDoc->GetSchedules().UpdateCells(true, lessons.GetFirst());
    journal.EndStep(true);
}

// The dialog comes from a table of functions; while that entry is null the command does nothing.
// The warning appears only after the dialog was confirmed, and nothing is deleted before both are
// answered.
void CVantorView::DeleteAll(const COleDateTime* presetDate, int presetFlag)
{
    const auto open = GetVantorLaterDialogs().deleteAll;
    if (open == nullptr || m_pDoc == nullptr || !m_pDoc->IsCommandEnabled(kDeleteAllCommand))
        return;
    const std::optional<CVantorDeleteAllChoice> choice = open(presetDate, presetFlag);
    if (!choice.has_value() || !AskWarning(kCannotUndoPhrase))
        return;
    // Created after the questions, so the wait cursor doesn't show while a box is open; it lasts
    // until the function returns.
    const CWaitCursor wait;
    CSchedFilter filter;
    filter.m_days = choice->days;
    filter.m_weeks = choice->weeks;
    filter.m_terms = choice->terms;
    filter.m_fromDate = choice->startDate;
    filter.m_toDate = choice->endDate;
    // A null filter stands for the whole timetable, so the filter built above counts only for a
    // partial deletion. It is a local object and is passed by pointer for the length of this call.
    m_pDoc->DeleteAll(true, choice->fixated, choice->blocks, choice->deletedActivities, choice->unscheduledActivities,
                      choice->wholeTimetable ? nullptr : &filter);
}

void CVantorView::OnUnblockAll()
{
    if (m_pDoc == nullptr || !m_pDoc->IsCommandEnabled(kUnblockAllCommand))
        return;
    // Both questions need a yes; a no to the first skips the second.
    if (!AskWarning(kUnblockAllPhrase) || !AskWarning(kCannotUndoPhrase))
        return;
    const CWaitCursor wait;
    // Of the five switches only the one for blocks is set, and the null filter applies it to the
    // whole timetable.
    m_pDoc->DeleteAll(false, false, true, false, false, nullptr);
}

// Opens the options at entry 0 from the timetable page and at entry 1 from any other page.
void CVantorView::OnSettings()
{
    const auto open = GetVantorLaterDialogs().options;
    if (open != nullptr && m_pDoc != nullptr)
        open(GetViewPage() == kPageTimetable ? 0 : 1, 0, 0);
}

void CVantorView::OnMoveAll()
{
    const auto open = GetVantorLaterDialogs().moveAll;
    if (open == nullptr || m_pDoc == nullptr || !m_pDoc->IsCommandEnabled(kMoveAllCommand))
        return;
    // The dialog starts with the first object of the active browse, or with an empty one if there
    // is no browse or it shows no objects.
    const CDataObj preset =
        m_pActiveBrowse != nullptr && !m_pActiveBrowse->m_objects.IsEmpty() ? m_pActiveBrowse->m_objects.GetAt(0) : CDataObj();
    CMoveAllSettings settings;
    // The dialog fills the settings through the reference, so they may be used only after it
    // returned true.
    if (!open(GetPhrase(kMoveAllPhrase), *m_pDoc, preset, settings) || !AskWarning(kCannotUndoPhrase))
        return;
    const CWaitCursor wait;
    m_pDoc->MoveAll(&settings);
}

void CVantorView::ShowDaysLimitTip(HWND window)
{
    // The phrase speaks of 14 days; the program takes 31.
    CString text = GetPhrase(kDaysLimitPhrase);
    // Replaces every "14" in the phrase; a phrase without that number is shown unchanged.
    text.Replace(L"14", L"31");
    ShowTipAtWindow(text, window, kDaysLimitTipMilliseconds, 0, 0);
}

// For callers that need the backgrounds only; the text colour is worked out and dropped.
void CVantorView::GetCellColorList(const CSchedBrowse* browse, const CSchedCell& cell, CDataColors& colorList) const
{
    CDataColor text;
    GetCellColors(browse, cell, text, colorList);
}
