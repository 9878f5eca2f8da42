// Times the grid kit's view as the lists use it, headless, drawing off screen. First a view of
// 1,000 x 800 with 8 text columns 120 pixels wide, rows 20 high and values of 6 to 24 characters,
// at 100, 5,000 and 50,000 rows side by side: the rows inserted in one call and every value stored,
// the bytes and blocks allocated per row beside its values' characters (the kit's view and the list
// hold the same values, so that what the list allocates beyond the kit is its own share), the first
// paint (after a list has painted once, so that the process's fonts and images are loaded as in a
// running program), a row and a page scroll with their repaints, the current cell moved to the last
// row with its scroll and repaint.
// Then the frame rate of a 2,400 x 800 view showing 1,000 cells (40 rows of 20 by 25 columns of 96,
// headers hidden, a text of 8 to 16 characters each), a full repaint and a one-row scroll with its
// repaint, each beside the floor of any frame (a cairo image of the same size filled a rectangle
// per cell) and beside the same texts drawn straight into a memory context. Best of five runs.
// Each figure for the kit's bare view and beside it for a list (CListBase) with a text-fit combo
// column, a check box column, a calendar column, list static columns, a value-callback column and a
// list edit column, a row-data object a row, and a bracketed note in every other cell in the theme's
// text colour, so in a second colour. The frame rate again for a screen of the list's picture and
// marker cells (images, multi-line cells, emoji, change and conflict markers, badges, state blocks,
// triangles, colour swatches and icons, drawn from the program's own icon strips). For the list also a
// sort by its first column, texts with numbers in them in natural order, all rows selected and
// copied, and a repaint with a selection frame; then over rows of mixed heights a thumb drag, a page
// down, the last row brought into view, the bars set again after an insertion, and the columns fitted.
// Used by tools/bench-list.

#include "controls/scroll/CtrlScrollBar.h"
#include "controls/scroll/CtrlScrollBars.h"
#include "graphics/theme/ThemeColors.h"
#include "graphics/GrfxImageLists.h"
#include "graphics/GrfxServices.h"
#include "grid/list/ListBase.h"
#include "grid/list/ListControlIds.h"
#include "grid/list/ListCtrlCalendar.h"
#include "grid/list/ListCtrlChanges.h"
#include "grid/list/ListCtrlCheckBox.h"
#include "grid/list/ListCtrlColor.h"
#include "grid/list/ListCtrlCombo.h"
#include "grid/list/ListCtrlConflicts.h"
#include "grid/list/ListCtrlEmoji.h"
#include "grid/list/ListCtrlIcon.h"
#include "grid/list/ListCtrlImage.h"
#include "grid/list/ListCtrlMultiLine.h"
#include "grid/list/ListCtrlState.h"
#include "grid/list/ListCtrlStatic.h"
#include "grid/list/ListCtrlTriangle.h"
#include "grid/list/ListCtrlValueCallback.h"
#include "grid/list/ListCtrlViolation.h"
#include "grid/list/ListImageStrip.h"
#include "platform/gdi/Blits.h"
#include "platform/gdi/DcState.h"
#include "platform/gdi/DrawText.h"
#include "platform/grid/GridView.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/painting/Redraw.h"
#include "platform/ui/scrolling/ScrollBars.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTree.h"
#include "schedule/conflicts/ListConflictsData.h"
#include "schedule/conflicts/SchedConflict.h"
#include "schedule/conflicts/SchedConflictKinds.h"
#include "tests/support/CountingNew.h"
#include "tools/BenchSeconds.h"

#include <cairo.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kRuns = 5;

double BestOf(const std::function<void()>& work, const std::function<void()>& between = [] {})
{
    double best = 1e9;
    for (int run = 0; run < kRuns; ++run) {
        between();
        best = std::min(best, SecondsOf(work));
    }
    return best;
}

// A text of first to first + spread characters, by the cell.
CString Text(int row, int col, int first, int spread)
{
    CString text;
    const int length = first + (row * 7 + col * 3) % (spread + 1);
    for (int at = 0; at < length; ++at)
        text += static_cast<wchar_t>(L'a' + (row + col + at) % 26);
    return text;
}

// A view that gives its columns their cell controls once they exist.
class BenchColumns {
public:
    virtual void SetColumnControls() = 0;

protected:
    ~BenchColumns() = default;
};

class BenchGridView : public CGXGridView {
public:
    BenchGridView() = default;
};

