/*
 * Gives a grid its shared columns, cell styles, sorting and selection handling, while a derived
 * class supplies the rows' data and the filter job. Row 0 holds the headers and column 0 the
 * marker, so data rows run from 1 to GetRowCount. OnInitialUpdate must come first, as it registers
 * the controls that the cell styles later name by id. SetCommonCells grows the grid to the row it
 * writes, and the kind and marker cells are filled separately. GetRowRange tells whether a row has
 * data, which sorting, selection and double clicks depend on. The filter's outcome arrives in
 * ShowRows.
 */
#include "views/panes/VantorBarPaneList.h"

#include "foundation/threads/UtilWorkingThreadMessageData.h"
#include "graphics/GrfxImageLists.h"
#include "graphics/GrfxUiMetrics.h"
#include "graphics/theme/ThemeColors.h"
#include "grid/list/ListControlIds.h"
#include "grid/list/ListCtrlIcon.h"
#include "grid/list/ListCtrlImage.h"
#include "grid/list/ListImageStrip.h"
#include "model/Obj.h"
#include "platform/ui/input/Activation.h"
#include "views/VantorView.h"
#include "views/panes/VantorBarMini.h"
#include "views/panes/VantorBarPaneForm.h"
#include "views/panes/lists/PaneListEmptyText.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>
#include <cwchar>
#include <map>
#include <numeric>

BEGIN_MESSAGE_MAP(CVantorBarPaneList, CListBase)
    ON_WM_MOUSEACTIVATE()
    ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

namespace {

constexpr UINT kResourcesHeader = 3606;
constexpr UINT kDayHeader = 3615;
constexpr UINT kTimeHeader = 5244;
constexpr UINT kFontFacesPhrase = 258;
constexpr UINT kFontSizePhrase = 264;
constexpr int kBorderSlot = 5;
constexpr int kMarkerTextSlot = 8;
constexpr int kMarkerBackSlot = 3;
constexpr int kRowTextSlot = 16;
constexpr int kObjectBackSlot = 21;
constexpr int kPlainWeight = 400;

// The images of every strip a list names, made once and kept for the cells that point at them.
const CGXItemImages* ImagesOf(UINT imageList)
{
    // The strips stay for the life of the program, and each is held through its own pointer, so
    // the address given to a cell stays valid as the map grows. An id without an image list yields
    // null and is looked up again on the next call. The map has no lock, so calls must not overlap
    // between threads.
    static std::map<UINT, std::unique_ptr<CListImageStrip>> strips;
    auto& strip = strips[imageList];
    if (strip == nullptr)
        if (CGrfxImageList* const list = FindImageList(imageList))
            strip = std::make_unique<CListImageStrip>(*list);
    return strip.get();
}

// Padding to four digits makes text order agree with number order: 480 to 570 gives "04800570",
// which sorts before the "10001050" of 1000 to 1050. Unpadded, "1000" would come before "480".
CString MinutesKey(const CSchedTime& range)
{
    CString key;
    key.Format(L"%.4d%.4d", static_cast<int>(range.m_start), static_cast<int>(range.m_end));
    return key;
}

// Days sort by their names. A range without a day has an empty key and comes before the named
// ones; the test also keeps the object pointer from being followed when it is not set.
CString DayKey(const CSchedTime& range)
{
    return range.m_obj.IsSet() ? range.m_obj.m_pObj->GetName() : CString();
}

}  // namespace

CVantorBarPaneList::CVantorBarPaneList(CVantorBarPaneForm& pane, UINT kindHeader, UINT markerControl, UINT emptyPhrase)
    : m_pane(pane)
    , m_kindHeader(kindHeader)
    , m_markerControl(markerControl)
    , m_emptyPhrase(emptyPhrase)
{
}

CVantorView& CVantorBarPaneList::GetView() const
{
    return m_pane.GetView();
}

CSchedBrowse* CVantorBarPaneList::GetTimetableBrowse() const
{
    CVantorView& view = GetView();
    return view.m_pTabBrowse != nullptr ? view.m_pTabBrowse : view.m_pActiveBrowse;
}

