/*
 * Keeps a user's view layout in the document's container as XML: page, mode, days per term,
 * selection lock, the tree of grid panes with their tabs, and the report tabs. Saving walks the
 * pane tree in WriteGridLayout and nests split and grid elements the same way; loading mirrors
 * that walk through ReadGridLayout, which hands over to ReadSplitLayout or ReadGridElements. The
 * readers return how many tabs they count as restored, and a split uses that to drop a pane left
 * empty. LoadViewState keeps the default tab until the restored tabs are in place, because it is
 * the fallback when there are none.
 */
#include "views/VantorView.h"

#include "controls/views/CtrlSplit.h"
#include "document/VantorDoc.h"
#include "foundation/container/DataContainerFile.h"
#include "foundation/data/ObjKinds.h"
#include "grid/cells/GridCells.h"
#include "grid/reports/RepListView.h"
#include "model/dates/TimeOfDayText.h"
#include "model/institution/ObjSchool.h"
#include "options/Opts.h"
#include "options/xml/OptXml.h"
#include "reports/RepReport.h"
#include "reports/kinds/RepReportFactory.h"
#include "views/VantorGridJob.h"
#include "vocabulary/KeywordTables.h"
#include "vocabulary/PhraseLookup.h"

#include <array>

namespace {

constexpr int kFullRefresh = 7;
// Weights a split's panes get when its sizes give none.
constexpr int kEvenWeight = 50;

CString ThreadUserName()
{
    const CVantorAppThread* const thread = GetCurrentVantorAppThread();
    return thread != nullptr ? thread->GetUserName() : CString();
}

void SetAttribute(CDataXml::xml_node element, LPCTSTR name, const CString& value)
{
    element.get_attribute_or_add(name).set_value(value);
}

bool HasAttribute(CDataXml::xml_node element, LPCTSTR name)
{
    return element.find_attribute_record(name) != nullptr;
}

CString PercentText(int percent)
{
    CString text;
    text.Format(L"%d%%", percent);
    return text;
}

// "term[days],term[days]": a term without brackets has no days; a term that names no object goes with
// its days.
CString DaysPerTermText(const CDataObjsMap<CDataObjs>& map)
{
    CString text;
    for (int index = 0; index < map.GetCount(); ++index) {
        const CDataObjMap<CDataObjs>& entry = *map.GetPtrAt(index);
        if (index > 0)
            text += L",";
        // The brackets are written even for an empty set of days; the reader takes "T[]" back as
        // the same term without days.
        text += entry.GetText() + L"[" + entry.m_value.GetText() + L"]";
    }
    return text;
}

// Replaces the map's content. With "1[2,4],3" the bracket at 1 is matched by the one at 5, so
// "2,4" goes to term 1 in one piece; the comma at 6 is skipped, and the trailing "3" is added
// after the loop with no days. A term that occurs twice keeps the days read last.
void ReadDaysPerTerm(const CString& text, CDataObjsMap<CDataObjs>& map)
{
    map.RemoveAll(true);
    const auto add = [&map](const CString& key, const CString& days) {
        const CDataObj term(key, -1);
        if (term.IsSet())
            *map.GetOrCreate(term) = CDataObjs(days, -1);
    };
    CString key;
    for (int at = 0; at < text.GetLength(); ++at) {
        const wchar_t c = text[at];
        if (c == L'[') {
            // Jumping to the closing bracket keeps commas between days from being taken for
            // separators between terms. Without a closing bracket the rest of the text counts as
            // days.
            const int close = text.Find(L']', at + 1);
            const int end = close < 0 ? text.GetLength() : close;
            add(key, text.Mid(at + 1, end - at - 1));
            key.Empty();
            at = end;
            // The separator after the brackets.
            if (at + 1 < text.GetLength() && text[at + 1] == L',')
                ++at;
        } else if (c == L',') {
            if (!key.IsEmpty())
                add(key, CString());
            key.Empty();
        } else {
            key += c;
        }
    }
    if (!key.IsEmpty())
        add(key, CString());
}

CGridView* GridViewPane(CCtrlSplit& splitter, int row, int column)
{
    CWnd* const pane = splitter.GetPane(row, column);
    return pane != nullptr && pane->IsKindOf(RUNTIME_CLASS(CGridView)) ? static_cast<CGridView*>(pane) : nullptr;
}

// The first pane down the tree that holds a grid.
CGridView* FirstGridPane(CGridView& pane)
{
    CGridView* leaf = &pane;
    while (leaf != nullptr && leaf->GetGrid() == nullptr)
        leaf = leaf->GetFirstPane();
    return leaf;
}

}  // namespace

