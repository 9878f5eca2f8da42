/*
 * Wraps two modal dialogs in plain functions and offers them as a record of function pointers.
 * Each function presets its dialog, runs it and copies the answers out only after OK, so a cancel
 * leaves the caller's data untouched.
 */
#include "views/VantorLaterDialogOpeners.h"

#include "foundation/data/ObjKinds.h"
#include "model/Obj.h"
#include "views/dialogs/VantorDlgDeleteAll.h"
#include "views/dialogs/VantorDlgMoveAll.h"

namespace {

// From a date: the range starts at it, and the first three questions are answered Yes.
std::optional<CVantorDeleteAllChoice> AskDeleteAll(const COleDateTime* presetDate, int presetFlag)
{
    CVantorDlgDeleteAll dialog;
    if (presetDate != nullptr) {
        dialog.allDays = false;
        // Only year, month and day are taken over, so a preset of 14:30 starts the range at
        // midnight of that day.
        dialog.startDate.SetDate(presetDate->GetYear(), presetDate->GetMonth(), presetDate->GetDay());
        dialog.unblockCells = dialog.deleteFixated = dialog.removeDeleted = CVantorDlgDeleteAll::kYes;
    }
    dialog.pointedRow = static_cast<DWORD>(presetFlag);
    if (dialog.DoModal() != IDOK)
        return std::nullopt;
    CVantorDeleteAllChoice choice;
    choice.wholeTimetable = dialog.allDays;
    choice.days = dialog.days;
    choice.weeks = dialog.weeks;
    choice.terms = dialog.terms;
    choice.startDate = dialog.startDate;
    choice.endDate = dialog.endDate;
    // An answer other than kYes becomes false, here and in the three options below.
    choice.blocks = dialog.unblockCells == CVantorDlgDeleteAll::kYes;
    choice.fixated = dialog.deleteFixated == CVantorDlgDeleteAll::kYes;
    choice.deletedActivities = dialog.removeDeleted == CVantorDlgDeleteAll::kYes;
    choice.unscheduledActivities = dialog.removeUnscheduled == CVantorDlgDeleteAll::kYes;
    return choice;
}

// The source starts at the preset object only when it is a term.
bool AskMoveAll(const CString& title, CVantorDoc& document, const CDataObj& preset, CMoveAllSettings& settings)
{
    CVantorDlgMoveAll dialog(title, document);
    if (KindOf(preset) == kKindTerm)
        dialog.settings.m_sourceTerm = preset;
    if (dialog.DoModal() != IDOK)
        return false;
    settings = dialog.settings;
    return true;
}

}  // namespace

const CVantorLaterDialogs& GetVantorLaterDialogOpeners()
{
    // Filled by position, so the order must follow the record's fields; the third, options, stays
    // null and has to be tested before a call. Static storage keeps the returned reference valid.
    static constexpr CVantorLaterDialogs kOpeners{&AskDeleteAll, &AskMoveAll};
    return kOpeners;
}
