/*
 * Draws a small sample grid with the formats of an options record. Create makes the window and
 * registers this object as the grid's owner; Fill then rebuilds the grid, taking its layout from
 * the active browse of the current timetable view and its texts from the given map. A click comes
 * back through OnCellClicked, which passes the keys of the clicked cell's texts to the owner. The
 * window is kept by handle and looked up again on each use, so Fill does nothing once it is gone.
 */
#include "views/VantorContentsSample.h"

#include "document/VantorAppThread.h"
#include "graphics/theme/ThemeColors.h"
#include "grid/cells/GridCells.h"
#include "grid/cells/GridView.h"
#include "options/OptCellSettings.h"
#include "schedule/cells/SchedCell.h"
#include "views/VantorView.h"

#include <array>

namespace {

constexpr int kSlotTitleBackground = 14;
constexpr int kSlotTitleText = 8;
// A cell in the column headers is drawn as a header.
constexpr DWORD kHeaderFlags = 1;

struct CPlace {
    int row;
    int col;
};

// Where a layout puts its cells; "many" when the view shows more than one object.
struct CSampleLayout {
    int rows;
    int cols;
    int fixedRows;
    int fixedCols;
    CPlace objectTitle;
    CPlace dayTitle;
    CPlace periodTitle;
    CPlace cell;
    CPlace cornerPartner;
};

// With several objects the object title takes the inner header slot and the day the outer one: for
// code 1 they sit at {1, 1} and {1, 0}, for a single object the other way round. The default
// layout swaps rows in the same manner, while codes 2 to 4 ignore the count.
CSampleLayout LayoutOf(int code, bool many)
{
    const int first = many ? 1 : 0;
    const int second = many ? 0 : 1;
    switch (code) {
    case 1: return {2, 3, 1, 2, {1, first}, {1, second}, {0, 2}, {1, 2}, {0, 1}};
    case 2: return {3, 2, 2, 1, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {1, 0}};
    case 3: return {2, 3, 1, 2, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {0, 1}};
    case 4: return {3, 2, 2, 1, {0, 1}, {2, 0}, {1, 1}, {2, 1}, {1, 0}};
    default: return {3, 2, 2, 1, {first, 1}, {second, 1}, {2, 0}, {2, 1}, {1, 0}};
    }
}

CVantorView* CurrentTimetableView()
{
    CVantorAppThread* const thread = GetCurrentVantorAppThread();
    return thread != nullptr ? dynamic_cast<CVantorView*>(thread->GetView()) : nullptr;
}

}  // namespace

std::unique_ptr<COptContentsSample> CVantorContentsSample::Make(COwner& owner)
{
    return std::make_unique<CVantorContentsSample>(owner);
}

CVantorContentsSample::CVantorContentsSample(COwner& owner) : m_owner(owner) {}

CVantorContentsSample::~CVantorContentsSample()
{
    if (CGridView* const view = GetView())
        view->DestroyWindow();
}

// If the parent has already destroyed the window, the kept handle fails the test and gives null,
// where a kept pointer would dangle.
CGridView* CVantorContentsSample::GetView() const
{
    return m_window != nullptr && ::IsWindow(m_window) ? dynamic_cast<CGridView*>(CWnd::FromHandlePermanent(m_window))
                                                        : nullptr;
}

bool CVantorContentsSample::Create(CWnd* parent, const RECT& rect, UINT id)
{
    auto* const view = new CGridView();
    if (!view->Create(parent)) {
        delete view;
        return false;
    }
    m_window = view->GetSafeHwnd();
    view->SetDlgCtrlID(static_cast<int>(id));
    view->MoveWindow(&rect, FALSE);
    view->SetupGrid(parent);
    if (CGridCells* const grid = GetGrid()) {
        grid->SetGridOwner(this);
        // A click on a cell is told as a click on its texts, and the text under the pointer shows hot.
        grid->m_bSampleMode = true;
    }
    return true;
}

CWnd* CVantorContentsSample::GetWindow()
{
    return GetView();
}

CGridCells* CVantorContentsSample::GetGrid() const
{
    CGridView* const view = GetView();
    return view != nullptr ? view->GetGrid() : nullptr;
}

