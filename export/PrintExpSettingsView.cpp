/*
 * Sets up the settings page and fits the first export set to what the main view shows.
 * OnInitialUpdate creates the tree control and the two grids, then calls InitializeSettings, which
 * repairs stored sets, takes content, objects and filter from the current view state and fills the
 * lists and the tree. The other sets are left as stored, apart from the repair of their target.
 * The steps build on one another: the period tree and the object kinds are filled from the set
 * after it has been fitted.
 */
#include "export/PrintExpSettingsView.h"

#include "app/VantorMainFrame.h"
#include "document/VantorAppThread.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/log/UtilLogs.h"
#include "model/collections/ObjsPlannedDays.h"
#include "model/seams/ObjInstitution.h"
#include "options/Opts.h"
#include "options/export/OptExports.h"
#include "platform/ui/windows/WindowStyles.h"
#include "schedule/browse/SchedBrowse.h"
#include "vocabulary/PhraseLookup.h"

namespace {

// Serves for creation only; InitializeSettings gives the control the id kTreeId.
constexpr UINT kTreeCreateId = 373;
constexpr UINT kPhraseOkPrint = 1791;
// The browse's table mode of one table per object.
constexpr int kTablePerObject = 1;
constexpr int kTimetableContent = 1;
constexpr int kScheduleReport = 12;
constexpr int kPeriodTreeId = 33595;

}  // namespace

CPrintExpSettingsView::CPrintExpSettingsView(COpts& options, COptExports& sets, CPrintExpRunHost& host)
    : CCtrlBarSheetView(kTemplate)
    , CPrintExpPages(sets, host)
    , m_options(options)
{
    // The trees exist from construction on but are empty; BuildChoiceLists is called later, from
    // InitializeSettings.
    for (std::unique_ptr<CDataTree>& section : m_sectionTrees)
        section = std::make_unique<CDataTree>(this, 0);
    for (std::unique_ptr<CDataTree>& list : m_choiceLists)
        list = std::make_unique<CDataTree>(this, 0);
}

void CPrintExpSettingsView::OnInitialUpdate()
{
    CCtrlBarSheetView::OnInitialUpdate();

    CRect client;
    GetClientRect(&client);
    const CRect treeRect(2, 0, client.Width() - 2, client.Height() - 2);
    m_settingsTree.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, treeRect, this, kTreeCreateId);
    m_settingsTree.ModifyStyleEx(0, WS_EX_STATICEDGE);
    m_settingsTree.m_nHeaderHeight = 0;
    m_settingsTree.UpdateAutoSpans();
    m_settingsTree.m_bClickTogglesParent = true;
    m_settingsTree.SetImageSize(2);

    // Exported tables are composed as the main view composes its own.
    const auto* frame = dynamic_cast<CVantorMainFrame*>(CWnd::FromHandle(GetThreadMainWnd()));
    CreateExportGrid(this, frame != nullptr ? frame->GetView() : nullptr);
    CreateReportGrid(this);
    // The sheet's parent is the dialog.
    if (CWnd* dialog = GetParent() != nullptr ? GetParent()->GetParent() : nullptr) {
        if (CWnd* ok = dialog->GetDlgItem(IDOK))
            ok->SetWindowText(GetPhrase(kPhraseOkPrint));
    }
    InitializeSettings();

    m_layoutSize = client.Size();
    m_resize.AddWindow(&m_settingsTree, 0, 0, 100, 100);
}

// Until OnInitialUpdate has recorded a size, the base class answers. Afterwards the size is the
// first client area, whatever later resizing does.
void CPrintExpSettingsView::GetPageSize(SIZE& size)
{
    if (m_layoutSize.cx > 0)
        size = m_layoutSize;
    else
        CCtrlBarSheetView::GetPageSize(size);
}

void CPrintExpSettingsView::InitializeSettings()
{
    if (m_settingsTree.m_hWnd != nullptr) {
        m_settingsTree.SetDlgCtrlID(kTreeId);
        m_settingsTree.SetOwner(this);
        m_settingsTree.SetChoices(CCtrlTreeChoices(), false);
    }

    for (int index = 0; index < m_sets.GetCount(); ++index) {
        COptExport& set = m_sets.GetAt(index);
        if (set.m_exportTo == COptExport::kExportDatabase && set.m_vault == nullptr) {
            // Stored sets rely on the fallback, so it stays; the log tells why the target changed.
            WriteLog2(g_logsFile, kLogWarning, CString(), L"A database export without a vault prints instead:",
                set.m_name);
            set.m_exportTo = COptExport::kExportPrinter;
        }
    }

    COptExport& set = m_sets.GetAt(0);
    const CPrintExpViewState view = CPrintExpViewServices::Get().GetViewState();
    set.m_contentType = view.page == CPrintExpViewState::kTimetablePage ? kTimetableContent : kReports;
    set.m_changes = view.scheduleMode == CPrintExpViewState::kChangesMode;
    if (set.m_exportTo == COptExport::kExportText) {
        // Text and calendar exports dictate the content, so the view's own content type is saved
        // before it is overwritten.
        m_savedContentType = set.m_contentType;
        set.m_contentType = kReports;
        set.m_reportType = kScheduleReport;
    } else if (set.m_exportTo == COptExport::kExportCalendar) {
        m_savedContentType = set.m_contentType;
        set.m_contentType = kTimetableContent;
    }

    // The page of the main view decides here, not the content type forced above: a text export
    // started from a timetable still takes that table's objects and days.
    if (view.page == CPrintExpViewState::kTimetablePage && view.activeTable != nullptr)
        FitToTimetable(set, *view.activeTable);
    else if (view.page == CPrintExpViewState::kReportsPage)
        FitToReports(set, view);
    TakeViewOptions(set);
    // Splits over pages and tables start at one each time, so stored counts of the first set are
    // not carried over.
    set.m_pagesHorz = 1;
    set.m_pagesVert = 1;
    set.m_tablesHorz = 1;
    set.m_tablesVert = 1;
    FillPeriodTree(set);

    BuildChoiceLists();
    ShowTargetSection();
    // A copy, because SetObjectKinds would otherwise receive a reference into the very set it may
    // change.
    const CDataArrMap<int> kinds = set.m_objTypes;
    SetObjectKinds(kinds);
}