class BenchRowData : public CListRowData {};

// The list's own controls over its columns: the last is the list edit, the one before it a
// value-callback cell, the others list statics; every other cell's text ends in a note.
class BenchListView : public CListBase, public BenchColumns {
public:
    void OnInitialUpdate() override
    {
        CListBase::OnInitialUpdate();
        RegisterControl(kListStaticControl, std::make_unique<CListCtrlStatic>(this), kGridControlListByName,
            kListStaticControlName);
        RegisterControl(kListValueCallbackControl, std::make_unique<CListCtrlValueCallback>(*this),
            kGridControlListByName, kListValueCallbackControlName);
        RegisterControl(kListComboControl, std::make_unique<CListCtrlCombo>(this), kGridControlListByName,
            kListComboControlName);
        RegisterControl(kListCheckBoxControl, std::make_unique<CListCtrlCheckBox>(this), kGridControlListByName,
            kListCheckBoxControlName);
        RegisterControl(kListCalendarControl, std::make_unique<CListCtrlCalendar>(this), kGridControlListByName,
            kListCalendarControlName);
    }
    void SetColumnControls() override
    {
        const int cols = GetColCount();
        for (int col = 1; col <= cols; ++col) {
            CGXStyle style;
            style.m_controlId = col == cols       ? kListEditControl
                                : col == cols - 1 ? kListValueCallbackControl
                                : col == 3        ? kListComboControl
                                : col == 4        ? kListCheckBoxControl
                                : col == 5        ? kListCalendarControl
                                                  : kListStaticControl;
            style.m_textColour = GetThemeColor(THEME_TEXT);
            SetStyleRange(CGXRange::Columns(col, col), style, GridStyleMode::override, kGridNoRedraw);
        }
    }
    CString GetCallbackText(int row, int col, const CGXStyle& style, const CString*) override
    {
        return style.m_value.value_or(CString()) + (row % 2 ? L"" : L" (" + CString(std::to_wstring(col).c_str()) + L")");
    }

protected:
    std::unique_ptr<CListRowData> CreateRowData() override { return std::make_unique<BenchRowData>(); }
};

// A list of the picture and marker cells, a control a column in turn, each column one look.
class BenchPicturesView : public CListBase, public BenchColumns {
public:
    BenchPicturesView()
        : m_conflict(MakeConflict())
    {
        m_changes.from = RGB(220, 60, 40);
        m_changes.to = RGB(40, 160, 60);
    }
    void OnInitialUpdate() override
    {
        CListBase::OnInitialUpdate();
        Register<CListCtrlImage>(kListImageControl, kListImageControlName);
        Register<CListCtrlMultiLine>(kListMultiLineControl, kListMultiLineControlName);
        Register<CListCtrlEmoji>(kListEmojiControl, kListEmojiControlName);
        Register<CListCtrlChanges>(kListChangesControl, kListChangesControlName);
        Register<CListCtrlConflicts>(kListConflictsControl, kListConflictsControlName);
        Register<CListCtrlViolation>(kListViolationControl, kListViolationControlName);
        Register<CListCtrlState>(kListStateControl, kListStateControlName);
        Register<CListCtrlTriangle>(kListTriangleControl, kListTriangleControlName);
        Register<CListCtrlColor>(kListColorControl, kListColorControlName);
        Register<CListCtrlIcon>(kListIconControl, kListIconControlName);
    }
    void SetColumnControls() override
    {
        for (int col = 1; col <= GetColCount(); ++col) {
            const int kind = (col - 1) % kKinds;
            CGXStyle style;
            style.m_controlId = kKindIds[kind];
            style.m_textColour = GetThemeColor(THEME_TEXT);
            style.m_verticalAlignment = DT_VCENTER;
            switch (kind) {
            case 0:
                style.m_value = CString(L"Room 12%9^3");
                style.m_itemData = CGXItemData::Images(&m_images);
                break;
            case 1:
                style.m_value = CString(L"|Morning^1\nAfternoon^2\n");
                style.m_itemData = CGXItemData::Images(&m_images);
                break;
            case 2: style.m_value = CString(L"Done^Sans:J:"); break;
            case 3: style.m_itemData = CGXItemData::Record(&m_changes); break;
            case 4: style.m_itemData = CGXItemData::Record(m_conflict.get()); break;
            case 5:
                style.m_value = CString(L"3");
                style.m_itemData = CGXItemData::Colour(RGB(230, 120, 40));
                break;
            case 6: style.m_interior = CGXInterior{RGB(120, 180, 230)}; break;
            case 7: style.m_borders[kGridBorderLeft] = CGXPen{PS_SOLID, RGB(200, 40, 40)}; break;
            case 8: style.m_value = CString(L"255,65280"); break;
            default:
                style.m_value = CString(L"Room");
                style.m_itemData = CGXItemData::Integer(col % 2 ? -0x2013 : 20698);
                break;
            }
            SetStyleRange(CGXRange::Columns(col, col), style, GridStyleMode::override, kGridNoRedraw);
        }
    }

private:
    static constexpr int kKinds = 10;
    // The order of the looks below.
    static constexpr UINT kKindIds[kKinds] = {kListImageControl, kListMultiLineControl, kListEmojiControl,
        kListChangesControl, kListConflictsControl, kListViolationControl, kListStateControl, kListTriangleControl,
        kListColorControl, kListIconControl};

