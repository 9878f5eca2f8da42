/*
 * Lets the user pick a source term, a target term and an operation in a tree of rows, and collects
 * the choices in settings. Each half is handled through a Side, a bundle of references to that
 * half's settings, so one set of helpers serves both. OnInitDialog builds the rows and sets the
 * terms; SetTerm then decides which rows are visible. When a cell is edited, OnBeginEdit fills the
 * drop-down from settings and OnItemEdited writes the result back. OnAnswer checks the visible
 * rows and lets the dialog end once they agree.
 */
#include "views/dialogs/VantorDlgMoveAll.h"

#include "controls/ControlMessages.h"
#include "controls/calendar/CtrlCalendarDrop.h"
#include "controls/drop/CtrlDrop.h"
#include "controls/tree/CtrlTreeEditKinds.h"
#include "controls/tree/CtrlTreeNotify.h"
#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "model/DayListTexts.h"
#include "model/Obj.h"
#include "model/ObjActivity.h"
#include "model/ObjProperty.h"
#include "model/ObjSemester.h"
#include "model/collections/ObjsPlannedDays.h"
#include "model/dates/DateTexts.h"
#include "model/dates/WeekdayChoices.h"
#include "views/dialogs/VantorDlgEditedDate.h"
#include "vocabulary/KindNames.h"
#include "vocabulary/PhraseLookup.h"

namespace {

constexpr UINT kMoveAllTextPhrase = 5432;
// The calendar, OK and Cancel.
constexpr UINT kMoveAllStyle = 0x61;
constexpr UINT kFromPhrase = 6236;
constexpr UINT kToPhrase = 6237;
constexpr UINT kMoveDaysPhrase = 3765;
constexpr UINT kMoveStartPhrase = 3875;
constexpr UINT kMoveEndPhrase = 3876;
constexpr UINT kWeekdaysPhrase = 3874;
constexpr UINT kOperationPhrase = 6220;
constexpr UINT kChoosePhrase = 3748;
// The names and the tips of the operations are two runs of consecutive phrases, both indexed by
// the operation's number: operation 2 has the name 6223 and the tip 6226.
constexpr UINT kFirstOperationPhrase = 6221;
constexpr UINT kFirstOperationTipPhrase = 6224;
constexpr int kOperationCount = 3;
constexpr UINT kMoveMissingPhrase = 5810;
constexpr UINT kEndBeforeStartPhrase = 6238;
constexpr UINT kSameRangesPhrase = 6239;
constexpr UINT kOtherWeekdayPhrase = 6227;
constexpr UINT kIgnorePhrase = 2741;
constexpr UINT kWarningIconPhrase = 2981;
constexpr int kWarningTipTime = 4000;
constexpr int kIgnoreTipTime = 7000;
constexpr int kOperationWidth = 100;
constexpr int kOperationsModel = 1;
constexpr UINT kMovedSetPhrase = 3877;
constexpr UINT kMovedActivityPhrase = 3842;
constexpr UINT kMovedActivitiesPhrase = 2507;
constexpr int kMovedNameProperty = 246;
// A longer description is cut to its first characters and an ellipsis.
constexpr int kLongestDescription = 33;
// With its three dots a cut text has 33 characters, as many as the longest uncut one: 33 stay
// whole, and 34 become 30 and the dots.
constexpr int kCutDescription = 30;
// Terms and weeks follow their days' checks.
constexpr DWORD kParentFollowsStyle = 0x202;

bool IsValidDate(const COleDateTime& date)
{
    return date.GetStatus() == COleDateTime::valid;
}

// An invalid date gives an empty text, and OnAnswer takes an empty visible cell for a missing
// entry.
CString MoveDateText(const COleDateTime& date)
{
    return IsValidDate(date) ? FormatDate(date, true, false, false, nullptr) : CString();
}

// The day of the date, at 00:00:00 or 23:59:59.
COleDateTime DayBound(const COleDateTime& date, bool endOfDay)
{
    // An invalid date has no usable year, month or day, so it passes through as NoDate().
    if (!IsValidDate(date))
        return NoDate();
    COleDateTime bound;
    if (endOfDay)
        bound.SetDateTime(date.GetYear(), date.GetMonth(), date.GetDay(), 23, 59, 59);
    else
        bound.SetDate(date.GetYear(), date.GetMonth(), date.GetDay());
    return bound;
}

}  // namespace

