/*
 * Lets the user set up the columns of a report in a tree of column, property and setting rows,
 * followed by options for the whole report. Edits go to m_block, the page's own copy of the
 * reports options, taken from the active view or the print sets by mode. ShowReport builds a
 * sample report, and FillRows turns the sample's columns into rows. Maps from rows to formats lead
 * an edit back to the block, so replacing the block calls for a refill. An edit can affect other
 * rows, whose texts are then refreshed too.
 */
#include "options/dialog/OptPageReportColumns.h"

#include "controls/drop/CtrlDrop.h"
#include "controls/menu/ContextMenu.h"
#include "controls/tree/CtrlTreeEditKinds.h"
#include "controls/tree/CtrlTreeNotify.h"
#include "document/VantorAppThread.h"
#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "graphics/theme/ThemeColors.h"
#include "model/Objs.h"
#include "model/collections/ObjsActivities.h"
#include "model/institution/ObjSchool.h"
#include "options/Opts.h"
#include "options/OptPrintSets.h"
#include "options/dialog/OptDlg.h"
#include "options/dialog/OptSampleReport.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>
#include <cwchar>

namespace {

constexpr int kColumnsLinkColumn = 2;
constexpr UINT kColumnsCopyMenu = 288;
constexpr UINT kColumnsCopyCommand = 5924;
constexpr UINT kColumnsPhraseCopy = 3925;
constexpr UINT kPhraseYes = 2616;
constexpr UINT kPhraseNo = 2617;
constexpr UINT kPhraseNotSorted = 3699;
constexpr int kDetailThemeColor = 21;
constexpr int kLastPosition = 100;
constexpr int kValueTypeTime = 11;
constexpr int kValueTypeDuration = 12;

CString YesNoText(bool on)
{
    return GetPhrase(on ? kPhraseYes : kPhraseNo);
}

// Level 2 reads phrase 3699 + 2 = 3701. Level 0 gives an empty text, although the drop list made
// in BuildChoiceTrees has a caption for it.
CString SortingText(int level)
{
    return level > 0 ? GetPhrase(kPhraseNotSorted + static_cast<UINT>(level)) : CString();
}

// Accepts a negative kind, such as the m_nRefKind of a property that refers to nothing, and
// answers null for it. AddPropertyRows uses that null as its test for a linked kind.
const CObjPropertyInfos* ReportSchemaOf(int kind)
{
    CVantorDoc* const document = GetCurrentDoc();
    CObjSchool* const school = document != nullptr ? document->GetSchool() : nullptr;
    CObjs* const objects = school != nullptr && kind >= 0 ? school->GetObjs(kind) : nullptr;
    return objects != nullptr ? &objects->m_infos : nullptr;
}

bool IsOffered(const CObjPropertyInfo& info)
{
    const int propId = info.GetPropertyId();
    return info.m_bEnabled && !info.m_bHidden && propId != kPropDeleted && propId != kPropCheckConflicts &&
           propId != kPropId;
}

CCtrlTreeNotify& ColumnsNoticeOf(NMHDR* header, LRESULT* result)
{
    *result = 0;
    return *reinterpret_cast<CCtrlTreeNotify*>(header);
}

}  // namespace

// Dynamic creation goes through the default constructor, which has no options; CopyFromSource then
// returns at once and the block keeps its initial values.
IMPLEMENT_DYNCREATE(COptPageReportColumns, CCtrlBarSheetView)

BEGIN_MESSAGE_MAP(COptPageReportColumns, CCtrlBarSheetView)
    ON_NOTIFY(TREEN_UPDATED, COptPageReportColumns::kTreeId, &COptPageReportColumns::OnTreeCheck)
    ON_NOTIFY(TREEN_ITEMEDITED, COptPageReportColumns::kTreeId, &COptPageReportColumns::OnTreeEdited)
    ON_NOTIFY(TREEN_LINKCLICK, COptPageReportColumns::kTreeId, &COptPageReportColumns::OnTreeLink)
END_MESSAGE_MAP()

COptPageReportColumns::COptPageReportColumns()
    : COptPageReportColumns(kOptionsDialog, nullptr)
{
}

// The data trees take the page as their owner, and CompareRows gets back to it that way. The block
// is copied here, before any window exists, so ShowReport can work on it straight away.
COptPageReportColumns::COptPageReportColumns(int mode, COpts* options)
    : CCtrlBarSheetView(kTemplate)
    , m_mode(mode)
    , m_options(options)
    , m_rows(this, kTreeId)
    , m_alignments(this, 0)
    , m_sortings(this, 0)
    , m_linkedChoices(this, 0)
{
    CopyFromSource();
}

COptPageReportColumns::~COptPageReportColumns() = default;

// The page edits its own copy, so the options stay unchanged until that is copied back. If the
// active view, the print sets or their reports options are missing, the block keeps what it had.
void COptPageReportColumns::CopyFromSource()
{
    if (m_options == nullptr)
        return;
    if (m_mode == kOptionsDialog) {
        if (const COptView* const set = m_options->GetActiveView(COptView::kTypeReports))
            m_block = set->m_reportsOptions;
    } else if (COptPrintSets* const sets = m_options->GetPrintSets()) {
        if (const COptReportsOptions* const source = sets->GetReportsOptions())
            m_block = *source;
    }
}