void CVantorView::SaveViewState()
{
    if (m_pDoc != nullptr)
        SaveViewState(*m_pDoc->GetContainer());
}

// The layout node is part of the local XML document, so changes to it reach the container only
// through WriteXml at the end; the early return leaves the stored layout as it was.
void CVantorView::SaveViewState(CDataContainerFile& container)
{
    CDataMemoryXml xml;
    CDataXml::xml_node layout = COpts::GetLayoutNode(container, false, ThreadUserName(), xml);
    if (layout.empty())
        return;
    // The automatic mode is never restored: the stored mode stays.
    if (const int mode = GetScheduleMode(); mode == kModeInteractive || mode == kModeDailyChanges)
        SetAttribute(layout, L"mode", mode == kModeDailyChanges ? L"changes" : L"interactive");
    // On any other page the stored page name is kept.
    if (const int page = GetViewPage(); page == kPageTimetable || page == kPageReports)
        SetAttribute(layout, L"view", page == kPageReports ? L"reports" : L"timetable");
    SetAttribute(layout, L"dayspersem", DaysPerTermText(m_daysPerTerm));

    // The old element goes before the new one is appended; otherwise the trees of earlier saves
    // would pile up in the layout.
    OptXml::RemoveFirstChild(layout, L"grids");
    CDataXml::xml_node grids = OptXml::AppendElement(layout, L"grids");
    grids.append_attribute(L"lock", m_bSelectionLock ? L"1" : L"0");
    WriteGridLayout(m_gridView, grids);

    OptXml::RemoveFirstChild(layout, L"reports");
    WriteReportTabs(OptXml::AppendElement(layout, L"reports"));
    container.WriteXml(xml, CString());
}

// Recurses down the pane tree. A live splitter with a single row and column adds no element of its
// own, so its pane is written straight into the parent; a real split gets one child per row or
// column with its size in percent. A pane without a splitter writes the tabs that belong to its
// grid.
void CVantorView::WriteGridLayout(const CGridView& pane, CDataXml::xml_node parent) const
{
    if (CCtrlSplit* const splitter = pane.GetSplitter(); splitter != nullptr && splitter->m_hWnd != nullptr) {
        const int rows = splitter->GetRowCount();
        const int columns = splitter->GetColumnCount();
        if (rows < 2 && columns < 2) {
            if (CGridView* const only = GridViewPane(*splitter, 0, 0))
                WriteGridLayout(*only, parent);
            return;
        }
        const bool byRows = rows >= 2;
        CDataXml::xml_node split = OptXml::AppendElement(parent, L"split");
        CString count;
        count.Format(L"%d", byRows ? rows : columns);
        split.append_attribute(byRows ? L"rows" : L"columns", count);
        for (int line = 0; line < (byRows ? rows : columns); ++line) {
            CDataXml::xml_node child = OptXml::AppendElement(split, byRows ? L"row" : L"column");
            child.append_attribute(L"size", PercentText(byRows ? splitter->GetRowPercent(line)
                                                                : splitter->GetColumnPercent(line)));
            if (CGridView* const inner = GridViewPane(*splitter, byRows ? line : 0, byRows ? 0 : line))
                WriteGridLayout(*inner, child);
        }
        return;
    }
    const CGridCells* const grid = pane.GetGrid();
    if (grid == nullptr)
        return;
    for (int tab = 0; tab < m_browseTabs.GetTabCount() - 1; ++tab) {
        const CSchedBrowse* const browse = GetTabBrowse(tab);
        if (browse == nullptr || GetBrowseGrid(*browse) != grid)
            continue;
        CDataXml::xml_node element = OptXml::AppendElement(parent, L"grid");
        CString kind;
        // Only the low 16 bits of the view kind are stored, the same part that ReadGridElements
        // takes back.
        kind.Format(L"%d", browse->m_viewKind & 0xFFFF);
        element.append_attribute(L"obj-type", kind);
        element.append_attribute(L"O", browse->m_objects.GetText());
        element.append_attribute(L"D", browse->m_filter.m_days.GetText());
        element.append_attribute(L"Y", browse->m_filter.m_terms.GetText());
        // "selected" marks the browse its grid shows now, "active" marks the tabs of the view's
        // active grid. The reader looks at "active" only on a tab it also shows, so among the
        // active grid's tabs the shown one decides.
        if (grid->m_pCurrentBrowse == browse)
            element.append_attribute(L"selected", L"true");
        if (grid == m_pActiveGrid)
            element.append_attribute(L"active", L"true");
    }
}