BEGIN_MESSAGE_MAP(CVantorDlgMoveAll, CVantorDlgProperties)
    ON_NOTIFY(TREEN_ITEMEDITED, kTreeId,
        static_cast<void (CVantorDlgMoveAll::*)(NMHDR*, LRESULT*)>(&CVantorDlgMoveAll::OnItemEdited))
    ON_MESSAGE(WM_APP_TIP_COMMAND, &CVantorDlgMoveAll::OnTipCommand)
END_MESSAGE_MAP()

CVantorDlgMoveAll::CVantorDlgMoveAll(const CString& caption, CVantorDoc& document)
    : CVantorDlgProperties(GetPhrase(kMoveAllTextPhrase), caption, kMoveAllStyle, kFitRows)
    , m_rows(this, 0)
    , m_sourceCalendar(GetCurrentPlannedDays(), CObjSemester::kCalendarTreeId)
    , m_targetCalendar(GetCurrentPlannedDays(), CObjSemester::kCalendarTreeId)
    , m_operations(this, kOperationsModel)
{
    settings.m_document = &document;
    // No date is set until a term supplies its bounds or the caller presets them.
    settings.m_sourceStart = settings.m_sourceEnd = settings.m_targetStart = settings.m_targetEnd = NoDate();
    ShowOwnRows(m_rows);
    m_operations.AddColumn(0, CDataStringID(GetPhrase(kChoosePhrase) + L":"), 0, kOperationWidth);
    for (int operation = 0; operation < kOperationCount; ++operation) {
        CDataTreeNode* const item = m_operations.InsertItem(
            CDataStringID(static_cast<int>(kFirstOperationPhrase) + operation), TVI_ROOT, TVI_LAST, nullptr, false);
        // The item's data is the operation's number, the same value that settings.m_mode holds.
        // OnBeginEdit finds the current item by it, and OnItemEdited reads it back.
        item->GetItem().SetData(static_cast<DWORD>(operation));
        item->GetItem().SetStyle(CCtrlTree::kAltCheck);
    }
}

CVantorDlgMoveAll::Side CVantorDlgMoveAll::Source()
{
    // The members refer to the settings themselves, so a helper that takes a Side by value still
    // changes the dialog's settings. The order must match Target().
    return {settings.m_sourceTerm, settings.m_sourceDays, settings.m_sourceStart, settings.m_sourceEnd,
        settings.m_sourceWeekdays, m_sourceCalendar, kSourceTermRow};
}

CVantorDlgMoveAll::Side CVantorDlgMoveAll::Target()
{
    return {settings.m_targetTerm, settings.m_targetDays, settings.m_targetStart, settings.m_targetEnd,
        settings.m_targetWeekdays, m_targetCalendar, kTargetTermRow};
}

std::optional<CVantorDlgMoveAll::Side> CVantorDlgMoveAll::SideOf(DWORD row)
{
    // The row ids of each half form one unbroken range that starts at its term row. The moved row
    // and the operation row belong to neither half and give nullopt.
    if (row >= kSourceTermRow && row < kTargetTermRow)
        return Source();
    if (row >= kTargetTermRow && row < kOperationRow)
        return Target();
    return std::nullopt;
}

CObjSemester* CVantorDlgMoveAll::TermOf(const CDataObj& term)
{
    // Gives null for an empty reference as well as for an object of another class; the callers
    // treat both as no term chosen.
    return dynamic_cast<CObjSemester*>(term.m_pObj);
}