// Empties the list of each kind but leaves the lists in the map, so that ChoiceOf can still find
// them for refilling.
void CPrintExpSettingsView::ClearChoices(COptExport& set)
{
    for (int index = 0; index < set.m_choices.GetCount(); ++index)
        set.m_choices.GetValueAt(index)->RemoveAll(true);
}

CDataObjs* CPrintExpSettingsView::ChoiceOf(COptExport& set, int kind)
{
    for (int index = 0; index < set.m_choices.GetCount(); ++index) {
        if (*set.m_choices.GetKeyAt(index) == kind)
            return set.m_choices.GetValueAt(index);
    }
    return nullptr;
}

void CPrintExpSettingsView::FitToTimetable(COptExport& set, const CSchedBrowse& table) const
{
    // The kind is in the low 16 bits: 0x10003 gives kind 3.
    const int kind = table.m_viewKind & 0xFFFF;
    const CDataObjs* chosen = set.m_objTypes.Find(kind) >= 0 ? ChoiceOf(set, kind) : nullptr;
    // A stored choice survives if it means all objects or contains those of the table. Stored A, B
    // and C with B on screen is kept; with D on screen it is replaced.
    const bool keep = chosen != nullptr &&
                      ((chosen->GetFlags() & COptExport::kChoiceAll) != 0 || table.m_objects.IsSubsetOf(*chosen));
    if (!keep) {
        set.m_objTypes.RemoveAll(true);
        set.m_objTypes.Add(kind);
        ClearChoices(set);
        if (CDataObjs* objects = ChoiceOf(set, kind))
            objects->Copy(table.m_objects);
        set.m_objectPerPage = table.m_value == kTablePerObject ? 1 : 0;
        // One file per object requires one page per object, so it is dropped along with the page
        // split.
        if (set.m_objectPerFile != 0 && set.m_objectPerPage == 0)
            set.m_objectPerFile = 0;
        if (const COptMiscOptions* defaults = m_options.GetModeSettings(false))
            set.m_miscOptions = *defaults;
    }

    const CSchedFilter& filter = table.m_filter;
    // Terms and days are replaced together as soon as either lacks something the table shows, even
    // if the objects were kept.
    if (!filter.m_terms.IsSubsetOf(set.m_filter.m_terms) || !filter.m_days.IsSubsetOf(set.m_filter.m_days)) {
        set.m_filter.m_terms.Copy(filter.m_terms);
        set.m_filter.m_days.Copy(filter.m_days);
    }
}

// Unlike FitToTimetable, this replaces the stored objects without comparing. Without a report, the
// choices end up empty and the stored filter stays.
void CPrintExpSettingsView::FitToReports(COptExport& set, const CPrintExpViewState& view) const
{
    set.m_objTypes.RemoveAll(true);
    if (view.reportsKind >= 0)
        set.m_objTypes.Add(view.reportsKind);
    ClearChoices(set);
    if (view.hasReport) {
        if (CDataObjs* objects = ChoiceOf(set, view.reportsKind))
            objects->Copy(view.reportObjects);
        set.m_filter = view.reportFilter;
    }
    set.m_reportType = view.reportType;
    set.m_reportOptions = view.reportOptions;
    set.m_objectPerPage = 0;
    set.m_objectPerFile = 0;
    set.m_timePerPage = 0;
}

void CPrintExpSettingsView::TakeViewOptions(COptExport& set) const
{
    // Options special to this set are kept; otherwise the active view supplies them, and without
    // such a view the old ones remain.
    if (!set.m_specialCellOptions) {
        if (const COptView* view = m_options.GetActiveView(COptView::kTypeTimetable))
            set.m_viewSettings = view->m_viewSettings;
    }
    if (!set.m_specialColumnOptions) {
        if (const COptView* view = m_options.GetActiveView(COptView::kTypeReports))
            set.m_reportsOptions = view->m_reportsOptions;
    }
}

void CPrintExpSettingsView::FillPeriodTree(const COptExport& set)
{
    CObjInstitution* const school = GetCurrentSchool();
    auto* const plannedDays = school != nullptr ? dynamic_cast<CObjsPlannedDays*>(school->GetObjs(kKindDay)) : nullptr;
    if (plannedDays == nullptr) {
        m_periodTree.reset();
        return;
    }
    // The tree is tied to the planned days it was built for, so it is reused until another
    // collection becomes current.
    if (m_periodTree == nullptr || m_periodTree->GetOwner() != plannedDays)
        m_periodTree = std::make_unique<CDataTree>(plannedDays, kPeriodTreeId);
    plannedDays->FillCalendarTree(m_periodTree.get(), set.m_filter.m_terms);
}