// On false, the stored page and mode are not applied, though the days per term, the lock and the
// report tabs may already have been taken over.
bool CVantorView::LoadViewState()
{
    if (m_pDoc == nullptr)
        return false;
    CDataMemoryXml xml;
    const CDataXml::xml_node layout = COpts::GetLayoutNode(*m_pDoc->GetContainer(), true, ThreadUserName(), xml);
    if (layout.empty() || (layout.attribute_count() == 0 && !layout.has_children()))
        return false;
    const int page = OptXml::AttributeText(layout, L"view") == L"reports" ? kPageReports : kPageTimetable;
    const int mode = OptXml::AttributeText(layout, L"mode") == L"changes" ? kModeDailyChanges : kModeInteractive;
    if (HasAttribute(layout, L"dayspersem"))
        ReadDaysPerTerm(OptXml::AttributeText(layout, L"dayspersem"), m_daysPerTerm);
    const CDataXml::xml_node grids = OptXml::FindChild(layout, L"grids");
    if (!grids.empty() && HasAttribute(grids, L"lock"))
        m_bSelectionLock = OptXml::AttributeText(grids, L"lock") != L"0";

    // A split of the grid view lets the default tab's grid go: until the tree is read the tab names none.
    CSchedBrowse* const defaultBrowse = GetTabBrowse(0);
    CGridCells* const defaultGrid = m_gridView.GetGrid();
    if (defaultBrowse != nullptr)
        defaultBrowse->m_owner = nullptr;
    m_pActiveGrid = nullptr;
    CSchedBrowse* active = nullptr;
    if (!grids.empty())
        ReadGridLayout(m_gridView, grids, &active);
    ReadReportTabs(OptXml::FindChild(layout, L"reports"));

    // Two tabs are the default one and the strip's last one, which carries no browse; a third
    // means that at least one was restored.
    if (m_browseTabs.GetTabCount() <= 2 || defaultBrowse == nullptr) {
        // Nothing restored: the default tab stays, on whichever grid the tree left.
        if (defaultBrowse == nullptr)
            return false;
        // If the pane kept its first grid, setting the pointers back is enough. Otherwise the
        // default browse moves to the grid of the first leaf and has to be made active there.
        if (m_gridView.GetGrid() == defaultGrid) {
            defaultBrowse->m_owner = defaultGrid;
            m_pActiveGrid = defaultGrid;
        } else if (CGridView* const leaf = FirstGridPane(m_gridView)) {
            defaultBrowse->m_owner = leaf->GetGrid();
            SetActiveBrowse(defaultBrowse, false, true, false);
        }
        return false;
    }
    // Without an active pane the browse shown last stays active, unless that is still the default tab.
    if (active == nullptr)
        active = m_pActiveBrowse != nullptr && m_pActiveBrowse != defaultBrowse ? m_pActiveBrowse : GetTabBrowse(1);
    // The new active browse is set before the default one is removed, so the view does not go on
    // pointing at a browse that is gone. Restored tabs start at index 1 and move down by one when
    // tab 0 is deleted.
    SetActiveBrowse(active, false, false, false);
    RemoveBrowse(defaultBrowse);
    m_browseTabs.DeleteTab(0);
    // A file reopened in the changes mode reminds the user of it.
    if (page != GetViewPage() || mode != GetScheduleMode())
        SetPageAndMode(page, mode, CVantorPageSwitch{.force = true});
    RefreshBrowse(true, true, nullptr, true);
    return true;
}

// A split takes precedence: grid elements beside it are read only when the pane cannot be split.
int CVantorView::ReadGridLayout(CGridView& pane, CDataXml::xml_node element, CSchedBrowse** active)
{
    if (const CDataXml::xml_node split = OptXml::FindChild(element, L"split"); !split.empty())
        return ReadSplitLayout(pane, element, split, active);
    return ReadGridElements(pane, element, active);
}