void CVantorContentsSample::Fill(const COptCellSettings& record, const CDataMapPtrToString& texts)
{
    CGridCells* const grid = GetGrid();
    if (grid == nullptr)
        return;
    // The fixed counts drop before the totals and are set again after them, so they never exceed
    // the rows and columns present. Without an active browse the grid stays empty.
    grid->SetFixedRowCount(0);
    grid->SetFixedColCount(0);
    grid->SetRowCount(0);
    grid->SetColCount(0);
    const COptCellSwitches& switches = record.m_switches;
    grid->SetTextShrinking(switches.autoLowerGridFont != 0, switches.smallestFontSize);
    const CVantorView* const view = CurrentTimetableView();
    const CSchedBrowse* const browse = view != nullptr ? view->GetActiveBrowse() : nullptr;
    if (browse == nullptr) {
        grid->Invalidate();
        return;
    }
    const int code = view->GetBrowseViewType(*browse);
    const CSampleLayout layout = LayoutOf(code, browse->m_objects.GetCount() > 1);
    grid->SetRowCount(layout.rows);
    grid->SetColCount(layout.cols);
    grid->SetFixedRowCount(layout.fixedRows);
    grid->SetFixedColCount(layout.fixedCols);

    // Puts a one-block title cell into the grid and returns it for filling. The flag depends on
    // the row alone, so a title in a fixed column below the fixed rows gets 0.
    const auto titleCell = [&](const CPlace& place) {
        auto* const cell = new CGridTextCell();
        cell->m_nFlags = place.row < layout.fixedRows ? kHeaderFlags : 0;
        CGridInnerTextCell block;
        block.m_bkColors.RemoveAll();
        block.m_bkColors.Add(CDataColor(GetThemeColor(kSlotTitleBackground)));
        block.SetTextColor(CDataColor(GetThemeColor(kSlotTitleText)));
        block.m_bMayRotate = switches.canForceAngle != 0;
        cell->m_innerCells.AddTail(block);
        grid->SetCell(place.row, place.col, cell);
        return cell;
    };
    titleCell({0, 0});
    // The corner spans two cells along the side with two fixed lines: {0, 1} merges two columns,
    // {1, 0} two rows.
    grid->MergeCells(CGridRowCol(0, 0), CGridRowCol(layout.cornerPartner.row, layout.cornerPartner.col));

    CDataObjs shown;
    const CSchedCell lesson;
    const struct {
        CPlace place;
        int key;
        int angle;
        const CSchedCell* cells;
    } parts[] = {
        {layout.objectTitle, COptCellSettings::kKeyObjectTitle, 0, nullptr},
        {layout.dayTitle, COptCellSettings::kKeyDay, code == 1 ? 90 : 0, nullptr},
        {layout.periodTitle, COptCellSettings::kKeyPeriod, -1, nullptr},
        {layout.cell, COptCellSettings::kKeyCell, -1, &lesson},
    };
    for (const auto& part : parts) {
        CGridTextCell* const cell = titleCell(part.place);
        CGridInnerTextCell& block = cell->m_innerCells.GetHead();
        // Copies, not references, because FillGridCell works on this same block. The titles get
        // their slot colours back afterwards, while the lesson cell keeps whatever the filling
        // left.
        const CDataColors colors = block.m_bkColors;
        const CDataColor text = block.m_textColor;
        view->FillGridCell(*browse, block, false, part.cells, CDataObjs(), &record.GetFormat(part.key), &texts,
            part.angle, &shown, nullptr);
        if (part.cells == nullptr) {
            block.m_bkColors = colors;
            block.SetTextColor(text);
        }
    }
    grid->RecalcLayout(CGridCellRange(), CRect(), nullptr, true, false, false);
    grid->Invalidate();
}

void CVantorContentsSample::OnCellClicked(CGridBase* grid, CGridCellIndices pressed, CGridInnerTextCell* /*first*/)
{
    auto* const cells = dynamic_cast<CGridCells*>(grid);
    CGridTextCell* const cell = cells != nullptr ? cells->GetCell(pressed.m_nRow, pressed.m_nCol) : nullptr;
    if (cell == nullptr)
        return;
    // Keys are gathered in drawing order across blocks, sections and subsections, with repeats
    // kept. A cell without texts still reports an empty list; only a missing cell reports nothing.
    std::vector<DWORD> keys;
    for (POSITION at = cell->m_innerCells.GetHeadPosition(); at != nullptr;) {
        for (const CGrfxFormattedText& block : cell->m_innerCells.GetNext(at).m_blocks) {
            for (const CGrfxFormattedTextSection& section : block.sections) {
                for (int i = 0; i < section.subSections.GetCount(); ++i)
                    keys.push_back(static_cast<DWORD>(section.subSections.GetPtrAt(i)->key));
            }
        }
    }
    m_owner.OnSampleClicked(keys);
}