    template <class Control>
    void Register(UINT id, const CString& name)
    {
        RegisterControl(id, std::make_unique<Control>(this), kGridControlListByName, name);
    }
    static std::unique_ptr<CListConflictsData> MakeConflict()
    {
        auto* record = new CSchedConflict();
        record->m_nCode = MakeConflictCode(1024, 0);
        auto data = std::make_unique<CListConflictsData>(*record);
        record->Release();
        data->SetColorCount(2);
        data->GetMark(0).m_color = CDataColor(RGB(200, 0, 0));
        data->GetMark(1).m_color = CDataColor(RGB(0, 200, 0));
        return data;
    }

    CListImageStrip m_images{*LoadImageList(20992, L"Icons\\ActivityTypes.png", 1, 1, 0, 0, false, false)};
    CListChangeColours m_changes;
    std::unique_ptr<CListConflictsData> m_conflict;
};

// The cell's text, with a note in every other cell of a list; a list's first column names rooms
// by numbers in no order, for its sort.
CString CellText(bool list, int row, int col, int first, int spread)
{
    if (list && col == 1)
        return L"Room " + CString(std::to_wstring(row * 7919 % 100003).c_str());
    CString text = Text(row, col, first, spread);
    if (list && (row + col) % 2)
        text += L" (" + CString(std::to_wstring(row % 100).c_str()) + L")";
    return text;
}

// A view of its own popup host, drawing off screen; the view goes with the host.
class HostedView {
public:
    // The view goes with the host.
    HostedView(int width, int height, CGXGridView* shown)
        : view(shown)
    {
        m_host = CreateWindowEx(0, L"ListBench", L"", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr,
            nullptr, nullptr);
        view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{0, 0, width, height}, CWnd::FromHandle(m_host), 1);
        view->OnInitialUpdate();
        view->GetParam().m_bDrawOffScreen = true;
    }
    // Columns must exist first.
    void SetColumnControls() const
    {
        if (auto* const columns = dynamic_cast<BenchColumns*>(view))
            columns->SetColumnControls();
    }
    ~HostedView() { DestroyWindow(m_host); }
    HostedView(const HostedView&) = delete;
    HostedView& operator=(const HostedView&) = delete;

    void Repaint() const
    {
        view->Invalidate(FALSE);
        view->UpdateWindow();
    }
    void Scroll(UINT code) const
    {
        view->SendMessage(WM_VSCROLL, MAKEWPARAM(code, 0), 0);
        view->UpdateWindow();
    }

    CGXGridView* view = nullptr;

private:
    HWND m_host = nullptr;
};

struct ListFigures {
    bool list = false;
    int rows = 0;
    double fillPerRow = 0;
    double bytesPerRow = 0;
    double blocksPerRow = 0;
    double charactersPerRow = 0;
    double firstPaint = 0;
    double rowScroll = 0;
    double pageScroll = 0;
    double toLastRow = 0;
    double sort = 0;
    double copyAll = 0;
    double framePaint = 0;
    double thumbDrag = 0;
    double pageDown = 0;
    double lastRowIntoView = 0;
    double rangeUpdate = 0;
    double fitColumns = 0;
};