int CVantorView::ReadSplitLayout(CGridView& pane, CDataXml::xml_node element, CDataXml::xml_node split,
                                 CSchedBrowse** active)
{
    const bool rows = HasAttribute(split, L"rows");
    // A split the grid view refuses, or one of neither kind, leaves the pane whole with its own grids.
    if ((!rows && !HasAttribute(split, L"columns")) || pane.Split(rows) == 0 || pane.GetSplitter() == nullptr)
        return ReadGridElements(pane, element, active);
    CCtrlSplit& splitter = *pane.GetSplitter();
    std::array<int, 2> weights{kEvenWeight, kEvenWeight};
    std::array<CGridView*, 2> panes{GridViewPane(splitter, 0, 0),
                                    GridViewPane(splitter, rows ? 1 : 0, rows ? 0 : 1)};
    int count = 0;
    CGridView* empty = nullptr;
    // A splitter has two panes: children past the second have none to go to.
    for (unsigned q = 0; q < split.child_count() && q < panes.size(); ++q) {
        const CDataXml::xml_node child = split.child_at(q);
        if (child.kind() != CDataXml::node_element || panes[q] == nullptr)
            continue;
        // A negative size is raised to 0, so sizes of -20 and 70 become weights 0 and 70, while 0
        // and 0 fall back to 50 and 50.
        weights[q] = std::max(OptXml::ToInt(OptXml::AttributeText(child, L"size")), 0);
        // The child may hold a split of its own, which divides this pane further; a result of 0
        // means that the whole branch has no tab.
        const int restored = ReadGridLayout(*panes[q], child, active);
        count += restored;
        if (restored == 0)
            empty = panes[q];
    }
    // The splitter divides by the weights' sum.
    if (weights[0] + weights[1] <= 0)
        weights = {kEvenWeight, kEvenWeight};
    for (unsigned q = 0; q < weights.size(); ++q) {
        if (rows)
            splitter.SetPaneWeight(static_cast<int>(q), weights[q]);
        else
            splitter.SetColumnWeight(static_cast<int>(q), weights[q]);
    }
    splitter.RecalcPaneSizes();
    // Counts of 3 and 0 remove the second pane, 0 and 3 the first. When both are 0 the second
    // goes, so a single pane remains for the caller in these cases.
    if (count == 0 || empty != nullptr)
        // Without any tab the first pane's empty grid takes the whole view.
        pane.Unsplit(count == 0 ? panes[1] : empty);
    return count;
}

// A saved tab whose objects are all gone is dropped while others are still counted; the last one
// counted is kept whatever it holds. With three elements and the first two dead, the count falls
// from 3 to 1 and the third is added even if it is dead as well. Without a grid or a school the
// result is 0.
int CVantorView::ReadGridElements(CGridView& pane, CDataXml::xml_node element, CSchedBrowse** active)
{
    CGridCells* const grid = pane.GetGrid();
    CObjSchool* const school = m_pDoc != nullptr ? m_pDoc->GetSchool() : nullptr;
    if (grid == nullptr || school == nullptr)
        return 0;
    // The elements are counted in a pass of their own because the loop below decides by the number
    // still left, not by the number read so far.
    int count = 0;
    for (unsigned index = 0; index < element.child_count(); ++index)
        count += element.child_at(index).name_equals(L"grid") ? 1 : 0;
    for (unsigned index = 0; index < element.child_count(); ++index) {
        const CDataXml::xml_node child = element.child_at(index);
        if (!child.name_equals(L"grid"))
            continue;
        int kind = OptXml::ToInt(OptXml::AttributeText(child, L"obj-type")) & 0xFFFF;
        // A kind the institution has no collection of would reach no formats or layouts.
        if (school->GetObjs(kind) == nullptr)
            kind = GetDefaultType();
        CSchedBrowse browse(kind);
        browse.m_objectKind = kind;
        browse.m_objects.FromText(OptXml::AttributeText(child, L"O"), -1, 0);
        if (browse.m_objects.HasNoLiveObj() && count > 1) {
            --count;
            continue;
        }
        browse.m_filter.m_days = m_pDoc->GetObjectsFromText(OptXml::AttributeText(child, L"D"), true, true);
        if (HasAttribute(child, L"Y"))
            browse.m_filter.m_terms.FromText(OptXml::AttributeText(child, L"Y"), kKindTerm, 0);
        browse.m_owner = grid;
        // From here on the tab's own browse, fetched by its index, is used; the local one ends
        // with this pass of the loop.
        CSchedBrowse* const added = GetTabBrowse(AddBrowseTab(browse));
        // The grid is filled for a selected tab, or for a tab that is the sole one still counted;
        // the others are added without a refresh.
        if (added == nullptr || (!HasAttribute(child, L"selected") && count != 1))
            continue;
        UpdateGrid(*added, kFullRefresh);
        SetActiveBrowse(added, false, false, false);
        if (HasAttribute(child, L"active"))
            *active = added;
    }
    return count;
}

