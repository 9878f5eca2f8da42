// Times the cells' content without the grid: 2,000 inner text cells of three blocks (a subject at the
// top left in the bold UI font, a teacher in the centre, a room at the bottom right; 8 to 12
// characters) drawn into 60 x 36 rectangles of a memory context: (a) again at the same size, the layout
// kept; (b) at a new size every frame, laid out in both passes; (c) measured. Then 2,000 text cells of
// three overlapping inner cells laid out in lanes and drawn. Each beside its peer: the same fills and
// the texts the cells placed, drawn with DrawTextW in the fonts they fitted. Best of five, headless.
// Used by tools/bench-grid.

#include "graphics/GrfxFont.h"
#include "graphics/GrfxFormattedTextSection.h"
#include "grid/cell/GridInnerTextCell.h"
#include "grid/cell/GridRectMap.h"
#include "grid/cell/GridTextCell.h"
#include "platform/gdi/DcState.h"
#include "platform/gdi/DrawText.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"
#include "tools/BenchSeconds.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kCells = 2000;
constexpr int kAcross = 40;  // cells a row of the memory context
constexpr CSize kCell(60, 36);
// The height in units that a whole text cell stands for. It has to reach the end of the last span
// built in TimeLanes, 60 + 20 * 2 = 100.
constexpr int kSpanUnits = 100;
constexpr int kRuns = 5;
const CRect kMargins(2, 1, 2, 1);
constexpr const wchar_t* kSubjects[] = {L"Mathematics", L"Literature", L"Chemistry", L"Geography", L"Biology 2a"};
constexpr const wchar_t* kTeachers[] = {L"R. Lindqvist", L"M. Okafor", L"A. Moreau", L"J. Kowalski", L"T. Haddad"};
constexpr const wchar_t* kRooms[] = {L"Room 204", L"Lab West 3", L"Gym Hall", L"Studio B12", L"Room 17a"};
constexpr UINT kTopLeft = 0;
constexpr UINT kCentre = 5;
constexpr UINT kBottomRight = 10;

CGrfxFormattedTextSection Section(const wchar_t* text, bool bold)
{
    return CGrfxFormattedTextSection(text, GetUIFont(bold), CDataColor(RGB(20, 20, 20)), 1, 0,
                                     CDataColor(CGrfxFormattedTextSection::kNoBackground), 0, true, false, true,
                                     false);
}

// The three indices count like digits in base five, so 125 different lessons come before one
// repeats. Lesson 37 takes subject 2, teacher 7 % 5 = 2 and room 1, on the fill RGB(237, 223,
// 240).
CGridInnerTextCell Lesson(int k)
{
    CGridInnerTextCell inner;
    inner.m_bkColors = CDataColors(CDataColor(RGB(200 + k % 50, 230 - k % 30, 240)));
    inner.m_blocks[inner.FindBlock(kTopLeft)].AppendFormattedTextSection(Section(kSubjects[k % 5], true));
    inner.m_blocks[inner.FindBlock(kCentre)].AppendFormattedTextSection(Section(kTeachers[(k / 5) % 5], false));
    inner.m_blocks[inner.FindBlock(kBottomRight)].AppendFormattedTextSection(Section(kRooms[(k / 25) % 5], false));
    return inner;
}

CRect Place(int k, CSize size)
{
    // The pitch comes from kCell and not from size, so a cell keeps its corner when it is drawn
    // larger, and the gap of two pixels takes up the growth. Cell 85 is in column 5 of row 2, at
    // (310, 76).
    const CPoint corner(k % kAcross * (kCell.cx + 2), k / kAcross * (kCell.cy + 2));
    return CRect(corner, size);
}

// Keeps the shortest run, since interruptions can only lengthen one. The work is repeated on
// whatever state the run before left, so it must bear being called kRuns times.
double BestOf(const std::function<void()>& work)
{
    double best = 1e9;
    for (int run = 0; run < kRuns; ++run)
        best = std::min(best, SecondsOf(work));
    return best;
}

