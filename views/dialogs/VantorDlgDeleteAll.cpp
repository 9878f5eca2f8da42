#include "views/dialogs/VantorDlgDeleteAll.h"

#include "controls/calendar/CtrlCalendarDrop.h"
#include "controls/drop/CtrlDrop.h"
#include "controls/tree/CtrlTreeEditKinds.h"
#include "controls/tree/CtrlTreeNotify.h"
#include "foundation/data/ObjKinds.h"
#include "model/Obj.h"
#include "model/ObjProperty.h"
#include "model/collections/ObjsPlannedDays.h"
#include "model/dates/DateTexts.h"
#include "views/dialogs/VantorDlgEditedDate.h"
#include "vocabulary/PhraseLookup.h"

namespace {

constexpr UINT kDeleteAllTextPhrase = 3010;
constexpr UINT kDeleteAllCaptionPhrase = 3932;
// The recycle bin, OK and Cancel.
constexpr UINT kDeleteAllStyle = 0xB1;
constexpr UINT kTimetablePhrase = 3436;
constexpr UINT kActivitiesPhrase = 2507;
constexpr UINT kAllDaysPhrase = 3868;
constexpr UINT kDaysPhrase = 3765;
constexpr UINT kStartDatePhrase = 3875;
constexpr UINT kEndDatePhrase = 3876;
constexpr UINT kFixatedPhrase = 5509;
constexpr UINT kUnblockPhrase = 5508;
constexpr UINT kDeletedActivitiesPhrase = 5582;
constexpr UINT kUnscheduledPhrase = 5877;
constexpr UINT kRangeYesPhrase = 2616;
constexpr UINT kRangeNoPhrase = 2617;
constexpr UINT kRangeMissingPhrase = 5810;
constexpr UINT kHerePhrase = 5732;
constexpr int kHereTipTime = 4000;
constexpr int kRangeNameShare = 70;
constexpr int kRangeValueShare = 30;
constexpr int kWidthMargin = 60;
constexpr DWORD kCheckBoxStyle = CCtrlTree::kCheckBoxKind;
constexpr DWORD kDayRows[] = {CVantorDlgDeleteAll::kDaysRow, CVantorDlgDeleteAll::kStartDateRow,
    CVantorDlgDeleteAll::kEndDateRow};

CString RangeAnswerText(int answer)
{
    return answer == CVantorDlgDeleteAll::kUnanswered ? CString() : GetPhrase(answer == 1 ? kRangeYesPhrase : kRangeNoPhrase);
}

CString RangeDateText(const COleDateTime& date)
{
    return date.GetStatus() == COleDateTime::valid ? FormatDate(date, true, false, false, nullptr) : CString();
}

}  // namespace

BEGIN_MESSAGE_MAP(CVantorDlgDeleteAll, CVantorDlgProperties)
    ON_NOTIFY(TREEN_ITEMEDITED, kTreeId,
        static_cast<void (CVantorDlgDeleteAll::*)(NMHDR*, LRESULT*)>(&CVantorDlgDeleteAll::OnItemEdited))
END_MESSAGE_MAP()

CVantorDlgDeleteAll::CVantorDlgDeleteAll()
    : CVantorDlgProperties(GetPhrase(kDeleteAllTextPhrase), GetPhrase(kDeleteAllCaptionPhrase), kDeleteAllStyle, kFitRows)
    , startDate(NoDate())
    , endDate(NoDate())
    , m_rows(this, 0)
{
    ShowOwnRows(m_rows);
    m_rows.GetColumn(kNameColumn)->widthShare = kRangeNameShare;
    m_rows.GetColumn(kValueColumn)->widthShare = kRangeValueShare;
}

HTREEITEM CVantorDlgDeleteAll::AddGroup(UINT phrase)
{
    const HTREEITEM group = m_tree.InsertItem(GetPhrase(phrase), TVI_ROOT, TVI_LAST);
    m_tree.SetItemBold(group, kNameColumn, true);
    m_tree.SetItemSpan(group, kNameColumn, kBothColumns);
    return group;
}

HTREEITEM CVantorDlgDeleteAll::AddRow(HTREEITEM parent, DWORD data, const CString& name, const CString& value,
    int editKind)
{
    const HTREEITEM row = m_tree.InsertItem(name, parent, TVI_LAST);
    m_tree.SetItemText(row, kValueColumn, value);
    m_tree.SetItemEditKind(row, kValueColumn, editKind);
    m_tree.SetItemData(row, data);
    return row;
}