// The list's own work: by the first column after a sort by the second, which undoes its order.
void TimeListWork(CListBase& list, const HostedView& hosted, ListFigures& figures)
{
    const auto byColumn = [&list](int col) {
        CGXSortInfo key;
        key.m_nColumn = col;
        list.SortRows(CGXRange::Table(), {key});
    };
    figures.sort = BestOf([&] { byColumn(1); }, [&] { byColumn(2); });
    figures.copyAll = BestOf([&] {
        list.SelectAll();
        list.CopySelection();
    });
    list.ClearSelection();
    list.SelectRange(CGXRange(2, 2, 4, 5));
    figures.framePaint = BestOf([&] { hosted.Repaint(); });

    // Rows of 20 and 40 pixels, every tenth hidden.
    for (int row = 1; row <= list.GetRowCount(); ++row)
        list.SetRowHeight(row, row, row % 3 ? 20 : 40, kGridNoRedraw);
    std::vector<bool> hidden(static_cast<std::size_t>(list.GetRowCount()));
    for (std::size_t row = 9; row < hidden.size(); row += 10)
        hidden[row] = true;
    list.HideRows(1, list.GetRowCount(), false, &hidden);
    list.SetTopRow(1);
    list.UpdateWindow();
    auto* const bar = dynamic_cast<CCtrlScrollBar*>(
        CWnd::FromHandle(GetDlgItem(::GetParent(list.GetSafeHwnd()), kVerticalScrollBarId)));
    const auto thumb = [&](int pixel) {
        bar->SetTrackPos(pixel);
        list.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 0), 0);
        list.UpdateWindow();
    };
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    ::GetScrollInfo(list.GetSafeHwnd(), SB_VERT, &info);
    figures.thumbDrag = BestOf([&] {
        thumb(info.nMax);
        thumb(0);
    }) / 2;
    figures.pageDown = BestOf([&] { hosted.Scroll(SB_PAGEDOWN); }, [&] { list.SetTopRow(1); list.UpdateWindow(); });
    figures.lastRowIntoView = BestOf([&] { list.ScrollCellIntoView(list.GetLastVisibleRow(), 1, kGridCellUpdateNow); },
        [&] { list.SetTopRow(1); list.UpdateWindow(); });
    figures.rangeUpdate = BestOf([&] { list.InsertRows(2, 1, kGridNoRedraw); });
    figures.fitColumns = BestOf([&] { list.FitColumns(std::vector<int>(9, 1), std::vector<int>(9, 0)); });
}

ListFigures TimeList(int rows, bool list)
{
    constexpr int kColumns = 8;
    ListFigures figures;
    figures.list = list;
    figures.rows = rows;
    HostedView hosted(1000, 800, list ? static_cast<CGXGridView*>(new BenchListView) : new BenchGridView);
    CGXGridView& grid = *hosted.view;
    grid.SetColCount(kColumns);
    hosted.SetColumnControls();
    grid.SetColWidth(1, kColumns, 120);
    grid.SetDefaultRowHeight(20);
    grid.UpdateWindow();

    const long blocksBefore = test::LiveBlocks();
    const std::size_t bytesBefore = mallinfo2().uordblks;
    long characters = 0;
    const double fill = SecondsOf([&] {
        grid.InsertRows(1, rows, kGridNoRedraw);
        for (int row = 1; row <= rows; ++row) {
            for (int col = 1; col <= kColumns; ++col) {
                const CString text = CellText(true, row, col, 6, 18);
                characters += text.GetLength();
                grid.SetValueRange(CGXRange(row, col), text, kGridNoRedraw);
            }
        }
    });
    figures.fillPerRow = fill / rows;
    figures.bytesPerRow = static_cast<double>(mallinfo2().uordblks - bytesBefore) / rows;
    figures.blocksPerRow = static_cast<double>(test::LiveBlocks() - blocksBefore) / rows;
    figures.charactersPerRow = static_cast<double>(characters) / rows;

    figures.firstPaint = SecondsOf([&] { hosted.Repaint(); });
    figures.rowScroll = BestOf([&] { hosted.Scroll(SB_LINEDOWN); }, [&] { grid.SetTopRow(1); grid.UpdateWindow(); });
    figures.pageScroll = BestOf([&] { hosted.Scroll(SB_PAGEDOWN); }, [&] { grid.SetTopRow(1); grid.UpdateWindow(); });
    figures.toLastRow = BestOf(
        [&] {
            grid.SetCurrentCell(rows, 1);
            grid.UpdateWindow();
        },
        [&] {
            grid.SetCurrentCell(1, 1);
            grid.UpdateWindow();
        });
    if (auto* const listView = dynamic_cast<CListBase*>(&grid))
        TimeListWork(*listView, hosted, figures);
    return figures;
}