bool CVantorDlgMoveAll::IsWeekly(const CDataObj& term)
{
    CObjSemester* const semester = TermOf(term);
    // False also when there is no term, so the opposite of weekly is not yet planned; OnAnswer
    // tests for the term separately.
    return semester != nullptr && !semester->HasLength();
}

HTREEITEM CVantorDlgMoveAll::AddRow(HTREEITEM parent, DWORD data, UINT namePhrase, int editKind)
{
    const HTREEITEM row = m_tree.InsertItem(GetPhrase(namePhrase), parent, TVI_LAST);
    m_tree.SetItemEditKind(row, kValueColumn, editKind);
    // The data is the row's id, by which the edit handlers recognise the row again.
    m_tree.SetItemData(row, data);
    return row;
}

void CVantorDlgMoveAll::AddMovedRow()
{
    // Several objects, or a single null one, leave the kind at -1 and so end in the branch that
    // counts activities.
    CObj* const single = movedObjects.GetCount() == 1 ? movedObjects.GetAt(0).m_pObj : nullptr;
    const int singleKind = single != nullptr ? single->m_kind : -1;
    CString label;
    CString name;
    if (singleKind == kKindSet) {
        label = GetPhrase(kMovedSetPhrase);
        // A set without a name shows the label instead, since OnAnswer would refuse an empty cell.
        name = single->GetName().IsEmpty() ? label : single->GetName();
    } else if (singleKind == kKindActivity) {
        label = GetPhrase(kMovedActivityPhrase);
        name = static_cast<CObjActivity*>(single)->Describe(false, -1, kMovedNameProperty);
        if (name.GetLength() > kLongestDescription)
            name = name.Left(kCutDescription) + L"...";
    } else {
        int activities = 0;
        // Null entries and objects of other kinds are left out of the count, so the number shown
        // can be smaller than the selection.
        for (int i = 0; i < movedObjects.GetCount(); ++i)
            if (const CObj* const object = movedObjects.GetAt(i).m_pObj; object != nullptr && object->m_kind == kKindActivity)
                ++activities;
        label = GetPhrase(kMovedActivitiesPhrase);
        name = FormatKindCount(activities, kKindActivity, false, CString(), CString());
    }
    const HTREEITEM row = m_tree.InsertItem(label + L":", TVI_ROOT, TVI_LAST);
    m_tree.SetItemText(row, kValueColumn, name);
    // A set's name can be edited here, and OnItemEdited stores it in settings.m_text; the other
    // texts are for display.
    m_tree.SetItemEditKind(row, kValueColumn, singleKind == kKindSet ? kEditText : kEditNone);
    m_tree.SetItemData(row, kMovedRow);
    m_tree.SetItemBold(row, kValueColumn, true);
}