void COptPageReportColumns::OnInitialUpdate()
{
    CCtrlBarSheetView::OnInitialUpdate();
    CRect client;
    GetClientRect(&client);
    const CRect treeRect(client.left + 2, client.top, std::max(client.left + 2, client.right - 4),
        std::max(client.top, client.bottom - 2));
    if (!m_tree.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, treeRect, this, kTreeId))
        return;
    m_tree.ModifyStyleEx(WS_EX_CLIENTEDGE, WS_EX_STATICEDGE, 0);
    m_tree.SetImageSize(1);
    BuildChoiceTrees();
    m_tree.SetDataTree(&m_rows, true, true, true);
    m_resize.AddDlgItem(kTreeId, 0, 0, 100, 100);
    // ShowReport may have run before the tree window existed, in which case FillShown returned
    // without filling anything; the rows are added now.
    if (m_report != nullptr)
        FillShown();
}

int COptPageReportColumns::OnSetActive()
{
    int reportType = -1;
    int objKind = -1;
    const bool targeted = GetTarget(reportType, objKind);
    // Reload goes first: it clears the pending flag and refreshes the block from its source. If
    // the target is the report it has just rebuilt, ShowReport then has nothing left to do. With
    // no target, the page keeps the report it showed before.
    if (m_reloadPending)
        Reload();
    if (targeted)
        ShowReport(reportType, objKind);
    return 1;
}

// Answers false if no report can be named, and the caller must then ignore both out values. In
// print and export mode the print sets name the report; otherwise it is the one shown in the
// thread's view.
bool COptPageReportColumns::GetTarget(int& reportType, int& objKind) const
{
    if (m_mode == kPrintExport) {
        const COptPrintSets* const sets = m_options != nullptr ? m_options->GetPrintSets() : nullptr;
        if (sets == nullptr)
            return false;
        reportType = sets->GetReportType();
        objKind = sets->GetFirstObjectType();
        return true;
    }
    CVantorAppThread* const thread = GetCurrentVantorAppThread();
    const CVantorThreadView* const view = thread != nullptr ? thread->GetView() : nullptr;
    return view != nullptr && view->GetShownReport(reportType, objKind);
}

void COptPageReportColumns::SetPreselection(int columnId, int propertyId)
{
    m_selectColumnId = columnId;
    m_selectPropertyId = propertyId;
}

void COptPageReportColumns::BuildChoiceTrees()
{
    m_alignments.AddColumn(0, 5860, 0, 100);
    const bool mirrored = g_bRightToLeft;
    // In a right-to-left language the captions of the outer two values swap while the stored
    // values stay: value 0 shows phrase 5249 instead of 5248. The middle value 1 keeps its phrase.
    for (const auto& [phrase, value] : {std::pair{5248u, 0}, std::pair{5250u, 1}, std::pair{5249u, 2}}) {
        const UINT shown = mirrored && value != 1 ? (value == 0 ? 5249u : 5248u) : phrase;
        m_alignments.InsertItem(static_cast<int>(shown), TVI_ROOT, TVI_LAST, nullptr, false)
            ->GetItem()
            .SetData(static_cast<DWORD>(value));
    }
    m_sortings.AddColumn(0, 5861, 0, 100);
    for (const int level : {1, 2, 3, 0})
        m_sortings.InsertItem(static_cast<int>(kPhraseNotSorted + static_cast<UINT>(level)), TVI_ROOT, TVI_LAST,
                      nullptr, false)
            ->GetItem()
            .SetData(static_cast<DWORD>(level));
}

void COptPageReportColumns::Reload()
{
    m_reloadPending = false;
    CopyFromSource();
    if (m_shownType >= 0)
        Rebuild();
}

void COptPageReportColumns::ShowReport(int reportType, int objKind)
{
    if (reportType == m_shownType && objKind == m_shownKind && !m_reloadPending && m_report != nullptr)
        return;
    if (reportType < 0 || reportType >= COptReportsOptions::kReportTypes)
        return;
    // Built on a scratch block first: a type without a report leaves the tree and the block alone.
    COptReportsOptions block = m_block;
    std::unique_ptr<COptSampleReport> report = MakeSample(reportType, objKind, block);
    if (report == nullptr)
        return;
    m_shownType = reportType;
    m_shownKind = objKind;
    // The block is taken over before FillShown, because the rows look up their formats there and
    // keep pointers to them.
    m_block = block;
    m_report = std::move(report);
    FillShown();
}

// block is both input and output: ShowReport passes a scratch copy, Rebuild the page's own block.
// A null result means there is no sample for this type and kind.
std::unique_ptr<COptSampleReport> COptPageReportColumns::MakeSample(int reportType, int objKind,
    COptReportsOptions& block) const
{
    CVantorAppThread* const thread = GetCurrentVantorAppThread();
    const bool changes = thread != nullptr && thread->GetView() != nullptr &&
                         thread->GetView()->GetScheduleMode() == CVantorThreadView::kModeDailyChanges;
    // The defaults of formats built the first time land in the block, which OK copies back, and
    // nowhere else.
    return MakeOptSampleReport(COptSampleReportRequest{reportType, objKind, m_mode == kPrintExport, changes, &block});
}