void PrintLists(const std::vector<ListFigures>& lists)
{
    const auto line = [&](const char* what, double scale, const char* unit, double ListFigures::*field) {
        std::printf("%-38s", what);
        for (const ListFigures& list : lists)
            std::printf("%12.2f %-3s", list.*field * scale, unit);
        std::printf("\n");
    };
    std::printf("%-38s", "rows");
    for (const ListFigures& list : lists)
        std::printf("%8d %-7s", list.rows, list.list ? "list" : "kit");
    std::printf("\n");
    line("rows inserted and values stored, a row", 1e6, "us", &ListFigures::fillPerRow);
    line("bytes allocated a row", 1, "", &ListFigures::bytesPerRow);
    std::printf("%-38s", "the list's beyond the kit's, a row");
    for (std::size_t at = 0; at < lists.size(); ++at) {
        if (lists[at].list && at > 0 && !lists[at - 1].list)
            std::printf("%12.2f    ", lists[at].bytesPerRow - lists[at - 1].bytesPerRow);
        else
            std::printf("%12s    ", "-");
    }
    std::printf("\n");
    line("blocks allocated a row", 1, "", &ListFigures::blocksPerRow);
    line("characters of a row's values", 1, "", &ListFigures::charactersPerRow);
    line("first paint", 1e3, "ms", &ListFigures::firstPaint);
    line("a row scroll with its repaint", 1e3, "ms", &ListFigures::rowScroll);
    line("a page scroll with its repaint", 1e3, "ms", &ListFigures::pageScroll);
    line("current cell to the last row", 1e3, "ms", &ListFigures::toLastRow);
    const auto listLine = [&](const char* what, double ListFigures::*field) {
        std::printf("%-38s", what);
        for (const ListFigures& list : lists) {
            if (list.list)
                std::printf("%12.2f ms ", list.*field * 1e3);
            else
                std::printf("%12s    ", "-");
        }
        std::printf("\n");
    };
    listLine("sort by a text column, natural order", &ListFigures::sort);
    listLine("all rows selected and copied", &ListFigures::copyAll);
    listLine("a repaint with a selection frame", &ListFigures::framePaint);
    std::printf("Rows of 20 and 40 pixels, every tenth hidden:\n");
    listLine("a thumb drag to an end, repainted", &ListFigures::thumbDrag);
    listLine("a page down, repainted", &ListFigures::pageDown);
    listLine("the last row brought into view", &ListFigures::lastRowIntoView);
    listLine("a row inserted, the bars set again", &ListFigures::rangeUpdate);
    listLine("the columns fitted to the width", &ListFigures::fitColumns);
}

constexpr int kFrameWidth = 2400;
constexpr int kFrameHeight = 800;
constexpr int kFrameRows = 40;
constexpr int kFrameCols = 25;
constexpr int kFrameRowHeight = 20;
constexpr int kFrameColWidth = 96;

// The floor of any frame: one fill a cell on an image of the frame's size.
double CairoFloor()
{
    cairo_surface_t* const surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kFrameWidth, kFrameHeight);
    cairo_t* const cairo = cairo_create(surface);
    const double seconds = BestOf([cairo] {
        for (int row = 0; row < kFrameRows; ++row) {
            for (int col = 0; col < kFrameCols; ++col) {
                cairo_set_source_rgb(cairo, 1.0, (row % 2) * 0.1 + 0.9, 1.0);
                cairo_rectangle(cairo, col * kFrameColWidth, row * kFrameRowHeight, kFrameColWidth, kFrameRowHeight);
                cairo_fill(cairo);
            }
        }
        cairo_surface_flush(cairo_get_target(cairo));
    });
    cairo_destroy(cairo);
    cairo_surface_destroy(surface);
    return seconds;
}