BOOL CVantorDlgMoveAll::OnInitDialog()
{
    CVantorDlgProperties::OnInitDialog();
    // Without moved objects the row is not made, and OnAnswer passes over the id it does not find.
    if (!movedObjects.IsEmpty())
        AddMovedRow();
    for (const auto& [termRow, phrase] : {std::pair{kSourceTermRow, kFromPhrase}, std::pair{kTargetTermRow, kToPhrase}}) {
        const HTREEITEM term = AddRow(TVI_ROOT, termRow, phrase, kEditTreeChoice);
        m_tree.SetItemBold(term, kNameColumn, true, false, kValueColumn);
        // The offsets 1 to 4 must agree with the row ids that Side gives for days, start, end and
        // weekdays, and must stay below the next term row, or SideOf would assign a row to the
        // wrong half.
        AddRow(term, termRow + 1, kMoveDaysPhrase, kEditTreeChoice);
        AddRow(term, termRow + 2, kMoveStartPhrase, kEditDate);
        AddRow(term, termRow + 3, kMoveEndPhrase, kEditDate);
        AddRow(term, termRow + 4, kWeekdaysPhrase, kEditTreeChoice);
    }
    AddRow(TVI_ROOT, kOperationRow, kOperationPhrase, kEditTreeChoice);
    if (settings.m_mode != CMoveAllSettings::kModeNone)
        ShowValue(kOperationRow, GetPhrase(kFirstOperationPhrase + static_cast<UINT>(settings.m_mode)));

    // A term change resets the source dates, which the caller may have preset.
    const COleDateTime presetStart = settings.m_sourceStart;
    const COleDateTime presetEnd = settings.m_sourceEnd;
    // The term is copied first because SetTerm assigns to the very field it comes from. No layout
    // is asked for yet, as one RefreshLayout follows when both halves are set.
    SetSourceTerm(CDataObj(settings.m_sourceTerm), false);
    SetTargetTerm(CDataObj(settings.m_targetTerm), false);
    // The preset start decides for both dates: if it is invalid, the preset end is dropped too and
    // the term's own dates stay.
    if (IsValidDate(presetStart)) {
        SetSourceStart(presetStart);
        SetSourceEnd(presetEnd);
    }
    m_tree.SetDataTree(&m_rows, true, true, true);
    m_tree.RefreshLayout();
    FitToTree();
    return FALSE;
}

void CVantorDlgMoveAll::ShowValue(DWORD row, const CString& text)
{
    // A row that does not exist is passed over; the caller has changed the setting all the same.
    if (const HTREEITEM item = FindRow(row))
        m_tree.SetItemText(item, kValueColumn, text, true);
}

void CVantorDlgMoveAll::SetDate(DWORD row, COleDateTime& field, const COleDateTime& date)
{
    // The setting and its cell change together here, so the emptiness test in OnAnswer, which
    // looks at the cell, also speaks for the setting.
    field = date;
    ShowValue(row, MoveDateText(date));
}

void CVantorDlgMoveAll::SetWeekdays(Side side, const CDataEnums& weekdays)
{
    // The copy goes through the reference into settings. An empty list clears the cell, which
    // makes the row count as missing while it is visible.
    side.weekdays.Copy(weekdays);
    ShowValue(side.WeekdaysRow(), side.weekdays.IsEmpty() ? CString() : side.weekdays.Format(&g_WeekdayChoices, false, false));
}

void CVantorDlgMoveAll::SetDays(Side side, const CDataObjs& days)
{
    side.days.Copy(days);
    ShowValue(side.DaysRow(), side.days.IsEmpty() ? CString() : FormatDateList(side.days, false, false, 0));
}

// These forwarders only fix the half; the shared helpers below do the work.
void CVantorDlgMoveAll::SetSourceStart(const COleDateTime& date) { SetDate(kSourceStartRow, settings.m_sourceStart, date); }
void CVantorDlgMoveAll::SetTargetStart(const COleDateTime& date) { SetDate(kTargetStartRow, settings.m_targetStart, date); }
void CVantorDlgMoveAll::SetSourceEnd(const COleDateTime& date) { SetDate(kSourceEndRow, settings.m_sourceEnd, date); }
void CVantorDlgMoveAll::SetTargetEnd(const COleDateTime& date) { SetDate(kTargetEndRow, settings.m_targetEnd, date); }
void CVantorDlgMoveAll::SetSourceWeekdays(const CDataEnums& weekdays) { SetWeekdays(Source(), weekdays); }
void CVantorDlgMoveAll::SetTargetWeekdays(const CDataEnums& weekdays) { SetWeekdays(Target(), weekdays); }
void CVantorDlgMoveAll::SetSourceDays(const CDataObjs& days) { SetDays(Source(), days); }
void CVantorDlgMoveAll::SetTargetDays(const CDataObjs& days) { SetDays(Target(), days); }
void CVantorDlgMoveAll::ResetSourceDates() { ResetDates(Source()); }
void CVantorDlgMoveAll::ResetTargetDates() { ResetDates(Target()); }
void CVantorDlgMoveAll::ResetSourceWeekdays() { ResetWeekdays(Source()); }
void CVantorDlgMoveAll::ResetTargetWeekdays() { ResetWeekdays(Target()); }
void CVantorDlgMoveAll::ResetSourceDays() { ResetDays(Source()); }
void CVantorDlgMoveAll::ResetTargetDays() { ResetDays(Target()); }
void CVantorDlgMoveAll::SetSourceTerm(const CDataObj& term, bool relayout) { SetTerm(Source(), term, relayout); }
void CVantorDlgMoveAll::SetTargetTerm(const CDataObj& term, bool relayout) { SetTerm(Target(), term, relayout); }