CSchedBrowse CVantorBarPaneList::ObjectBrowse(const CDataObj& object, const CSchedFilter& filter)
{
    CSchedBrowse browse(object.GetKind(), CDataObjs(object), filter);
    browse.m_viewKind = object.GetKind();
    return browse;
}

CVantorMiniBarPage* CVantorBarPaneList::GetPropertiesPane() const
{
    // A view without a mini bar, or with a bar of another type, gives null from the cast, so
    // callers have a single case to test.
    auto* const mini = dynamic_cast<CVantorBarMini*>(GetView().m_pMiniBar.get());
    return mini != nullptr ? mini->GetPage(CVantorBarMini::kTabProperties) : nullptr;
}

void CVantorBarPaneList::ShowInPropertiesPane(const CSchedPropBrowse& selection) const
{
    if (CVantorMiniBarPage* const properties = GetPropertiesPane())
        properties->ShowPropBrowse(selection);
}

void CVantorBarPaneList::OnInitialUpdate()
{
    CListBase::OnInitialUpdate();
    RegisterControl(kListIconControl, std::make_unique<CListCtrlIcon>(this), kGridControlListByName, kListIconControlName);
    RegisterControl(kListImageControl, std::make_unique<CListCtrlImage>(this), kGridControlListByName,
                    kListImageControlName);
    // The marker control comes from a virtual call, which is possible here because construction is
    // complete; the constructor could not reach the derived class.
    RegisterControl(m_markerControl, MakeMarkerControl(), kGridControlListByName);
    SetRowCount(0);
    // The count leaves out column 0, so the last column's number serves as the count: 4, for
    // columns 1 to 4.
    SetColCount(kTimeColumn);
    const std::pair<int, UINT> headers[] = {
        {kKindColumn, m_kindHeader}, {kObjectColumn, kResourcesHeader}, {kDayColumn, kDayHeader}, {kTimeColumn, kTimeHeader}};
    for (const auto& [column, phrase] : headers)
        GetCells().SetValue(0, column, GetPhrase(phrase));
    // The shares of columns 1 to 4 add up to 100, so 400 pixels would divide into 100, 120, 80 and
    // 100. Column 0 has no share and takes its fixed width instead. Both vectors need one entry
    // per column, column 0 included.
    m_columnWeights = {0, 25, 30, 20, 25};
    m_columnFixedWidths = {UiIconColumnWidth, -1, -1, -1, -1};
    CGXStyle header;
    header.m_controlId = kListIconControl;
    header.m_textColour = GetThemeColor(kMarkerTextSlot);
    SetStyleRange(CGXRange::Columns(0, 0), header, GridStyleMode::override, kGridNoRedraw);
    CGXStyle font;
    const CString faces = GetPhrase(kFontFacesPhrase);
    // The phrase may name several faces separated by commas, and only the first is used. Without a
    // comma Find gives -1, and the whole phrase is taken.
    font.m_fontFace = faces.Left(faces.Find(L',') >= 0 ? faces.Find(L',') : faces.GetLength());
    // The phrase is a percentage of size 8: "100" gives 8 and "125" gives 10. Multiplying before
    // the integer division matters, since 90 / 100 alone would be 0. The fraction is cut off, so
    // "110" still gives 8, and text without a leading number gives 0.
    font.m_fontSize = static_cast<int>(std::wcstol(GetPhrase(kFontSizePhrase), nullptr, 10)) * 8 / 100;
    SetStyleRange(CGXRange::Table(), font, GridStyleMode::override, kGridNoRedraw);
    RecalcColumns();
    // The styles above were set without redrawing, so this one call brings them to the screen.
    Invalidate();
}

