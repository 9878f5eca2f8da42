// The reports page of the timetable view: the report kind, object kind, objects, days and periods of
// its caption strip as the report grid's input, and one report per reports tab kept in step with them.

#include "views/VantorView.h"

#include "controls/CtrlButton.h"
#include "controls/caption/CtrlCaption.h"
#include "controls/drop/CtrlDrop.h"
#include "controls/tree/CtrlTree.h"
#include "grid/reports/RepListView.h"
#include "model/SchedFilter.h"
#include "reports/RepReport.h"
#include "views/VantorLaterDialogs.h"
#include "views/VantorViewCommandIds.h"
#include "vocabulary/PhraseLookup.h"

#include <array>

namespace {

// Of these ids only the calendar drop's is used with the caption in EnableReportKinds. The first
// is the child window id of the report grid, the second the drop behind GetReportKindTree.
constexpr UINT kReportViewId = 20444;
constexpr UINT kReportKindDrop = 20429;
constexpr UINT kReportCalendarDrop = 21852;
constexpr int kReportsOptions = 1;
// Neither kind has a button in the table below. EnableReportKinds looks them up in its set to
// decide whether the day, calendar and period drops take input.
constexpr int kDaysKind = 11;
constexpr int kPeriodsKind = 13;

// Ties a check button of the caption to an object kind and to the drop whose tree offers objects
// of that kind. With a drop of 0 GetReportObjectTree gives null, so nothing can be ticked for that
// kind.
struct ReportKindButton {
    UINT button;
    int kind;
    UINT drop;  // 0: none
};
// In the order the pressed button is looked for.
constexpr std::array<ReportKindButton, 7> kReportKindButtons{{
    {20424, kKindTeacher, 20430},
    {20441, kKindGroup, 20431},
    {20425, kKindStudent, 20432},
    {20426, kKindRoom, 20433},
    {20427, kKindEquipment, 20434},
    {20428, kKindSubject, 20435},
    {21856, kKindActivity, 0},
}};

// Null for a kind outside the table, such as the -1 that GetReportObjectKind gives when no button
// counts as pressed, so the result must be tested before use.
const ReportKindButton* FindReportKind(int kind)
{
    for (const ReportKindButton& entry : kReportKindButtons)
        if (entry.kind == kind)
            return &entry;
    return nullptr;
}

}  // namespace

CWnd* CVantorView::MakeReportView(CVantorView& view)
{
    // The grid deletes itself as its window goes.
    auto* const grid = new CRepListView(&view);
    // WS_VISIBLE is left out, so the new grid stays hidden until it is shown explicitly.
    if (!grid->Create(nullptr, nullptr, WS_CHILD, CRect(), &view, kReportViewId, nullptr)) {
        delete grid;
        return nullptr;
    }
    // Called by hand because the view is not made through a frame's document template, whose frame
    // would otherwise send the initial update. It must follow Create, as the window has to exist.
    grid->OnInitialUpdate();
    return grid;
}

// Null both before the view is made and when the window is of another class, so callers test the
// result.
CRepListView* CVantorView::GetReportView() const
{
    return dynamic_cast<CRepListView*>(m_pReportView);
}

CVantorDoc* CVantorView::GetReportDocument() const
{
    return m_pDoc;
}

bool CVantorView::IsReportsPageShown() const
{
    return GetViewPage() == kPageReports;
}

bool CVantorView::IsChangesMode() const
{
    return GetScheduleMode() == kModeChanges;
}

CCtrlTree* CVantorView::GetReportKindTree()
{
    return GetCaptionTree(kReportKindDrop, kPageReports);
}