void COptPageReportColumns::Rebuild()
{
    m_report = MakeSample(m_shownType, m_shownKind, m_block);
    if (m_report != nullptr)
        FillShown();
}

void COptPageReportColumns::FillShown()
{
    if (m_tree.GetSafeHwnd() == nullptr)
        return;
    const int redraw = m_tree.SetRedraw(FALSE);
    m_preselectedRow = nullptr;
    FillRows();
    UpdatePositionTexts(nullptr);
    if (m_preselectedRow != nullptr) {
        m_tree.ExpandParents(m_preselectedRow, false);
        m_tree.Expand(m_preselectedRow, CCtrlTree::kExpand, false, false, false);
    }
    m_tree.SetRedraw(redraw);
    m_tree.RefreshLayout();
    if (m_preselectedRow != nullptr)
        m_tree.EnsureVisible(CCtrlTree::GetChildItem(m_preselectedRow), false);
}

// role is both what the row edits and, in CompareRows, its sort rank. Rows without a format, such
// as columns and report options, are left out of m_rowFormats, and FormatOf gives null for them.
HTREEITEM COptPageReportColumns::AddRow(HTREEITEM parent, const CDataStringID& caption, DWORD role,
    COptFormatReportProperty* format)
{
    CDataTreeNode* const node = m_rows.InsertItem(caption, parent, TVI_LAST, nullptr, false);
    node->GetItem().SetData(role);
    if (format != nullptr)
        m_rowFormats[node] = format;
    return node;
}

// Needs m_report to be set; the callers of FillShown see to that. The maps are emptied together
// with the tree because they refer to its nodes.
void COptPageReportColumns::FillRows()
{
    m_rows.ClearAll(false);
    m_rows.RemoveAllColumns();
    m_rowFormats.clear();
    m_columnRows.clear();
    m_positionRows.clear();
    m_settingRows.clear();
    m_rows.AddColumn(0, 3594, 0, 30, 65);
    m_rows.AddColumn(0, 3891, 0, 30, 35);
    m_rows.AddColumn(0, CDataStringID(), 0, 23, 0);
    m_tree.SetDataTree(&m_rows, true, true, true);
    m_tree.SetColumnSpan(kValueColumn, 1);

    if (m_mode == kOptionsDialog && m_options != nullptr) {
        const COptView* const set = m_options->GetActiveView(COptView::kTypeReports);
        if (set != nullptr && set != &m_options->GetView(0)) {
            const HTREEITEM name = AddRow(TVI_ROOT, CDataStringID(1772, L":"), kRoleName, nullptr);
            m_tree.SetItemText(name, kValueColumn, set->m_name);
            m_tree.SetItemEditKind(name, kValueColumn, kEditText);
            m_tree.SetItemBold(name, 0, true);
        }
    }
    for (const COptSampleReport::Column& column : m_report->GetColumns())
        AddColumnRows(column);
    AddOptionRows();
    // Sorting runs after the column and property rows are in their maps, since CompareRows looks
    // them up there.
    m_rows.SortItems(0, nullptr, &CompareRows, true, true, true, nullptr);
}

void COptPageReportColumns::AddColumnRows(const COptSampleReport::Column& shown)
{
    COptFormatReportColumn* const column = ShownSet().GetColumnFormat(shown.id, true);
    if (column == nullptr || !m_report->IsColumnAvailable(*column))
        return;
    column->m_reportIndex = shown.reportIndex;
    const HTREEITEM row = AddRow(TVI_ROOT, shown.caption, kRoleColumn, nullptr);
    m_columnRows[row] = column;
    m_tree.SetItemBold(row, 0, true);
    const CObjPropertyInfos* const schema = ReportSchemaOf(column->m_objKind);
    // Columns without an object kind or schema have a single format under property id 0, and their
    // settings hang directly below the column row.
    if (column->m_objKind < 0 || schema == nullptr) {
        AddPropertyRows(*column, nullptr, row);
    } else {
        CVantorDoc* const document = GetCurrentDoc();
        CObjSchool* const school = document != nullptr ? document->GetSchool() : nullptr;
        for (int index = 0; index < schema->GetCount(); ++index) {
            const CObjPropertyInfo& info = *schema->GetAt(index);
            if (!IsOffered(info) || (info.m_nRefKind >= 0 && school != nullptr && !school->IsKindUsed(info.m_nRefKind)))
                continue;
            if (column->m_objKind == kKindSet && IsTimeProperty(info.GetPropertyId()))
                continue;
            AddPropertyRows(*column, &info, row);
        }
    }
    // The tick is derived, not stored: a column counts as on if it yields at least one grid column
    // for the shown kind. It is worked out last, once AddPropertyRows has fetched the formats.
    m_tree.SetItemCheckBox(row, true, column->CountGridColumns(m_shownKind) != 0, false);
}