void CVantorDlgMoveAll::ResetDates(Side side)
{
    CObjSemester* const term = TermOf(side.term);
    // The range runs from 00:00:00 of the first day to 23:59:59 of the last, so a term of a single
    // day still ends after it starts. Without a term both dates become NoDate() and the cells
    // empty.
    SetDate(side.StartRow(), side.start, term != nullptr ? DayBound(term->m_startDate, false) : NoDate());
    SetDate(side.EndRow(), side.end, term != nullptr ? DayBound(term->m_endDate, true) : NoDate());
}

void CVantorDlgMoveAll::ResetWeekdays(Side side)
{
    CObjSemester* const term = TermOf(side.term);
    SetWeekdays(side, term != nullptr ? term->m_workingWeekdays : CDataEnums());
}

void CVantorDlgMoveAll::ResetDays(Side side)
{
    CObjSemester* const term = TermOf(side.term);
    if (term == nullptr) {
        SetDays(side, CDataObjs());
        return;
    }
    // Counts the term's weeks without null and deleted entries. With two or more, the chosen days
    // stay as they are; with one or none, they are replaced by what CollectRefs gathers.
    int liveWeeks = 0;
    if (const CDataObjs* weeks = term->GetChildren())
        for (int i = 0; i < weeks->GetCount(); ++i)
            if (CObj* const week = weeks->GetAt(i).m_pObj; week != nullptr && !week->IsDeleted())
                ++liveWeeks;
    if (liveWeeks > 1)
        return;
    CDataObjs days;
    term->CollectRefs(days);
    SetDays(side, days);
}

void CVantorDlgMoveAll::SetTerm(Side side, const CDataObj& term, bool relayout)
{
    // Assigned before anything else, because the Reset helpers and UpdateTargetEndRow read the
    // term from settings and would otherwise work with the former one.
    side.term = term;
    CObjSemester* const semester = TermOf(term);
    ShowValue(side.termRow, semester != nullptr ? semester->GetName() : CString());
    const HTREEITEM termRow = FindRow(side.termRow);
    if (semester != nullptr) {
        // A term with a length is described by a list of days, one without by start, end and
        // weekdays. The rows of the other kind are hidden, which also frees them from the check
        // for empty cells.
        const bool planned = semester->HasLength();
        m_tree.HideItem(FindRow(side.DaysRow()), !planned, false);
        for (const DWORD row : {side.StartRow(), side.EndRow(), side.WeekdaysRow()})
            m_tree.HideItem(FindRow(row), planned, false);
        m_tree.Expand(termRow, CCtrlTree::kExpand, false, false, false);
        if (planned) {
            // The half's calendar tree is refilled for the new term, as OnBeginEdit offers the
            // days from it.
            if (CObjsPlannedDays* const calendar = GetCurrentPlannedDays())
                calendar->FillCalendarTree(&side.calendar, CDataObjs(term));
            ResetDays(side);
        } else {
            ResetDates(side);
            ResetWeekdays(side);
        }
    } else {
        m_tree.Expand(termRow, CCtrlTree::kCollapse, false, false, false);
        // With the children hidden, OnAnswer asks for the term itself and not for details that
        // depend on it.
        m_tree.HideChildItems(termRow, true);
    }
    // Has to follow the loop above, which shows the end row of a weekly target without regard to
    // the source. It runs for a change of the source as well, since the row depends on both terms.
    UpdateTargetEndRow();
    if (relayout) {
        m_tree.RefreshLayout();
        m_tree.Invalidate();
    }
}