void Print(const char* what, double seconds, int items)
{
    std::printf("  %-44s %8.2f ms  %6.2f us an item\n", what, seconds * 1e3, seconds * 1e6 / items);
}

// A fill and its texts, as the cells drew them.
struct CPeerItem {
    CRect fill;
    COLORREF colour;
    // The pointers lead into the cells' own blocks, so the cells must outlive the items and must
    // not be moved or laid out again while these are in use.
    std::vector<std::pair<CRect, const CGrfxFormattedText*>> texts;
};

// Reads the rectangles left in the cell by its last Draw, so it must follow a draw at the size
// being compared. A cell without placed texts still yields its fill.
void CollectPeer(const CGridInnerTextCell& inner, const CRect& fill, std::vector<CPeerItem>& items)
{
    CPeerItem item{fill, inner.m_bkColors[0].GetRgb(), {}};
    for (const CGrfxFormattedText& block : inner.m_blocks) {
        CRect placed(block.lastRect);
        if (block.IsEmpty() || placed == CRect())
            continue;
        // Moves the block from the origin of the cell's layout to the margin corner of this fill.
        // A block 10 pixels right of the layout's left edge lands at 62 + 2 + 10 = 74 in a fill
        // that starts at 62.
        placed.OffsetRect(fill.left + kMargins.left - inner.m_layoutRect.left, fill.top + kMargins.top - inner.m_layoutRect.top);
        item.texts.emplace_back(placed, &block);
    }
    items.push_back(item);
}

double DrawPeer(CDC& dc, const std::vector<CPeerItem>& items)
{
    return BestOf([&] {
        for (const CPeerItem& item : items) {
            dc.FillSolidRect(&item.fill, item.colour);
            for (const auto& [rect, block] : item.texts) {
                // The first section is enough because Lesson puts one in a block, and CollectPeer
                // has skipped empty blocks.
                const CGrfxFormattedTextSection& section = block->sections.front();
                CGrfxFont* const font = section.fitFont ? section.fitFont : section.font;
                CFont* const previous = dc.SelectObject(&font->screenFont);
                // DrawTextW takes a rectangle it may write to, so it gets a copy and the stored
                // one serves the next run.
                CRect place = rect;
                ::DrawTextW(dc.GetSafeHdc(), section.text, -1, &place, DT_SINGLELINE | DT_NOPREFIX);
                dc.SelectObject(previous);
            }
        }
    });
}

int CountTexts(const std::vector<CPeerItem>& items)
{
    int texts = 0;
    for (const CPeerItem& item : items)
        texts += static_cast<int>(item.texts.size());
    return texts;
}

void TimeInnerCells(CDC& dc)
{
    std::vector<CGridInnerTextCell> cells;
    for (int k = 0; k < kCells; ++k)
        cells.push_back(Lesson(k));
    const auto drawAll = [&](CSize size) {
        for (int k = 0; k < kCells; ++k)
            cells[static_cast<size_t>(k)].Draw(0, &dc, Place(k, size), kMargins, 0, CPoint(-1, -1));
    };
    std::printf("%d inner text cells of three blocks, %d x %d pixels:\n", kCells, kCell.cx, kCell.cy);
    // An untimed pass makes the layouts, so that no run of (a) pays for the first one.
    drawAll(kCell);
    Print("(a) drawn again at the same size", BestOf([&] { drawAll(kCell); }), kCells);
    int frame = 0;
    Print("(b) drawn at a new size every frame", BestOf([&] {
              // Gives 1, 0, 1, 0, 1 over the five runs. It starts with the grown size because (a)
              // left the cells at kCell, where a first frame of 0 would find its layout already
              // made.
              const int grown = ++frame % 2;
              drawAll(kCell + CSize(grown, grown));
          }),
          kCells);
    CSize needed(0, 0);
    Print("(c) measured", BestOf([&] {
              for (CGridInnerTextCell& inner : cells) {
                  const CSize size = inner.Measure(0, &dc, kMargins, kCell, false);
                  needed.cx = std::max(needed.cx, size.cx);
                  needed.cy = std::max(needed.cy, size.cy);
              }
          }),
          kCells);
    // The last run of (b) drew at 61 x 37, so the cells are drawn at kCell again before their
    // rectangles are collected for that size.
    drawAll(kCell);
    std::vector<CPeerItem> peer;
    for (int k = 0; k < kCells; ++k)
        CollectPeer(cells[static_cast<size_t>(k)], Place(k, kCell), peer);
    const int texts = CountTexts(peer);
    std::printf("  the peer: %d fills and %d texts drawn with DrawTextW where the cells put them\n", kCells, texts);
    Print("    the peer", DrawPeer(dc, peer), kCells);
    std::printf("  the largest size measured: %ld x %ld\n", static_cast<long>(needed.cx), static_cast<long>(needed.cy));
}