void COptPageReportColumns::AddPropertyRows(COptFormatReportColumn& column, const CObjPropertyInfo* info,
    HTREEITEM columnRow)
{
    COptFormatReportProperty* const format = column.GetPropertyFormat(info != nullptr ? info->GetPropertyId() : 0, true);
    if (format == nullptr)
        return;
    HTREEITEM parent = columnRow;
    if (info != nullptr) {
        parent = AddRow(columnRow, info->GetCaption(), kRoleProperty, format);
        // Visibility, like position and sort level, is kept per object kind, so a tick here leaves
        // reports on other kinds alone. Title, width, font and the remaining settings are shared
        // by the kinds.
        m_tree.SetItemCheckBox(parent, true, format->m_visible[static_cast<std::size_t>(m_shownKind)], false);
        if (ReportSchemaOf(info->m_nRefKind) != nullptr) {
            const HTREEITEM linked = AddRow(parent, 3890, kRoleLinked, format);
            CString text;
            const CObjPropertyInfos* const linkedSchema = ReportSchemaOf(info->m_nRefKind);
            // Linked ids that the schema does not know are skipped in the text but stay in
            // m_linked. Two known ones read like "Name, Code".
            for (int index = 0; index < format->m_linked.GetCount(); ++index) {
                if (const CObjPropertyInfo* const shown = linkedSchema->Find(format->m_linked.GetAt(index).m_propId))
                    text += (text.IsEmpty() ? L"" : L", ") + shown->GetCaption().GetText();
            }
            m_tree.SetItemText(linked, kValueColumn, text);
            m_tree.SetItemEditKind(linked, kValueColumn, kEditTreeChoice);
        }
    }
    AddSettingRows(column, *format, info, parent);
    const int propertyId = info != nullptr ? info->GetPropertyId() : 0;
    // A column without property rows is matched by property id 0, and parent is then the column
    // row itself.
    if (m_mode == kOptionsDialog && m_selectColumnId != 0 && column.m_columnId == m_selectColumnId &&
        propertyId == m_selectPropertyId)
        m_preselectedRow = parent;
}

void COptPageReportColumns::AddSettingRows(COptFormatReportColumn& column, COptFormatReportProperty& format,
    const CObjPropertyInfo* info, HTREEITEM parent)
{
    // The title column gets no rows for position, width, sorting, wrapping, splitting or new line,
    // and CopyToAll leaves its alignment and wrapping alone.
    const bool title = column.m_columnId == kTitleColumnId;
    const auto add = [&](UINT phrase, const wchar_t* suffix, DWORD role, int editKind, const CString& value) {
        const HTREEITEM row = AddRow(parent, CDataStringID(static_cast<int>(phrase), suffix), role, &format);
        m_tree.SetItemText(row, kValueColumn, value);
        m_tree.SetItemEditKind(row, kValueColumn, editKind);
        return row;
    };
    // Besides adding the button, this files the row under its role in m_settingRows, which is how
    // CopyToAll and RefreshSettingTexts find the rows of one setting across the columns.
    const auto copyButton = [&](HTREEITEM row) {
        m_settingRows[CCtrlTree::GetNode(row)->GetItem().GetData()].push_back(row);
        m_tree.SetItemText(row, kColumnsLinkColumn, GetPhrase(kColumnsPhraseCopy));
        m_tree.SetItemLinkButton(row, kColumnsLinkColumn, true);
        m_tree.SetItemSpan(row, kValueColumn, 0);
    };
    const std::size_t kind = static_cast<std::size_t>(m_shownKind);
    add(3595, L"", kRoleTitle, kEditText, format.m_title);
    if (!title) {
        // The number stays empty here because positions are renumbered across the whole set;
        // FillShown calls UpdatePositionTexts once the rows are complete.
        m_positionRows.push_back(add(3802, L"", kRolePosition, kEditNumber, CString()));
        add(5301, L"", kRoleWidth, kEditText, format.m_width);
        m_settingRows[kRoleSorting].push_back(
            add(5861, L"", kRoleSorting, kEditTreeChoice, SortingText(format.m_sortLevel[kind])));
    }
    copyButton(add(5860, L"", kRoleAlignment, kEditTreeChoice, format.GetAlignmentText()));
    const HTREEITEM font = add(3388, L"", kRoleFont, kEditFont, CString());
    m_tree.SetItemFont(font, kValueColumn, format.m_fontName, format.m_fontSize, format.m_bold, format.m_underline,
        format.m_italic, false, 0);
    copyButton(font);
    add(5310, L"", kRolePrefix, kEditText, format.m_prefix);
    add(5311, L"", kRoleSuffix, kEditText, format.m_suffix);
    if (!title) {
        copyButton(add(5252, L"?", kRoleSpan, kEditYesNo, YesNoText(format.m_wordWrap)));
        const bool splits = column.m_objKind >= 0 || (info != nullptr && info->m_nRefKind >= 0 &&
                                                        info->GetValueType() != kValueTypeTime &&
                                                        info->GetValueType() != kValueTypeDuration);
        if (splits) {
            add(5325, L"", kRoleSplitRows, kEditYesNo, YesNoText(format.m_splitToRows));
            if (m_mode == kPrintExport)
                add(6433, L"", kRoleSplitColumns, kEditYesNo, YesNoText(format.m_splitToColumns));
        }
        add(5569, L"?", kRoleNewLine, kEditYesNo, YesNoText(format.m_newLine));
    }
    // Done last and over all children of parent, so the linked row that AddPropertyRows puts in
    // first is coloured along with the settings.
    const COLORREF detail = GetThemeColor(kDetailThemeColor);
    for (CDataTreeNode* child = CCtrlTree::GetNode(parent)->GetFirstChild(); child != nullptr; child = child->GetNext())
        child->GetItem().SetBackground(detail);
}