void CVantorDlgMoveAll::UpdateTargetEndRow()
{
    // Shown for a weekly target unless the source is weekly too. With two weekly terms the
    // target's end is thus neither asked for nor compared with its start in OnAnswer.
    const bool shown = IsWeekly(settings.m_targetTerm)
        && (TermOf(settings.m_sourceTerm) == nullptr || TermOf(settings.m_sourceTerm)->HasLength());
    m_tree.HideItem(FindRow(kTargetEndRow), !shown, false);
}

void CVantorDlgMoveAll::OnBeginEdit(CCtrlTree* control, CDataTreeNode* item, CCtrlDrop* drop)
{
    if (control != &m_tree || item == nullptr || drop == nullptr)
        return;
    const DWORD row = item->GetItem().GetData();
    const std::optional<Side> side = SideOf(row);
    CCtrlTree* const list = drop->GetDropTree();
    CCtrlTreeChoices chosen;
    // Date rows are edited in a calendar and not in a list, so they are finished here. Without a
    // valid date nothing is preselected.
    if (side && (row == side->StartRow() || row == side->EndRow())) {
        const COleDateTime& date = row == side->StartRow() ? side->start : side->end;
        if (auto* const calendar = dynamic_cast<CCtrlCalendarDrop*>(drop->GetCurCtrlWnd()); calendar && IsValidDate(date))
            calendar->SelectSingleDate(date);
        return;
    }
    if (list == nullptr)
        return;
    // No half means the operation list. The mode is compared with kModeNone as well, so that
    // nothing is ticked before an operation has been chosen.
    if (!side) {
        list->SetDataTree(&m_operations, true, false, true);
        if (const HTREEITEM current = list->FindItemByData(static_cast<DWORD>(settings.m_mode), TVI_ROOT, false);
            current != nullptr && settings.m_mode != CMoveAllSettings::kModeNone)
            chosen.Add(CCtrlTreeChoice(CCtrlTree::GetNode(current), 1));
    } else if (row == side->WeekdaysRow()) {
        list->SetDataTree(&g_WeekdayChoices, true, false, true);
        for (int i = 0; i < side->weekdays.GetCount(); ++i)
            if (const HTREEITEM day = list->FindItemByData(static_cast<DWORD>(side->weekdays.GetAt(i)), TVI_ROOT, false))
                chosen.Add(CCtrlTreeChoice(CCtrlTree::GetNode(day), 1));
    } else if (row == side->termRow) {
        CObjsPlannedDays* const calendar = GetCurrentPlannedDays();
        // Without planned days there are no terms to offer, and the list is left as it was.
        if (calendar == nullptr)
            return;
        list->SetDataTree(&calendar->m_terms.m_tree, true, false, true);
        // Terms get radio buttons because a half takes one term; OnItemEdited accordingly reads
        // just the first choice.
        list->SetStyleForData(static_cast<DWORD>(kKindTerm), CCtrlTree::kRadioKind, false);
        if (side->term.m_pObj != nullptr)
            chosen.Add(CCtrlTreeChoice(side->term.m_pObj, 1));
    } else {
        // Each half has a calendar tree of its own, since the two may show different terms. The
        // check boxes belong to the days.
        list->SetDataTree(&side->calendar, true, false, true);
        for (const int kind : {kKindTerm, kKindWeek})
            list->SetStyleForData(static_cast<DWORD>(kind), kParentFollowsStyle, false);
        list->SetStyleForData(static_cast<DWORD>(kKindDay), CCtrlTree::kCheckBoxKind, false);
        for (int i = 0; i < side->days.GetCount(); ++i)
            chosen.Add(CCtrlTreeChoice(side->days.GetAt(i).m_pObj, 1));
    }
    // Comes after the tree and the styles are set, because the choices name nodes and objects of
    // that tree.
    list->SetChoices(chosen, false);
}