BOOL CVantorDlgDeleteAll::OnInitDialog()
{
    CVantorDlgProperties::OnInitDialog();
    const HTREEITEM timetable = AddGroup(kTimetablePhrase);
    const HTREEITEM all = AddRow(timetable, kAllDaysRow, GetPhrase(kAllDaysPhrase) + L"?",
        GetPhrase(allDays ? kRangeYesPhrase : kRangeNoPhrase), kEditYesNo);
    m_tree.SetItemBold(all, kNameColumn, true);
    const HTREEITEM dayList = AddRow(all, kDaysRow, GetPhrase(kDaysPhrase), CString(), kEditNone);
    AddRow(all, kStartDateRow, GetPhrase(kStartDatePhrase), RangeDateText(startDate), kEditNone);
    AddRow(all, kEndDateRow, GetPhrase(kEndDatePhrase), RangeDateText(endDate), kEditNone);
    for (const DWORD data : kDayRows)
        m_tree.SetItemDisabled(FindRow(data), kNameColumn, true, kValueColumn);
    if (startDate.GetStatus() == COleDateTime::valid || endDate.GetStatus() == COleDateTime::valid)
        m_tree.HideItem(dayList, true, false);
    for (const auto& [data, phrase] : {std::pair{kFixatedRow, kFixatedPhrase}, std::pair{kUnblockRow, kUnblockPhrase}})
        m_tree.SetItemBold(AddRow(timetable, data, GetPhrase(phrase), RangeAnswerText(AnswerOf(data)), kEditYesNo),
            kNameColumn, true);
    const HTREEITEM activities = AddGroup(kActivitiesPhrase);
    for (const auto& [data, phrase] : {std::pair{kDeletedActivitiesRow, kDeletedActivitiesPhrase},
             std::pair{kUnscheduledRow, kUnscheduledPhrase}})
        m_tree.SetItemBold(AddRow(activities, data, GetPhrase(phrase), RangeAnswerText(AnswerOf(data)), kEditYesNo),
            kNameColumn, true);
    for (const HTREEITEM group : {timetable, activities})
        m_tree.Expand(group, CCtrlTree::kExpand, false, false, false);

    m_tree.SetDataTree(&m_rows, true, true, true);
    m_tree.RefreshLayout();
    CRect window;
    GetWindowRect(&window);
    if (const int wanted = m_tree.GetMaxItemWidth() + kWidthMargin; window.Width() < wanted)
        SetWindowPos(nullptr, 0, 0, wanted, window.Height(), SWP_NOMOVE | SWP_NOZORDER);
    FitToTree();
    if (!allDays)
        UpdateStates();
    if (pointedRow != 0 && FindRow(pointedRow) != nullptr)
        ShowItemTip(GetPhrase(kHerePhrase) + L"\r", pointedRow, kHereTipTime, kValueColumn, {}, 0, {}, 0, kHerePhrase);
    return FALSE;
}

void CVantorDlgDeleteAll::UpdateStates()
{
    m_tree.Expand(FindRow(kAllDaysRow), allDays ? CCtrlTree::kCollapse : CCtrlTree::kExpand, true, false, false);
    for (const DWORD data : kDayRows) {
        const HTREEITEM row = FindRow(data);
        m_tree.SetItemDisabled(row, kNameColumn, allDays, kValueColumn);
        m_tree.SetItemEditKind(row, kValueColumn, allDays ? kEditNone : data == kDaysRow ? kEditTreeChoice : kEditDate);
    }
    m_tree.RefreshLayout();
    m_tree.Invalidate();
}