void TimeLanes(CDC& dc)
{
    std::vector<CGridTextCell> cells(kCells);
    for (int k = 0; k < kCells; ++k) {
        CGridTextCell& cell = cells[static_cast<size_t>(k)];
        for (int lane = 0; lane < 3; ++lane) {
            CGridInnerTextCell inner = Lesson(3 * k + lane);
            // The spans are 0 to 60, 20 to 80 and 40 to 100. They share the units 40 to 60, so no
            // two of them fit in one lane.
            inner.m_span = CRect(0, 20 * lane, 1, 60 + 20 * lane);
            cell.m_innerCells.AddTail(inner);
        }
    }
    const auto drawAll = [&] {
        for (int k = 0; k < kCells; ++k) {
            const CRect rect = Place(k, kCell);
            cells[static_cast<size_t>(k)].Draw(nullptr, &dc, rect, CGridRectMap(rect, CRect(0, 0, 1, kSpanUnits)),
                                               kMargins, CRect());
        }
    };
    std::printf("%d text cells of three overlapping inner cells in lanes:\n", kCells);
    drawAll();
    Print("laid out in lanes and drawn", BestOf(drawAll), kCells);
    std::vector<CPeerItem> peer;
    for (int k = 0; k < kCells; ++k) {
        const CRect rect = Place(k, kCell);
        CGridTextCell& cell = cells[static_cast<size_t>(k)];
        for (POSITION pos = cell.m_innerCells.GetHeadPosition(); pos;) {
            // Must stay a reference: the peer keeps pointers to the blocks, which would dangle if
            // they led into a local copy.
            const CGridInnerTextCell& inner = cell.m_innerCells.GetNext(pos);
            CRect lane = inner.m_laneRect;
            // The lane rectangle is relative to the text cell's corner, so it is shifted to where
            // that cell was drawn.
            lane.OffsetRect(rect.TopLeft());
            CollectPeer(inner, lane, peer);
        }
    }
    std::printf("  the peer: %d fills and %d texts drawn with DrawTextW where the lanes put them\n",
                static_cast<int>(peer.size()), CountTexts(peer));
    // Divided by text cells, as for the grid's own figure, so an item here covers three fills with
    // their texts.
    Print("    the peer", DrawPeer(dc, peer), kCells);
}

}  // namespace

int main()
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    // 40 * 62 + 2 = 2482 by 50 * 38 + 2 = 1902 pixels. A new memory context holds a bitmap of a
    // single pixel, so without this one the drawing would be clipped away.
    bitmap.CreateBitmap(kAcross * (kCell.cx + 2) + 2, (kCells / kAcross) * (kCell.cy + 2) + 2, 1, 32, nullptr);
    CBitmap* const previous = dc.SelectObject(&bitmap);
    // Keeps the texts from painting a background box over the fills, for the cells and the peer
    // alike.
    dc.SetBkMode(TRANSPARENT);
    std::printf("The grid's cell content in a memory context, best of %d:\n", kRuns);
    TimeInnerCells(dc);
    TimeLanes(dc);
    // The bitmap is declared after the context and so destroyed before it; it must be deselected
    // first, as GDI does not delete a bitmap still selected into a context.
    dc.SelectObject(previous);
    return 0;
}