void CVantorBarPaneList::SortByColumn(int column)
{
    if (GetRowCount() < 2 || column < kKindColumn || column > kTimeColumn)
        return;
    // This must read m_sortColumn before the next line overwrites it. Clicking column 3 three
    // times gives ascending, descending, ascending; a click on column 4 then starts ascending
    // again. The sort itself takes the opposite flag, for descending.
    m_sortAscending = !(column == m_sortColumn && m_sortAscending);
    m_sortColumn = column;
    SortRows(CGXRange::Rows(1, GetRowCount()), {CGXSortInfo{column, GridSortKeyType::text, !m_sortAscending}});
}

CString CVantorBarPaneList::GetSortKeyText(int row, int col)
{
    const CSchedTime* const range = GetRowRange(row);
    if (range == nullptr || (col != kDayColumn && col != kTimeColumn))
        return CListBase::GetSortKeyText(row, col);
    // The other value is appended to break ties: rows of one day follow their minutes, and rows
    // with equal minutes follow the day's name.
    return col == kDayColumn ? DayKey(*range) + MinutesKey(*range) : MinutesKey(*range) + DayKey(*range);
}

BOOL CVantorBarPaneList::OnGridLButtonDown(UINT flags, CPoint point)
{
    int row = -1;
    int col = -1;
    // The click is consumed even over column 0, where SortByColumn does nothing, so a header click
    // does not reach the base class.
    if (HitTest(point, row, col) == GridHit::colHeader && row == 0) {
        SortByColumn(col);
        return TRUE;
    }
    return CListBase::OnGridLButtonDown(flags, point);
}

void CVantorBarPaneList::OnEndSelection(const CGXRange& changed)
{
    CListBase::OnEndSelection(changed);
    std::vector<int> rows;
    // A selection can span rows that the filter has hidden, so these are dropped along with the
    // header and rows without data. The handler is called even when nothing remains, which lets it
    // react to a cleared selection.
    for (const int row : GetSelectedRows())
        if (row > 0 && !GetCells().IsRowHidden(row) && GetRowRange(row) != nullptr)
            rows.push_back(row);
    OnRowsSelected(rows);
}

int CVantorBarPaneList::OnMouseActivate(CWnd*, UINT, UINT)
{
    // A click never makes the list the frame's active view.
    return MA_ACTIVATE;
}

void CVantorBarPaneList::OnLButtonDblClk(UINT, CPoint point)
{
    int row = -1;
    int col = -1;
    if (HitTest(point, row, col) != GridHit::none && row > 0 && GetRowRange(row) != nullptr)
        OnRowDoubleClick(row);
}

void CVantorBarPaneList::ShowRows(CUtilWorkingThreadMessageData& data)
{
    const int first = *static_cast<const int*>(data.m_slots[0]);
    // Rows may have been removed since the flags were worked out, so the last row is cut to the
    // present count. For rows 3 to 10 in a grid that now has 6, only the first four flags are
    // read. An emptied grid gives a last row of 0, and the next test returns.
    const int last = std::min(*static_cast<const int*>(data.m_slots[1]), GetRowCount());
    const int* const flags = static_cast<const int*>(data.m_slots[2]);
    if (first < 1 || first > last)
        return;
    std::vector<bool> hidden;
    // The flags count from the first row of the range, not from row 1: with first at 3, row 5 uses
    // flags[2].
    for (int row = first; row <= last; ++row)
        hidden.push_back(flags[row - first] != 0);
    HideRows(first, last, true, &hidden);
}

void CVantorBarPaneList::MoveRowsInto(const std::function<int(int first, int second)>& compare)
{
    if (GetRowCount() < 2)
        return;
    std::vector<int> rows(static_cast<std::size_t>(GetRowCount()));
    std::iota(rows.begin(), rows.end(), 1);
    // The comparison receives row numbers from before the move, and no row moves until the sort is
    // done, so it can look data up by row. Rows that compare equal keep their present order.
    std::stable_sort(rows.begin(), rows.end(), [&compare](int first, int second) { return compare(first, second) < 0; });
    MoveRowsTogether(rows);
}