void CVantorDlgDeleteAll::OnBeginEdit(CCtrlTree* control, CDataTreeNode* item, CCtrlDrop* drop)
{
    if (control != &m_tree || item == nullptr || drop == nullptr)
        return;
    const DWORD data = item->GetItem().GetData();
    if (data == kDaysRow) {
        CCtrlTree* const list = drop->GetDropTree();
        CObjsPlannedDays* const calendar = GetCurrentPlannedDays();
        if (list == nullptr || calendar == nullptr)
            return;
        list->SetDataTree(&calendar->m_tree, true, false, true);
        for (const int kind : {kKindDay, kKindWeek, kKindTerm})
            list->SetStyleForData(static_cast<DWORD>(kind), kCheckBoxStyle, false);
        CCtrlTreeChoices chosen;
        for (const CDataObjs* set : {&days, &weeks, &terms})
            for (int i = 0; i < set->GetCount(); ++i)
                chosen.Add(CCtrlTreeChoice(set->GetAt(i).m_pObj, 1));
        list->SetChoices(chosen, false);
    } else if (data == kStartDateRow || data == kEndDateRow) {
        const COleDateTime& date = data == kStartDateRow ? startDate : endDate;
        auto* const calendar = dynamic_cast<CCtrlCalendarDrop*>(drop->GetCurCtrlWnd());
        if (calendar != nullptr && date.GetStatus() == COleDateTime::valid)
            calendar->SelectSingleDate(date);
    }
}

int& CVantorDlgDeleteAll::AnswerOf(DWORD row)
{
    switch (row) {
    case kFixatedRow: return deleteFixated;
    case kUnblockRow: return unblockCells;
    case kDeletedActivitiesRow: return removeDeleted;
    default: return removeUnscheduled;
    }
}

void CVantorDlgDeleteAll::OnItemEdited(NMHDR* notification, LRESULT* result)
{
    *result = 0;
    const auto& edited = *reinterpret_cast<const CCtrlTreeNotify*>(notification);
    const bool yes = edited.text == GetPhrase(kRangeYesPhrase);
    const DWORD data = m_tree.GetItemData(edited.item);
    switch (data) {
    case kAllDaysRow:
        allDays = yes;
        UpdateStates();
        break;
    case kDaysRow: {
        CCtrlDrop* const drop = m_tree.GetEditDrop();
        CCtrlTree* const list = drop != nullptr ? drop->GetDropTree() : nullptr;
        if (list == nullptr)
            break;
        days.RemoveAll(true);
        weeks.RemoveAll(true);
        terms.RemoveAll(true);
        const CCtrlTreeChoices& chosen = list->GetChoices(true);
        for (int i = 0; i < chosen.GetCount(); ++i) {
            CObj* const object = chosen.GetAt(i).object;
            CDataObjs* const set = object == nullptr ? nullptr
                : object->m_kind == kKindDay ? &days : object->m_kind == kKindWeek ? &weeks
                : object->m_kind == kKindTerm ? &terms : nullptr;
            if (set != nullptr)
                set->Add(CDataObj(object));
        }
        break;
    }
    case kStartDateRow: startDate = GetEditedDay(m_tree, false); break;
    case kEndDateRow: endDate = GetEditedDay(m_tree, true); break;
    case kFixatedRow:
    case kUnblockRow:
    case kDeletedActivitiesRow:
    case kUnscheduledRow: AnswerOf(data) = yes ? kYes : kNo; break;
    default: break;
    }
}

void CVantorDlgDeleteAll::OnAnswer(int result)
{
    if (result != IDOK) {
        CVantorDlgProperties::OnAnswer(result);
        return;
    }
    const bool startValid = startDate.GetStatus() == COleDateTime::valid;
    const bool endValid = endDate.GetStatus() == COleDateTime::valid;
    const bool range =
        allDays || !days.IsEmpty() || !weeks.IsEmpty() || !terms.IsEmpty() || (startValid && endValid);
    if (!range) {
        const DWORD missing = !startValid && !endValid ? kDaysRow : !startValid ? kStartDateRow : kEndDateRow;
        ShowItemTip(GetPhrase(kRangeMissingPhrase), missing, kTipTime, kValueColumn);
        return;
    }
    for (DWORD data = kAllDaysRow; data <= kUnscheduledRow; ++data) {
        const HTREEITEM row = FindRow(data);
        int kind = kEditNone;
        if (row != nullptr && m_tree.GetItemEditKind(row, kValueColumn, kind, true) && kind == kEditYesNo
            && m_tree.GetItemText(row, kValueColumn).IsEmpty()) {
            ShowItemTip(GetPhrase(kRangeMissingPhrase), data, kTipTime, kValueColumn);
            return;
        }
    }
    CVantorDlgProperties::OnAnswer(result);
}