// These settings sit directly in m_block and not in a column's format, so the rows are added
// without a format and the edit handlers recognise them by role.
void COptPageReportColumns::AddOptionRows()
{
    const HTREEITEM options = AddRow(TVI_ROOT, 3325, kRoleOptions, nullptr);
    m_tree.SetItemBold(options, 0, true);
    const HTREEITEM titles = AddRow(options, CDataStringID(6300, L":"), kRoleTitles, nullptr);
    m_tree.SetItemEditKind(titles, kValueColumn, kEditTreeChoice);
    ShowLevels(titles, m_block.m_subtitles, m_block.m_subtitlesFor);
    const HTREEITEM subtotals = AddRow(options, CDataStringID(5850, L":"), kRoleSubtotals, nullptr);
    m_tree.SetItemEditKind(subtotals, kValueColumn, kEditTreeChoice);
    ShowLevels(subtotals, m_block.m_subtotals, m_block.m_subtotalsFor);
    for (const auto& [phrase, role, on] :
        {std::tuple{6595, kRoleTotal, m_block.m_total}, std::tuple{6596, kRoleLines, m_block.m_vertLines}}) {
        const HTREEITEM row = AddRow(options, phrase, role, nullptr);
        m_tree.SetItemCheckBox(row, true, on, false);
        m_tree.SetItemSpan(row, 0, 1);
    }
    m_tree.Expand(options, CCtrlTree::kExpand, false, false, false);
}

// Sorts a copy, so the block keeps the levels in the order they were chosen. When off, the text is
// blank but the levels stay in the block, and ticking the row again brings them back.
void COptPageReportColumns::ShowLevels(HTREEITEM item, bool on, const CDataEnums& levels)
{
    CDataEnums sorted = levels;
    sorted.Sort(true);
    m_tree.SetItemCheckBox(item, true, on, false);
    m_tree.SetItemText(item, kValueColumn, on ? sorted.Format(&m_sortings, false, false) : CString(), true);
}

COptFormatReportProperty* COptPageReportColumns::FormatOf(HTREEITEM item) const
{
    const auto found = m_rowFormats.find(item);
    return found != m_rowFormats.end() ? found->second : nullptr;
}

HTREEITEM COptPageReportColumns::FindRow(DWORD role, HTREEITEM parent) const
{
    const CDataTreeNode* const start = parent != nullptr ? CCtrlTree::GetNode(parent) : m_rows.GetRoot();
    for (CDataTreeNode* node = start->GetNextNode(start, true, false); node != nullptr;
         node = node->GetNextNode(start, true, false))
        if (node->GetItem().GetData() == role)
            return node;
    return nullptr;
}

HTREEITEM COptPageReportColumns::FindColumnRow(int columnId) const
{
    for (const auto& [row, column] : m_columnRows)
        if (column->m_columnId == columnId)
            return const_cast<HTREEITEM>(row);
    return nullptr;
}

HTREEITEM COptPageReportColumns::FindPropertyRow(int columnId, int propId) const
{
    // A property id can turn up in several columns, so both ids are compared. The role test is
    // needed because linked and setting rows map to the same format as their property row.
    for (const auto& [row, format] : m_rowFormats)
        if (CCtrlTree::GetNode(const_cast<HTREEITEM>(row))->GetItem().GetData() == kRoleProperty &&
            format->m_columnId == columnId && format->m_propId == propId)
            return const_cast<HTREEITEM>(row);
    return nullptr;
}

// Rows are compared by what they are: two columns, two properties, or else role against role. The
// numeric order of the roles therefore sets where the name row, the columns and the options stand,
// and how the settings follow each other.
int COptPageReportColumns::CompareRows(CDataTree& model, CDataTreeNode* a, CDataTreeNode* b, int, bool ascending)
{
    auto* const page = dynamic_cast<COptPageReportColumns*>(model.GetOwner());
    const DWORD roleA = a->GetItem().GetData();
    const DWORD roleB = b->GetItem().GetData();
    int order = 0;
    if (page != nullptr && roleA == kRoleColumn && roleB == kRoleColumn) {
        const COptFormatReportColumn* const first = page->m_columnRows.at(a);
        const COptFormatReportColumn* const second = page->m_columnRows.at(b);
        const auto isResource = [](int kind) { return kind >= 0 && kind <= kKindLastResource; };
        // Two resource columns follow the order numbers in phrases 230 and up: kinds 0 and 2 with
        // the numbers 3 and 1 give order 2, so kind 2 comes first when ascending. Any other pair
        // of columns follows the report index.
        if (isResource(first->m_objKind) && isResource(second->m_objKind))
            order = GetPhraseInt(230 + static_cast<UINT>(first->m_objKind)) -
                    GetPhraseInt(230 + static_cast<UINT>(second->m_objKind));
        else
            order = first->m_reportIndex - second->m_reportIndex;
    } else if (page != nullptr && roleA == kRoleProperty && roleB == kRoleProperty) {
        const COptFormatReportProperty* const first = page->FormatOf(a);
        const CObjPropertyInfos* const schema = ReportSchemaOf(first->m_objKind);
        if (schema != nullptr)
            order = schema->IndexOf(first->m_propId) - schema->IndexOf(page->FormatOf(b)->m_propId);
    } else {
        order = static_cast<int>(roleA) - static_cast<int>(roleB);
    }
    return ascending ? order : -order;
}