// The frame's texts drawn straight into a memory context, each on its cell's fill, and copied once.
double StraightTexts(CDC& target)
{
    CDC memory;
    memory.CreateCompatibleDC(&target);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&target, kFrameWidth, kFrameHeight);
    CBitmap* const before = memory.SelectObject(&bitmap);
    CFont font;
    font.CreatePointFont(80, L"", &memory);
    CFont* const fontBefore = memory.SelectObject(&font);
    memory.SetBkMode(TRANSPARENT);
    std::vector<CString> texts;
    for (int row = 0; row < kFrameRows; ++row)
        for (int col = 0; col < kFrameCols; ++col)
            texts.push_back(Text(row + 1, col + 1, 8, 8));
    const double seconds = BestOf([&] {
        for (int row = 0; row < kFrameRows; ++row) {
            for (int col = 0; col < kFrameCols; ++col) {
                RECT cell{col * kFrameColWidth, row * kFrameRowHeight, (col + 1) * kFrameColWidth,
                    (row + 1) * kFrameRowHeight};
                memory.FillSolidRect(&cell, RGB(255, 255, 255));
                const CString& text = texts[static_cast<std::size_t>(row * kFrameCols + col)];
                DrawTextW(memory.GetSafeHdc(), text, text.GetLength(), &cell,
                    DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
            }
        }
        target.BitBlt(0, 0, kFrameWidth, kFrameHeight, &memory, 0, 0, SRCCOPY);
    });
    memory.SelectObject(fontBefore);
    memory.SelectObject(before);
    return seconds;
}

enum class Screen { kit, list, pictures };

CGXGridView* NewView(Screen screen)
{
    switch (screen) {
    case Screen::list: return new BenchListView;
    case Screen::pictures: return new BenchPicturesView;
    default: return new BenchGridView;
    }
}

void TimeFrames(Screen screen)
{
    const bool list = screen == Screen::list;
    HostedView hosted(kFrameWidth, kFrameHeight, NewView(screen));
    CGXGridView& grid = *hosted.view;
    grid.SetRowCount(1000);
    grid.SetColCount(kFrameCols);
    hosted.SetColumnControls();
    grid.SetDefaultRowHeight(kFrameRowHeight);
    grid.SetDefaultColWidth(kFrameColWidth);
    grid.HideRows(0, 0, true);
    grid.HideCols(0, 0, true);
    // The picture cells show their columns' looks.
    for (int row = 1; row <= 1000 && screen != Screen::pictures; ++row)
        for (int col = 1; col <= kFrameCols; ++col)
            grid.SetValueRange(CGXRange(row, col), CellText(list, row, col, 8, 8), kGridNoRedraw);
    hosted.Repaint();

    const double repaint = BestOf([&] { hosted.Repaint(); });
    bool down = true;
    const double scroll = BestOf([&] {
        hosted.Scroll(down ? SB_LINEDOWN : SB_LINEUP);
        down = !down;
    });
    const double floor = CairoFloor();
    CClientDC window(&grid);
    const double straight = StraightTexts(window);
    std::printf("\nFrames of %d cells in %d x %d, %s:\n", kFrameRows * kFrameCols, kFrameWidth, kFrameHeight,
        screen == Screen::list       ? "the list's own controls, notes in every other cell"
        : screen == Screen::pictures ? "the list's picture and marker cells, a control a column in turn"
                                     : "the kit's static control");
    const auto frame = [&](const char* what, double seconds) {
        std::printf("%-30s %7.2f ms %7.1f frames/s   cairo floor %6.2f ms (%6.1f/s)   straight texts %6.2f ms "
                    "(%6.1f/s)   kit's own %6.2f ms\n",
            what, seconds * 1e3, 1 / seconds, floor * 1e3, 1 / floor, straight * 1e3, 1 / straight,
            (seconds - straight) * 1e3);
    };
    frame("(a) a full repaint", repaint);
    frame("(b) a one-row scroll, repainted", scroll);
}

}  // namespace

int main()
{
    const CGrfxServices services;
    // The strips the cells draw from, as start-up registers them.
    LoadImageList(20851, L"Icons\\Tree.png", 2, 4, 0, 0, false, false);
    LoadImageList(20974, L"Icons\\Ratios.png", 1, 1, 0, 0, false, false);
    WNDCLASS windowClass;
    windowClass.lpfnWndProc = DefWindowProc;
    windowClass.lpszClassName = L"ListBench";
    RegisterClass(&windowClass);
    std::printf("A list grid of 8 columns in 1,000 x 800, drawn off screen; times best of %d:\n", kRuns);
    // Fonts, glyphs and the controls' images are loaded once for the process.
    TimeList(100, true);
    std::vector<ListFigures> lists;
    for (const int rows : {100, 5000, 50000}) {
        lists.push_back(TimeList(rows, false));
        lists.push_back(TimeList(rows, true));
    }
    PrintLists(lists);
    TimeFrames(Screen::kit);
    TimeFrames(Screen::list);
    TimeFrames(Screen::pictures);
    return 0;
}