CString CVantorDlgMoveAll::GetToolTip(CCtrlTree* control, CDataTreeNode*, DWORD data, CObj*, int)
{
    // The control is recognised by the data tree it shows, so rows elsewhere get no tip from here
    // even if their data is 0 to 2. Data 1 in the operation list gives phrase 6225.
    if (control == nullptr || control->GetDataTree() != &m_operations || data >= static_cast<DWORD>(kOperationCount))
        return CString();
    return GetPhrase(kFirstOperationTipPhrase + data);
}

void CVantorDlgMoveAll::OnItemEdited(NMHDR* notification, LRESULT* result)
{
    *result = 0;
    const auto& edited = *reinterpret_cast<const CCtrlTreeNotify*>(notification);
    const DWORD row = m_tree.GetItemData(edited.item);
    const std::optional<Side> side = SideOf(row);
    CCtrlDrop* const drop = m_tree.GetEditDrop();
    CCtrlTree* const list = drop != nullptr ? drop->GetDropTree() : nullptr;
    // Stays null when the editor has no drop-down list; the branches below then treat it as
    // nothing chosen.
    const CCtrlTreeChoices* const checked = list != nullptr ? &list->GetChoices(true) : nullptr;
    const auto firstChecked = [&]() -> const CCtrlTreeChoice* {
        return checked != nullptr && checked->GetCount() > 0 ? checked->GetPtrAt(0) : nullptr;
    };
    // Must be tested before the missing half, because this row has none either and would be taken
    // for the operation row.
    if (row == kMovedRow) {
        settings.m_text = edited.text;
    } else if (!side) {
        const CCtrlTreeChoice* const first = firstChecked();
        settings.m_mode = first != nullptr && first->item != nullptr ? static_cast<int>(first->item->GetItem().GetData())
                                                                     : CMoveAllSettings::kModeNone;
    } else if (row == side->StartRow() || row == side->EndRow()) {
        SetDate(row, row == side->StartRow() ? side->start : side->end, GetEditedDay(m_tree, row == side->EndRow()));
    } else if (row == side->WeekdaysRow()) {
        CDataEnums weekdays;
        for (int i = 0; checked != nullptr && i < checked->GetCount(); ++i)
            if (const CDataTreeNode* const day = checked->GetAt(i).item)
                weekdays.Add(static_cast<int>(day->GetItem().GetData()));
        SetWeekdays(*side, weekdays);
    } else if (row == side->termRow) {
        const CCtrlTreeChoice* const first = firstChecked();
        CObj* const chosen = first != nullptr ? first->object : nullptr;
        // Choosing the same term again changes nothing, so dates, days and weekdays already edited
        // are kept.
        if (chosen != side->term.m_pObj) {
            SetTerm(*side, CDataObj(chosen), true);
            // SetTerm resets the dates for a weekly term alone. This call also brings them in line
            // for a planned term, whose date rows are hidden, and clears them when no term is
            // left.
            ResetDates(*side);
        }
    } else {
        CDataObjs days;
        // Checked weeks and terms are skipped, so settings hold single days and nothing that
        // stands for a group of them.
        for (int i = 0; checked != nullptr && i < checked->GetCount(); ++i)
            if (CObj* const day = checked->GetAt(i).object; day != nullptr && day->m_kind == kKindDay)
                days.Add(CDataObj(day));
        SetDays(*side, days);
    }
}