// keep is the format whose position the user has just typed, passed on to the renumbering; null
// means that no position was typed. All position rows are rewritten, since moving one column can
// shift others.
void COptPageReportColumns::UpdatePositionTexts(const COptFormatReportProperty* keep)
{
    if (m_shownType < 0)
        return;
    ShownSet().RenumberPositions(m_shownKind, keep);
    for (const HTREEITEM row : m_positionRows) {
        if (const COptFormatReportProperty* const format = FormatOf(row))
            m_tree.SetItemNumber(row, kValueColumn, format->m_position[static_cast<std::size_t>(m_shownKind)],
                CString(), true);
    }
}

void COptPageReportColumns::RefreshSettingTexts(DWORD role)
{
    for (const HTREEITEM row : m_settingRows[role]) {
        const COptFormatReportProperty* const format = FormatOf(row);
        if (format == nullptr)
            continue;
        switch (role) {
        case kRoleSorting:
            m_tree.SetItemText(row, kValueColumn,
                SortingText(format->m_sortLevel[static_cast<std::size_t>(m_shownKind)]), true);
            break;
        case kRoleAlignment: m_tree.SetItemText(row, kValueColumn, format->GetAlignmentText(), true); break;
        case kRoleFont:
            m_tree.SetItemFont(row, kValueColumn, format->m_fontName, format->m_fontSize, format->m_bold,
                format->m_underline, format->m_italic, false, 0);
            m_tree.InvalidateItem(row);
            break;
        case kRoleSpan: m_tree.SetItemText(row, kValueColumn, YesNoText(format->m_wordWrap), true); break;
        default: break;
        }
    }
}

void COptPageReportColumns::OnCheckChanged(HTREEITEM item, bool checked)
{
    const std::size_t kind = static_cast<std::size_t>(m_shownKind);
    switch (CCtrlTree::GetNode(item)->GetItem().GetData()) {
    case kRoleColumn: {
        COptFormatReportColumn* const column = m_columnRows.at(item);
        if (!checked) {
            column->HideAll(m_shownKind);
        } else if (column->CountGridColumns(m_shownKind) == 0) {
            // Ticking a column with nothing visible would leave it without a grid column, so one
            // property is switched on: the name, or id 0 for a column without an object kind.
            COptFormatReportProperty* const shown = column->GetPropertyFormat(column->m_objKind < 0 ? 0 : kPropName, true);
            shown->m_visible[kind] = true;
            // Position 0 marks a property that has no place yet; 100 puts it towards the end until
            // UpdatePositionTexts renumbers. A place it already had is kept.
            if (shown->m_position[kind] == 0)
                shown->m_position[kind] = kLastPosition;
        }
        // The steps above change the formats only, so the boxes of the property rows are brought
        // into line here. Children with another role are passed over.
        for (CDataTreeNode* child = CCtrlTree::GetNode(item)->GetFirstChild(); child != nullptr; child = child->GetNext())
            if (child->GetItem().GetData() == kRoleProperty)
                m_tree.SetCheck(child, FormatOf(child)->m_visible[kind], 1, false);
        UpdatePositionTexts(nullptr);
        break;
    }
    case kRoleProperty: {
        COptFormatReportProperty* const format = FormatOf(item);
        format->m_visible[kind] = checked;
        const HTREEITEM columnRow = CCtrlTree::GetParentItem(item);
        // The column's tick follows its properties: hiding the last visible one unticks the
        // column, and showing the first one ticks it.
        m_tree.SetCheck(columnRow, m_columnRows.at(columnRow)->CountGridColumns(m_shownKind) != 0, 1, false);
        UpdatePositionTexts(nullptr);
        break;
    }
    case kRoleTitles:
        m_block.m_subtitles = checked;
        ShowLevels(item, checked, m_block.m_subtitlesFor);
        break;
    case kRoleSubtotals:
        m_block.m_subtotals = checked;
        ShowLevels(item, checked, m_block.m_subtotalsFor);
        break;
    case kRoleTotal: m_block.m_total = checked; break;
    case kRoleLines: m_block.m_vertLines = checked; break;
    default: break;
    }
}