// Moves the check in the kind tree without rebuilding a report. The item is looked up before
// anything is cleared, so an unknown kind returns false and leaves the present choice as it was.
bool CVantorView::SelectReportKind(int reportKind)
{
    CCtrlTree* const tree = GetReportKindTree();
    const HTREEITEM item =
        tree != nullptr ? tree->FindItemByData(static_cast<DWORD>(reportKind), nullptr, true) : nullptr;
    if (item == nullptr)
        return false;
    // Old checks go first: GetSelectedReportKind takes the first checked item it meets, so one
    // left higher in the tree would win over the new kind.
    tree->SetCheck(TVI_ROOT, false, 0, false);
    tree->CheckItem(item, true, false, true, false);
    if (CCtrlDrop* const drop = m_reportCaption.GetDrop(kReportKindDrop))
        drop->UpdateText();
    m_reportCaption.Invalidate();
    return true;
}

// On false both output arguments keep the caller's values.
bool CVantorView::GetShownReport(int& reportType, int& objKind) const
{
    if (m_pCurrentReport == nullptr)
        return false;
    reportType = m_pCurrentReport->GetReportType();
    objKind = m_pCurrentReport->GetObjKind();
    return true;
}

int CVantorView::GetSelectedReportKind() const
{
    CCtrlTree* const tree = const_cast<CVantorView*>(this)->GetReportKindTree();
    if (tree == nullptr)
        return -1;
    // Walks the tree from its root item and stops at the first checked one, whose item data is the
    // report kind. With nothing checked the result is -1.
    for (HTREEITEM item = tree->GetRootItem(); item != nullptr; item = tree->GetNextItem(item, nullptr, true, false, false, false))
        if (tree->GetCheck(item))
            return static_cast<int>(tree->GetItemData(item));
    return -1;
}

// Joins the item data of the checked direct children of the kind's item into one bit set: checked
// children with data 1 and 4 give 5. A kind that is not in the tree gives 0.
UINT CVantorView::GetReportKindFlags(int reportKind) const
{
    CCtrlTree* const tree = const_cast<CVantorView*>(this)->GetReportKindTree();
    const HTREEITEM item =
        tree != nullptr ? tree->FindItemByData(static_cast<DWORD>(reportKind), nullptr, true) : nullptr;
    UINT flags = 0;
    for (HTREEITEM child = item != nullptr ? CCtrlTree::GetChildItem(item) : nullptr; child != nullptr;
         child = CCtrlTree::GetNextSiblingItem(child, false))
        if (tree->GetCheck(child))
            flags |= tree->GetItemData(child);
    return flags;
}

int CVantorView::GetReportObjectKind() const
{
    auto& caption = const_cast<CCtrlCaption&>(m_reportCaption);
    for (const ReportKindButton& entry : kReportKindButtons) {
        const CCtrlButton* const button = caption.m_hWnd != nullptr ? caption.GetButton(entry.button) : nullptr;
        // A button that is pressed but disabled does not count, and of several pressed ones the
        // first in table order wins.
        if (button != nullptr && button->GetCheck() != 0 && button->IsWindowEnabled())
            return entry.kind;
    }
    return -1;
}