void CVantorDlgMoveAll::OnAnswer(int result)
{
    if (result == IDOK) {
        // Checks apply to OK alone. The loop needs the row ids to be consecutive from the moved
        // row to the operation row; it stops at the first visible empty cell, points a tip at it
        // and keeps the dialog open.
        for (DWORD row = kMovedRow; row <= kOperationRow; ++row) {
            const HTREEITEM item = FindRow(row);
            if (item != nullptr && !m_tree.IsItemHidden(item) && m_tree.GetItemText(item, kValueColumn).IsEmpty()) {
                ShowItemTip(GetPhrase(kMoveMissingPhrase), row, kTipTime, kValueColumn);
                return;
            }
        }
        const bool sourceWeekly = IsWeekly(settings.m_sourceTerm);
        const bool targetWeekly = IsWeekly(settings.m_targetTerm);
        const bool sourcePlanned = TermOf(settings.m_sourceTerm) != nullptr && !sourceWeekly;
        const bool targetPlanned = TermOf(settings.m_targetTerm) != nullptr && !targetWeekly;
        // Equal dates pass, and a missing date is no error here, because the loop above has
        // already dealt with empty visible cells.
        const auto endsBeforeStart = [](const COleDateTime& start, const COleDateTime& end) {
            return IsValidDate(start) && IsValidDate(end) && end < start;
        };
        const auto warn = [&](UINT phrase, DWORD row) {
            ShowItemTip(GetPhrase(phrase), row, kWarningTipTime, kValueColumn, {}, 0, {}, 0, kWarningIconPhrase);
        };
        if (sourceWeekly && endsBeforeStart(settings.m_sourceStart, settings.m_sourceEnd)) {
            warn(kEndBeforeStartPhrase, kSourceEndRow);
            return;
        }
        // The target's end matters only beside a planned source; for two weekly terms its row is
        // hidden and its value is not checked.
        if (targetWeekly && sourcePlanned && endsBeforeStart(settings.m_targetStart, settings.m_targetEnd)) {
            warn(kEndBeforeStartPhrase, kTargetEndRow);
            return;
        }
        const bool bothStarts = IsValidDate(settings.m_sourceStart) && IsValidDate(settings.m_targetStart);
        // Source and target may coincide in the kModeCopyNew operation; in the others equal ranges
        // are refused. Weekly ranges count as equal by start and weekdays, without their ends, and
        // planned ones by their lists of days.
        if (settings.m_mode != CMoveAllSettings::kModeCopyNew) {
            if (sourceWeekly && targetWeekly && bothStarts && settings.m_sourceStart == settings.m_targetStart
                && settings.m_sourceWeekdays == settings.m_targetWeekdays) {
                warn(kSameRangesPhrase, kTargetStartRow);
                return;
            }
            if (sourcePlanned && targetPlanned && settings.m_sourceDays == settings.m_targetDays) {
                warn(kSameRangesPhrase, kTargetDaysRow);
                return;
            }
        }
        // A Monday start moved to a Wednesday start is held back once with a tip that offers to
        // ignore it. Both terms must be weekly and both starts valid.
        if (sourceWeekly && targetWeekly && bothStarts && !m_ignoreWeekdayMismatch
            && settings.m_sourceStart.GetDayOfWeek() != settings.m_targetStart.GetDayOfWeek()) {
            ShowItemTip(GetPhrase(kOtherWeekdayPhrase), kTargetStartRow, kIgnoreTipTime, kValueColumn,
                GetPhrase(kIgnorePhrase), kIgnoreCommand);
            return;
        }
    }
    // Reached when all checks pass or the answer is not OK. A refused OK returns earlier and keeps
    // the calendars, which the drop-downs still need while the dialog is open.
    m_sourceCalendar.ClearAll(true);
    m_targetCalendar.ClearAll(true);
    CVantorDlgProperties::OnAnswer(result);
}

LRESULT CVantorDlgMoveAll::OnTipCommand(WPARAM command, LPARAM)
{
    if (command == kIgnoreCommand) {
        // The flag must be set before OnAnswer runs again, or the same tip would come up once
        // more. The second run repeats the other checks, so input changed in the meantime is still
        // examined.
        m_ignoreWeekdayMismatch = true;
        OnAnswer(IDOK);
    }
    return 0;
}