// chosen holds the item data of the entries picked in a drop list and is empty if there was no
// list or nothing was picked. text is what the cell shows after the edit.
void COptPageReportColumns::OnValueEdited(HTREEITEM item, const CString& text, const std::vector<int>& chosen)
{
    const DWORD role = CCtrlTree::GetNode(item)->GetItem().GetData();
    const std::size_t kind = static_cast<std::size_t>(m_shownKind);
    // Matters for the yes/no rows only. Without a picked entry the text is compared with the
    // translated Yes; otherwise any first value but 0 means yes.
    const bool yes = chosen.empty() ? text == YesNoText(true) : chosen.front() != 0;
    if (role == kRoleName) {
        // Renaming is handed to the dialog, found through two parents: the page's parent is the
        // sheet, and the sheet's parent the dialog. Under another kind of window the cast gives
        // null and nothing happens.
        CWnd* const sheet = GetSafeHwnd() != nullptr ? GetParent() : nullptr;
        if (auto* const dialog = sheet != nullptr ? dynamic_cast<COptDlg*>(sheet->GetParent()) : nullptr)
            dialog->RenameActiveSet(text);
        return;
    }
    if (role == kRoleTitles || role == kRoleSubtotals) {
        CDataEnums levels;
        // Level 0 is the entry for not sorted and is dropped: choosing 0 and 2 stores 2 alone and
        // switches the row on, while choosing 0 or nothing leaves the list empty and switches it
        // off.
        for (const int level : chosen)
            if (level > 0)
                levels.Add(level);
        bool& on = role == kRoleTitles ? m_block.m_subtitles : m_block.m_subtotals;
        (role == kRoleTitles ? m_block.m_subtitlesFor : m_block.m_subtotalsFor) = levels;
        on = levels.GetCount() > 0;
        ShowLevels(item, on, levels);
        return;
    }
    COptFormatReportProperty* const format = FormatOf(item);
    if (format == nullptr)
        return;
    switch (role) {
    case kRoleLinked:
        format->m_linked.RemoveAll(true);
        for (const int propId : chosen)
            format->m_linked.Add(COptFormatReportPropertyForObjToString{propId, CString()});
        break;
    case kRoleTitle: format->m_title = text; break;
    case kRoleWidth: format->m_width = text; break;
    case kRolePrefix: format->m_prefix = text; break;
    case kRoleSuffix: format->m_suffix = text; break;
    case kRolePosition:
        // Text that does not start with a number reads as 0. The format goes to
        // UpdatePositionTexts as the one to keep, and the cell then shows the renumbered position.
        format->m_position[kind] = static_cast<int>(std::wcstol(text, nullptr, 10));
        UpdatePositionTexts(format);
        break;
    case kRoleSorting:
        // The level is set through the whole set and not on this format alone, as it can concern
        // other columns; hence all sorting texts are refreshed. No choice counts as level 0.
        ShownSet().SetSortKey(m_shownKind, format->m_columnId, format->m_propId, chosen.empty() ? 0 : chosen.front());
        RefreshSettingTexts(kRoleSorting);
        break;
    case kRoleAlignment:
        if (!chosen.empty()) {
            format->m_alignment = chosen.front();
            RefreshSettingTexts(kRoleAlignment);
        }
        break;
    case kRoleFont:
        m_tree.GetItemFont(item, kValueColumn, &format->m_fontName, &format->m_fontSize, &format->m_bold,
            &format->m_underline, &format->m_italic, nullptr, nullptr);
        break;
    case kRoleSpan: format->m_wordWrap = yes; break;
    case kRoleSplitRows: format->m_splitToRows = yes; break;
    case kRoleSplitColumns: format->m_splitToColumns = yes; break;
    case kRoleNewLine: format->m_newLine = yes; break;
    default: break;
    }
}

void COptPageReportColumns::CopyToAll(HTREEITEM item)
{
    const DWORD role = CCtrlTree::GetNode(item)->GetItem().GetData();
    const COptFormatReportProperty* const source = FormatOf(item);
    if (source == nullptr || (role != kRoleAlignment && role != kRoleFont && role != kRoleSpan))
        return;
    for (const HTREEITEM row : m_settingRows[role]) {
        COptFormatReportProperty* const format = FormatOf(row);
        if (format == nullptr || format == source)
            continue;
        // Fonts are copied to the title column as well, whereas the next branch skips that column
        // for alignment and wrapping.
        if (role == kRoleFont) {
            format->m_fontSize = source->m_fontSize;
            format->m_fontName = source->m_fontName;
            format->m_bold = source->m_bold;
            format->m_underline = source->m_underline;
            format->m_italic = source->m_italic;
        } else if (format->m_columnId == kTitleColumnId) {
            continue;
        } else if (role == kRoleAlignment) {
            format->m_alignment = source->m_alignment;
        } else {
            format->m_wordWrap = source->m_wordWrap;
        }
    }
    RefreshSettingTexts(role);
}