// The grid only grows here: with 3 rows and 5 asked for, two are inserted at row 4, and with
// enough rows nothing happens.
void CVantorBarPaneList::GrowTo(int row)
{
    // Inserted rows get their data, which a larger count alone would not give them.
    if (const int rows = GetRowCount(); rows < row)
        InsertRows(rows + 1, row - rows, kGridNoRedraw);
}

void CVantorBarPaneList::RemoveAllRows()
{
    if (GetRowCount() > 0)
        RemoveRows(1, GetRowCount(), kGridNoRedraw);
}

void CVantorBarPaneList::SetCommonCells(int row, const CString& objectText, const CString& dayText,
                                        const CString& timeText)
{
    // The row must exist before its cells are written. The plain style then covers columns 1 to 4,
    // and the object cell's background comes after it.
    GrowTo(row);
    CGXStyle whole;
    whole.m_textColour = GetThemeColor(kRowTextSlot);
    whole.m_fontWeight = kPlainWeight;
    SetStyleRange(CGXRange(row, kKindColumn, row, kTimeColumn), whole, GridStyleMode::override, kGridNoRedraw);
    GetCells().SetValue(row, kDayColumn, dayText);
    GetCells().SetValue(row, kTimeColumn, timeText);
    CGXStyle object;
    object.m_value = objectText;
    object.m_interior = CGXInterior{GetThemeColor(kObjectBackSlot), false};
    SetStyleRange(CGXRange(row, kObjectColumn), object, GridStyleMode::override, kGridNoRedraw);
}

void CVantorBarPaneList::SetKindCell(int row, const CString& label, int image, UINT imageList)
{
    CGXStyle kind;
    kind.m_controlId = kListImageControl;
    kind.m_itemData = CGXItemData::Images(ImagesOf(imageList));
    // The value is optional and must be given a string before Format can write into it. Label and
    // image number share that string, split by a caret, as in "Lesson^3".
    kind.m_value.emplace();
    kind.m_value->Format(L"%s^%d", static_cast<LPCTSTR>(label), image);
    SetStyleRange(CGXRange(row, kKindColumn), kind, GridStyleMode::override, kGridNoRedraw);
}

void CVantorBarPaneList::SetMarkerCell(int row, CGXItemRecord* record)
{
    CGXStyle marker;
    marker.m_controlId = m_markerControl;
    marker.m_itemData = CGXItemData::Record(record);
    marker.m_borders[kGridBorderRight] = CGXPen{PS_SOLID, GetThemeColor(kBorderSlot)};
    marker.m_textColour = GetThemeColor(kMarkerTextSlot);
    marker.m_interior = CGXInterior{GetThemeColor(kMarkerBackSlot), false};
    SetStyleRange(CGXRange(row, 0), marker, GridStyleMode::override, kGridNoRedraw);
}

void CVantorBarPaneList::UpdateEmptyText()
{
    // One visible row is enough to clear the text, so this must run after the rows' visibility has
    // been brought up to date. A list without rows gets the text as well.
    for (int row = 1; row <= GetRowCount(); ++row) {
        if (!GetCells().IsRowHidden(row)) {
            ClearEmptyText();
            return;
        }
    }
    const CVantorBarPaneForm& pane = GetPane();
    // The browse tab is asked first, then the kind tab; with neither shown the scope is empty. The
    // time is worked out separately, because its tab combines with the others.
    const CString scope = pane.IsScopeTabShown(CVantorBarPaneForm::kTabBrowse)
                              ? pane.GetScopeTabLabel(CVantorBarPaneForm::kTabBrowse)
                          : pane.IsScopeTabShown(CVantorBarPaneForm::kTabKind)
                              ? pane.GetScopeTabLabel(CVantorBarPaneForm::kTabKind)
                              : CString();
    const CString time =
        pane.IsScopeTabShown(CVantorBarPaneForm::kTabTime) ? pane.GetScopeTabLabel(CVantorBarPaneForm::kTabTime) : CString();
    SetEmptyText(ComposePaneListEmptyText(scope, time, m_emptyPhrase));
}