// A null entry is the placeholder that ReadReportTabs leaves when there is no report. Types and
// kinds are stored as keywords here, unlike the numeric kind of a grid tab.
void CVantorView::WriteReportTabs(CDataXml::xml_node reports) const
{
    for (const auto& report : m_reports) {
        if (report == nullptr)
            continue;
        CDataXml::xml_node element = OptXml::AppendElement(reports, L"report");
        const CSchedFilter& filter = report->GetFilter();
        element.append_attribute(L"report-type", g_strReportTypeKeywords.GetKeyword(report->GetReportType()));
        element.append_attribute(L"obj-type", g_strObjKindKeywords.GetKeyword(report->GetObjKind()));
        element.append_attribute(L"O", report->GetSelection().GetText());
        element.append_attribute(L"Y", filter.m_terms.GetText());
        element.append_attribute(L"D", filter.m_days.GetText());
        element.append_attribute(L"L", filter.m_periods.GetText());
        // A negative time is written as empty text and read back as -1, whereas 0 counts as a real
        // time and is formatted.
        element.append_attribute(L"start-time", filter.m_start >= 0 ? FormatTimeOfDay(filter.m_start, false, true) : CString());
        element.append_attribute(L"end-time", filter.m_end >= 0 ? FormatTimeOfDay(filter.m_end, false, true) : CString());
    }
}

// Rebuilds m_reports and the strip side by side: each report's tab goes in before the strip's last
// tab, in the order of the list. An element whose type or kind comes back negative is skipped.
void CVantorView::ReadReportTabs(CDataXml::xml_node reports)
{
    // The report view and the current report pointer let go first, because clearing m_reports
    // destroys the reports they may point to.
    if (CRepListView* const grid = GetReportView())
        grid->SetReport(nullptr);
    m_pCurrentReport = nullptr;
    m_reports.clear();
    while (m_reportTabs.m_hWnd != nullptr && m_reportTabs.GetTabCount() > 1)
        m_reportTabs.DeleteTab(0);
    for (unsigned index = 0; index < reports.child_count(); ++index) {
        const CDataXml::xml_node element = reports.child_at(index);
        if (element.kind() != CDataXml::node_element || m_pDoc == nullptr)
            continue;
        const int type = ReportTypeFromKeyword(OptXml::AttributeText(element, L"report-type"));
        const int kind = ObjKindFromKeyword(OptXml::AttributeText(element, L"obj-type"));
        std::unique_ptr<CRepReport> report = type >= 0 && kind >= 0 ? CreateReport(*m_pDoc, type) : nullptr;
        if (report == nullptr)
            continue;
        report->Init(IsChangesMode(), kind);
        CSchedFilter filter;
        if (HasAttribute(element, L"Y"))
            filter.m_terms.FromText(OptXml::AttributeText(element, L"Y"), kKindTerm, 0);
        filter.m_days.FromText(OptXml::AttributeText(element, L"D"), -1, 0);
        filter.m_periods.FromText(OptXml::AttributeText(element, L"L"), -1, 0);
        const CString start = OptXml::AttributeText(element, L"start-time");
        const CString end = OptXml::AttributeText(element, L"end-time");
        filter.m_start = start.IsEmpty() ? -1 : ParseTimeOfDay(start);
        filter.m_end = end.IsEmpty() ? -1 : ParseTimeOfDay(end);
        report->SetSelection(CDataObjs(OptXml::AttributeText(element, L"O"), -1), filter);
        if (m_reportTabs.m_hWnd != nullptr)
            m_reportTabs.InsertTab(m_reportTabs.GetTabCount() - 1, report->GetTitle(), -1, nullptr, nullptr, nullptr);
        m_reports.push_back(std::move(report));
    }
    if (m_reports.empty()) {
        // Adds one null entry for the tab inserted below, so tab 0 has its place in the list even
        // without a report.
        m_reports.resize(1);
        if (m_reportTabs.m_hWnd != nullptr)
            m_reportTabs.InsertTab(0, GetPhrase(kReportPhrase), -1, nullptr, nullptr, nullptr);
    }
    if (m_reportTabs.m_hWnd != nullptr)
        m_reportTabs.SetActiveTab(0);
}