// Gives the drop tree of an opening cell editor the right list, with the stored values ticked. An
// editor without a drop tree needs no preparation.
void COptPageReportColumns::OnBeginEdit(CCtrlTree* control, CDataTreeNode* item, CCtrlDrop* drop)
{
    if (control != &m_tree || drop == nullptr || item == nullptr)
        return;
    CCtrlTree* const shown = drop->GetDropTree();
    if (shown == nullptr)
        return;
    const DWORD role = item->GetItem().GetData();
    const COptFormatReportProperty* const format = FormatOf(item);
    // Values are matched by item data; one that the list does not contain leaves nothing ticked.
    const auto tick = [&](CDataTree& list, int value) {
        if (CDataTreeNode* const entry = list.FindItemByData(static_cast<DWORD>(value), TVI_ROOT, false))
            shown->SetCheck(entry, true, 1, false);
    };
    if (role == kRoleLinked && format != nullptr) {
        // The list depends on the property being edited, so it is rebuilt for each edit: the
        // format gives the property, the property its referenced kind, and that kind's schema the
        // entries. If one of these steps finds nothing, the list stays empty.
        const CObjPropertyInfos* const schema = ReportSchemaOf(format->m_objKind);
        const CObjPropertyInfo* const info = schema != nullptr ? schema->Find(format->m_propId) : nullptr;
        const CObjPropertyInfos* const linked = info != nullptr ? ReportSchemaOf(info->m_nRefKind) : nullptr;
        m_linkedChoices.ClearAll(false);
        m_linkedChoices.RemoveAllColumns();
        m_linkedChoices.AddColumn(0, 3890, 0, 100);
        for (int index = 0; linked != nullptr && index < linked->GetCount(); ++index) {
            const CObjPropertyInfo& entry = *linked->GetAt(index);
            if (!IsOffered(entry))
                continue;
            CDataTreeNode* const row = m_linkedChoices.InsertItem(entry.GetCaption(), TVI_ROOT, TVI_LAST, nullptr, false);
            row->GetItem().SetData(static_cast<DWORD>(entry.GetPropertyId()));
            row->GetItem().SetStyle(CCtrlTree::kCheckBoxKind);
        }
        // The list has to be attached before ticking, since tick sets the boxes through the drop
        // tree.
        shown->SetDataTree(&m_linkedChoices, true, true, true);
        for (int index = 0; index < format->m_linked.GetCount(); ++index)
            tick(m_linkedChoices, format->m_linked.GetAt(index).m_propId);
    } else if (role == kRoleAlignment && format != nullptr) {
        shown->SetDataTree(&m_alignments, true, true, true);
        tick(m_alignments, format->m_alignment);
    } else if (role == kRoleSorting && format != nullptr) {
        shown->SetDataTree(&m_sortings, true, true, true);
        tick(m_sortings, format->m_sortLevel[static_cast<std::size_t>(m_shownKind)]);
    } else if (role == kRoleTitles || role == kRoleSubtotals) {
        shown->SetDataTree(&m_sortings, true, true, true);
        const bool on = role == kRoleTitles ? m_block.m_subtitles : m_block.m_subtotals;
        const CDataEnums& levels = role == kRoleTitles ? m_block.m_subtitlesFor : m_block.m_subtotalsFor;
        // Levels kept from before are not ticked while the switch is off, matching the blank text
        // that ShowLevels gives.
        if (on)
            for (int index = 0; index < levels.GetCount(); ++index)
                tick(m_sortings, levels.GetAt(index));
    }
}

void COptPageReportColumns::OnTreeCheck(NMHDR* header, LRESULT* result)
{
    const CCtrlTreeNotify& notice = ColumnsNoticeOf(header, result);
    if (notice.item != nullptr)
        OnCheckChanged(notice.item, m_tree.IsItemChecked(notice.item));
}

void COptPageReportColumns::OnTreeEdited(NMHDR* header, LRESULT* result)
{
    const CCtrlTreeNotify& notice = ColumnsNoticeOf(header, result);
    if (notice.item == nullptr)
        return;
    // The picked entries are passed on by their item data, the same values OnBeginEdit ticks by.
    // Without a drop tree the vector stays empty and OnValueEdited works from the cell's text.
    std::vector<int> chosen;
    if (CCtrlDrop* const drop = m_tree.GetEditDrop()) {
        if (CCtrlTree* const list = drop->GetDropTree()) {
            const CCtrlTreeChoices& choices = list->GetChoices();
            for (int index = 0; index < choices.GetCount(); ++index)
                if (const CDataTreeNode* const entry = choices.GetPtrAt(index)->item)
                    chosen.push_back(static_cast<int>(entry->GetItem().GetData()));
        }
    }
    OnValueEdited(notice.item, m_tree.GetItemText(notice.item, kValueColumn), chosen);
}

void COptPageReportColumns::OnTreeLink(NMHDR* header, LRESULT* result)
{
    const CCtrlTreeNotify& notice = ColumnsNoticeOf(header, result);
    if (notice.item == nullptr)
        return;
    // The menu opens at the bottom edge of the clicked cell, lined up with its right side under a
    // right-to-left language. The rectangle is converted because the menu is placed in screen
    // coordinates. Any result but the copy command changes nothing.
    CRect cell = m_tree.GetItemRect(notice.item, false, notice.column, false, 0);
    m_tree.ClientToScreen(&cell);
    if (TrackContextMenu(this, kColumnsCopyMenu, g_bRightToLeft ? cell.right : cell.left, cell.bottom, nullptr) ==
        kColumnsCopyCommand)
        CopyToAll(notice.item);
}