// Shows the drop of one kind and hides the others. A kind without a drop, such as kKindActivity,
// hides all six.
void CVantorView::ShowReportObjectDrop(int kind)
{
    if (m_reportCaption.m_hWnd == nullptr)
        return;
    for (const ReportKindButton& entry : kReportKindButtons)
        if (entry.drop != 0)
            m_reportCaption.HideElement(entry.drop, entry.kind != kind, true);
    m_reportCaption.RecalcLayout();
    m_reportCaption.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// Moves the caption to a kind and releases the other buttons, but rebuilds nothing. That lets
// LoadReportIntoCaption call it from within RebuildReport without starting another rebuild.
void CVantorView::SetReportObjectKind(int kind)
{
    ShowReportObjectDrop(kind);
    for (const ReportKindButton& entry : kReportKindButtons)
        if (CCtrlButton* const button = m_reportCaption.m_hWnd != nullptr ? m_reportCaption.GetButton(entry.button) : nullptr)
            button->SetCheck(entry.kind == kind ? 1 : 0, true, false);
}

CCtrlTree* CVantorView::GetReportObjectTree()
{
    const ReportKindButton* const entry = FindReportKind(GetReportObjectKind());
    return entry != nullptr && entry->drop != 0 ? GetCaptionTree(entry->drop, kPageReports) : nullptr;
}

// With a set of kKindTeacher and 11, the teacher button and the day and calendar drops are
// enabled, while the period drop and the other six buttons are disabled and those buttons lose
// their check. A negative pressed kind leaves the remaining check alone.
void CVantorView::EnableReportKinds(const std::set<int>& kinds, int pressed)
{
    if (m_reportCaption.m_hWnd == nullptr)
        return;
    for (const ReportKindButton& entry : kReportKindButtons)
        if (CCtrlButton* const button = m_reportCaption.GetButton(entry.button)) {
            const bool enabled = kinds.contains(entry.kind);
            button->EnableWindow(enabled ? TRUE : FALSE);
            if (!enabled)
                button->SetCheck(0, true, false);
        }
    for (const auto& [drop, kind] : {std::pair{kReportPeriodsDrop, kPeriodsKind}, std::pair{kReportDaysDrop, kDaysKind},
                                      std::pair{kReportCalendarDrop, kDaysKind}})
        if (CCtrlDrop* const element = m_reportCaption.GetDrop(drop))
            element->GetField().EnableWindow(kinds.contains(kind) ? TRUE : FALSE);
    // Comes after the loop, which would otherwise clear checks that this call has just set.
    if (pressed >= 0)
        SetReportObjectKind(pressed);
    m_reportCaption.Invalidate();
}

bool CVantorView::GetTickedObjects(CDataObjs& objects) const
{
    // Emptied before the tree is looked for, so a false result comes with an empty set. True means
    // a tree was read, even if nothing is ticked in it.
    objects.RemoveAll(true);
    CCtrlTree* const tree = const_cast<CVantorView*>(this)->GetReportObjectTree();
    if (tree == nullptr || tree->m_hWnd == nullptr)
        return false;
    objects.SetFromCountedList(tree->GetChoices(true), GetReportObjectKind());
    return true;
}

// Writes to the tree of the pressed kind button, so the object kind has to be set before the
// objects.
void CVantorView::SetTickedObjects(const CDataObjs& objects)
{
    CCtrlTree* const tree = GetReportObjectTree();
    if (tree == nullptr || tree->m_hWnd == nullptr)
        return;
    CCtrlTreeChoices choices;
    objects.FillTreeChoices(choices, true);
    tree->SetChoices(choices, false);
}

CDataObjs CVantorView::GetSelectedDays() const
{
    CDataObjs days;
    const_cast<CVantorView*>(this)->GetSelectedDays(days, kPageReports);
    return days;
}

void CVantorView::SetSelectedDays(const CDataObjs& days)
{
    ShowDays(days, kPageReports);
}

// An empty set can mean that nothing is ticked or that the tree has no window yet; unlike
// GetTickedObjects, this does not tell the two apart.
CDataObjs CVantorView::GetTickedPeriods() const
{
    CDataObjs periods;
    CCtrlTree* const tree = const_cast<CVantorView*>(this)->GetCaptionTree(kReportPeriodsDrop, kPageReports);
    if (tree != nullptr && tree->m_hWnd != nullptr)
        periods.SetFromCountedList(tree->GetChoices(true), kKindPeriod);
    return periods;
}

void CVantorView::ShowPeriods(const CDataObjs& periods)
{
    CCtrlTree* const tree = GetCaptionTree(kReportPeriodsDrop, kPageReports);
    if (tree == nullptr || tree->m_hWnd == nullptr)
        return;
    CCtrlTreeChoices choices;
    periods.FillTreeChoices(choices, true);
    tree->SetChoices(choices, false);
}

void CVantorView::OpenReportsOptions(int columnId, int propertyId)
{
    // The dialog is reached through a callback that may not be set, in which case the request does
    // nothing.
    if (const auto options = GetVantorLaterDialogs().options)
        options(kReportsOptions, columnId, propertyId);
}

void CVantorView::ApplySelectionToReport(CRepReport& report)
{
    CRepListView* const grid = GetReportView();
    if (grid == nullptr)
        return;
    CSchedFilter filter;
    grid->GetPageFilter(filter);
    CDataObjs objects;
    grid->GetTreeObjects(objects);
    // With no objects, days or periods chosen the report keeps the selection it has. Any one of
    // the three is enough to replace it.
    if (objects.IsEmpty() && filter.m_days.IsEmpty() && filter.m_periods.IsEmpty())
        return;
    report.SetSelection(objects, filter);
}

void CVantorView::LoadReportIntoCaption(const CRepReport& report)
{
    // Kinds come before the selection, since the page's object tree is picked by the pressed kind
    // button and the ticks would otherwise meet the tree of the former kind.
    SelectReportKind(report.GetReportType());
    SetReportObjectKind(report.GetObjKind());
    if (CRepListView* const grid = GetReportView()) {
        grid->SetTreeObjects(report.GetSelection());
        grid->SetPageFilter(report.GetFilter());
        int kind = report.GetObjKind();
        grid->UpdateKindButtons(kind);
    }
}

// Brings the active tab's report and the caption into step. An existing report is shown again,
// first given the new selection if its kinds still match; otherwise the grid builds a report that
// replaces the tab's entry.
void CVantorView::RebuildReport(bool takeSelection)
{
    CRepListView* const grid = GetReportView();
    int tab = 0;
    if (!m_reportTabs.GetActiveTab(tab) || tab < 0)
        tab = 0;
    // Entries are indexed by tab, and a null entry is a tab without a report yet. Opening tab 2
    // with an empty list makes three entries, all null at first.
    if (static_cast<int>(m_reports.size()) <= tab)
        m_reports.resize(static_cast<std::size_t>(tab) + 1);
    std::unique_ptr<CRepReport>& entry = m_reports[static_cast<std::size_t>(tab)];
    // Another report or object kind chosen is another report, not the same one for a new selection.
    const bool sameKinds = entry != nullptr && entry->GetReportType() == GetSelectedReportKind()
                           && entry->GetObjKind() == GetReportObjectKind();
    if (takeSelection && sameKinds && !entry->ownSelection) {
        ApplySelectionToReport(*entry);
        // Clearing the flag sends the updated report down the SetReport path below instead of
        // having a new one built.
        takeSelection = false;
    }
    if (grid != nullptr) {
        if (!takeSelection && entry != nullptr) {
            grid->SetReport(entry.get());
        } else {
            grid->ShowReport();
            // The entry takes over the report the grid has just built, and the tab's former report
            // is destroyed by the assignment.
            entry = grid->TakeShownReport();
        }
        if (grid->GetReport() != nullptr)
            LoadReportIntoCaption(*grid->GetReport());
    }
    // This plain pointer refers to a report that m_reports owns, so it has to be set again after
    // the entry may have been replaced, or it would point to a destroyed report.
    m_pCurrentReport = entry.get();
    // The last tab is left out: of three tabs, 0 and 1 can be relabelled and 2 keeps its text. A
    // tab without a report gets the general phrase as its label.
    if (m_reportTabs.m_hWnd != nullptr && tab < m_reportTabs.GetTabCount() - 1)
        m_reportTabs.SetTabLabel(tab, CDataStringID(entry != nullptr ? entry->GetTitle() : GetPhrase(kReportPhrase)),
                                 CDataStringID());
}

// The button is checked before the rebuild because RebuildReport reads the pressed kind to decide
// between updating the tab's report and building another.
void CVantorView::OnReportObjectKindButton(UINT button)
{
    for (const ReportKindButton& entry : kReportKindButtons)
        if (entry.button == button)
            SetReportObjectKind(entry.kind);
    RebuildReport(true);
}

void CVantorView::OnReportChoiceChanged(UINT)
{
    RebuildReport(true);
}
