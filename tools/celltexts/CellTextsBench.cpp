// Times the text path of the timetable grid. First a short string in the UI font drawn with TextOutW
// into a 32-bit memory DC, again and again at other places and in other colours, beside the first
// drawing of new strings of the same length and their measuring. Then a double-buffered frame of
// 1,000 cells of 60 x 36 pixels (40 x 25 cells), each filled, framed and holding a formatted text of
// three sections (a subject in the bold UI font, a teacher and a room), measured and drawn: (a) the
// texts of the frame before, (b) new texts every frame, (c) new texts in rectangles too small for
// them under the thread's minimum font size, so that the fitting passes run. Beside them the peer:
// each section's text measured once and its pieces drawn straight with TextOutW where the layout put
// them, and the frame's cells and copy without texts. Best of five runs. Used by tools/bench-cell-texts.

#include "graphics/GrfxDC.h"
#include "graphics/GrfxFont.h"
#include "graphics/GrfxFormattedText.h"
#include "graphics/GrfxTextSettings.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/DcState.h"
#include "platform/gdi/DrawText.h"
#include "platform/gdi/TextOutput.h"
#include "platform/mfc/DC.h"
#include "platform/ui/painting/Painting.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tools/BenchSeconds.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kColumns = 40;
constexpr int kRows = 25;
constexpr int kCells = kColumns * kRows;
constexpr int kCellWidth = 60;
constexpr int kCellHeight = 36;
constexpr int kSmallCellHeight = 20;
constexpr int kGridWidth = kColumns * kCellWidth;
constexpr int kGridHeight = kRows * kCellHeight;
constexpr RECT kGrid{0, 0, kGridWidth, kGridHeight};
constexpr int kRuns = 5;
constexpr int kShortStrings = 1000;

double BestOf(const std::function<void()>& work)
{
    double best = 1e9;
    for (int run = 0; run < kRuns; ++run)
        best = std::min(best, SecondsOf(work));
    return best;
}

// A name of 8 to 14 characters that starts with the serial, so that even its beginnings differ.
std::wstring Name(const wchar_t* stem, int serial)
{
    std::wstring name = std::to_wstring(serial) + stem;
    name.resize(8 + serial % 7, L'x');
    return name;
}

COLORREF CellColour(int column, int row)
{
    return RGB(200 + column % 50, 220 - row * 3, 240);
}

CRect CellRect(int cell, int height)
{
    const int left = cell % kColumns * kCellWidth;
    const int top = cell / kColumns * kCellHeight;
    return CRect(left, top, left + kCellWidth, top + height);
}

// The texts of a cell's three sections, different for every id.
std::wstring SectionText(int section, int id)
{
    static const wchar_t* const stems[] = {L"Subject", L"Teacher", L"Room"};
    return Name(stems[section], id);
}

// A piece the layout drew, where it drew it.
struct PlacedPiece {
    int start, count, x, y;
};

// A section's text as the peer measures it, in the font the layout drew it in, and its pieces.
struct PeerSection {
    std::wstring text;
    CDataFont* font;
    std::vector<PlacedPiece> pieces;
};

class CellTexts {
public:
    // New texts for every cell from the serial on.
    void Fill(int serial)
    {
        m_texts.assign(kCells, CGrfxFormattedText());
        CGrfxFont* const bold = GetUIFont(true);
        CGrfxFont* const plain = GetUIFont(false);
        const CDataColor none(CGrfxFormattedTextSection::kNoBackground);
        for (int cell = 0; cell < kCells; ++cell) {
            for (int section = 0; section < 3; ++section) {
                m_texts[cell].AppendFormattedTextSection(CGrfxFormattedTextSection(
                    SectionText(section, serial + cell).c_str(), section == 0 ? bold : plain, CDataColor(), 1,
                    section + 1, none, 1, true, false, false, false));
            }
        }
    }

    void Paint(CDC* dc, int cellHeight)
    {
        for (int cell = 0; cell < kCells; ++cell) {
            const CRect rect = CellRect(cell, cellHeight);
            m_texts[cell].Measure(dc, rect.Width(), rect.Height(), 0);
            m_texts[cell].DrawAll(dc, rect, 0, CPoint(-1, -1));
        }
    }

    // The sections of the last layout with the places of their pieces; with a serial, each with the
    // text that Fill gives it for that serial instead.
    std::vector<PeerSection> Placed(CDC* dc, int serial = -1) const
    {
        std::vector<PeerSection> placed;
        for (int cell = 0; cell < kCells; ++cell) {
            const CRect rect = CellRect(cell, kCellHeight);
            int top = rect.top;
            int index = 0;
            for (const CGrfxFormattedTextSection& section : m_texts[cell].sections) {
                PeerSection peer{serial < 0 ? std::wstring(section.text) : SectionText(index, serial + cell),
                    section.GetSectionFont(dc), {}};
                for (const CGrfxFormattedRenderedLine& piece : section.lines)
                    peer.pieces.push_back(PlacedPiece{piece.start, piece.count, rect.left + 1 + piece.x, top + piece.y});
                placed.push_back(std::move(peer));
                top += section.measuredSize.cy;
                ++index;
            }
        }
        return placed;
    }

private:
    std::vector<CGrfxFormattedText> m_texts;
};

void PaintCells(CGrfxDC& context)
{
    for (int cell = 0; cell < kCells; ++cell) {
        const CRect rect = CellRect(cell, kCellHeight);
        context.FillRect(rect.left, rect.top, rect.right, rect.bottom, CellColour(cell % kColumns, cell / kColumns));
        context.DrawFrame(rect, RGB(60, 60, 60), 1);
    }
}

// Each section's text measured once and its pieces drawn straight, in its font, where the layout drew them.
void PaintPeer(CDC& dc, const std::vector<PeerSection>& sections)
{
    std::vector<int> extents;
    for (const PeerSection& section : sections) {
        CFont* const previous = dc.SelectObject(section.font);
        const int length = static_cast<int>(section.text.size());
        extents.resize(section.text.size());
        int fit = 0;
        SIZE size{};
        GetTextExtentExPointW(dc.GetSafeHdc(), section.text.c_str(), length, 10000000, &fit, extents.data(), &size);
        for (const PlacedPiece& piece : section.pieces) {
            const int count = std::min(piece.count, length - piece.start);
            if (count > 0)
                TextOutW(dc.GetSafeHdc(), piece.x, piece.y, section.text.c_str() + piece.start, count);
        }
        dc.SelectObject(previous);
    }
}

// Serial numbers that no run has used, so that every frame of (b) and (c) and every peer of them meets
// strings that no cache has seen. They step by a multiple of 7, so that a cell's texts keep their
// lengths from one serial to the next.
int g_serial = 1;

int NewSerial()
{
    g_serial += 7 * 2 * kCells;
    return g_serial;
}

void TimeShortStrings()
{
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(400, 300, 1, 32, nullptr);
    CBitmap* const previousBitmap = memory.SelectObject(&bitmap);
    CFont* const previousFont = memory.SelectObject(&GetUIFont(false)->screenFont);
    memory.SetBkMode(TRANSPARENT);
    const HDC dc = memory.GetSafeHdc();
    const std::wstring cached = Name(L"Cached", 3);
    int round = 0;
    const double again = BestOf([&] {
        for (int i = 0; i < kShortStrings; ++i) {
            SetTextColor(dc, RGB(i % 200, round % 200, 80));
            TextOutW(dc, i % 300, (i * 7 + round) % 280, cached.c_str(), static_cast<int>(cached.size()));
        }
        ++round;
    });
    std::vector<std::wstring> fresh;
    const auto freshStrings = [&fresh] {
        fresh.clear();
        const int serial = NewSerial();
        for (int i = 0; i < kShortStrings; ++i)
            fresh.push_back(Name(L"New", serial + i));
    };
    double first = 1e9;
    double measured = 1e9;
    for (int run = 0; run < kRuns; ++run) {
        freshStrings();
        first = std::min(first, SecondsOf([&] {
            for (int i = 0; i < kShortStrings; ++i)
                TextOutW(dc, i % 300, i % 280, fresh[i].c_str(), static_cast<int>(fresh[i].size()));
        }));
        freshStrings();
        measured = std::min(measured, SecondsOf([&] {
            SIZE size{};
            for (const std::wstring& each : fresh)
                GetTextExtentPoint32W(dc, each.c_str(), static_cast<int>(each.size()), &size);
        }));
    }
    std::printf("A short string in the UI font (%d of 8 to 14 characters), per string:\n", kShortStrings);
    std::printf("  drawn again          %7.2f us   (goal under 3 us)\n", again / kShortStrings * 1e6);
    std::printf("  first drawing        %7.2f us\n", first / kShortStrings * 1e6);
    std::printf("  measured (extent)    %7.2f us\n", measured / kShortStrings * 1e6);
    memory.SelectObject(previousFont);
    memory.SelectObject(previousBitmap);
}

void TimeGrid(HWND window)
{
    CGrfxTextSettings& settings = GetGrfxTextSettings();
    CellTexts texts;
    const auto frame = [&](int cellHeight) {
        CGrfxDC context(window, true, nullptr, kGrid, 0);
        context.SetBkMode(TRANSPARENT);
        PaintCells(context);
        texts.Paint(context.m_pDC, cellHeight);
    };
    const double cellsAndCopy = BestOf([&] {
        CGrfxDC context(window, true, nullptr, kGrid, 0);
        PaintCells(context);
    });

    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(kGridWidth, kGridHeight, 1, 32, nullptr);
    CBitmap* const previous = memory.SelectObject(&bitmap);
    memory.SetBkMode(TRANSPARENT);

    // (a): the layouts of the frame before.
    texts.Fill(NewSerial());
    frame(kCellHeight);
    const double reused = BestOf([&] { frame(kCellHeight); });
    const std::vector<PeerSection> placed = texts.Placed(&memory);
    const double peerSeen = BestOf([&] { PaintPeer(memory, placed); });

    // (b) and (c): new texts every frame, and a peer of new strings of the same places.
    const auto fresh = [&](int cellHeight, double& peer) {
        double best = 1e9;
        peer = 1e9;
        for (int run = 0; run < kRuns; ++run) {
            texts.Fill(NewSerial());
            best = std::min(best, SecondsOf([&] { frame(cellHeight); }));
            const std::vector<PeerSection> strings = texts.Placed(&memory, NewSerial());
            peer = std::min(peer, SecondsOf([&] { PaintPeer(memory, strings); }));
        }
        return best;
    };
    double peerNew = 0;
    const double renewed = fresh(kCellHeight, peerNew);
    double peerSmall = 0;
    double tight = 0;
    settings.minimumSizeSet = true;
    tight = fresh(kSmallCellHeight, peerSmall);
    settings.minimumSizeSet = false;
    memory.SelectObject(previous);

    const double own = reused - peerSeen - cellsAndCopy;
    size_t pieces = 0;
    for (const PeerSection& section : placed)
        pieces += section.pieces.size();
    std::printf("A double-buffered frame of %d cells of %d x %d pixels (%d x %d), %zu sections, %zu pieces shown, "
                "best of %d:\n",
        kCells, kCellWidth, kCellHeight, kGridWidth, kGridHeight, placed.size(), pieces, kRuns);
    std::printf("  cells and copy without texts           %7.2f ms\n", cellsAndCopy * 1e3);
    std::printf("  (a) texts of the frame before          %7.2f ms  %5.1f frames/s  (goal at most 16 ms)\n",
        reused * 1e3, 1 / reused);
    std::printf("      peer: the strings drawn straight   %7.2f ms\n", peerSeen * 1e3);
    std::printf("      the layout's own share             %7.2f ms  %5.1f %%  (goal at most 20 %%)\n", own * 1e3,
        100 * own / reused);
    std::printf("  (b) new texts every frame              %7.2f ms  %5.1f frames/s\n", renewed * 1e3, 1 / renewed);
    std::printf("      texts less cells and copy          %7.2f ms  %4.2f x the peer  (goal at most 1.5 x)\n",
        (renewed - cellsAndCopy) * 1e3, (renewed - cellsAndCopy) / peerNew);
    std::printf("      peer: new strings measured, drawn  %7.2f ms\n", peerNew * 1e3);
    std::printf("  (c) new texts in cells of %d x %d      %7.2f ms  %5.1f frames/s\n", kCellWidth, kSmallCellHeight,
        tight * 1e3, 1 / tight);
    std::printf("      peer: new strings measured, drawn  %7.2f ms\n", peerSmall * 1e3);
}

}  // namespace

int main()
{
    WNDCLASS windowClass;
    windowClass.lpfnWndProc = DefWindowProc;
    windowClass.lpszClassName = L"CellTextsBench";
    RegisterClass(&windowClass);
    TimeShortStrings();
    const HWND window = CreateWindowEx(0, L"CellTextsBench", L"", WS_POPUP | WS_VISIBLE, 0, 0, kGridWidth, kGridHeight,
        nullptr, nullptr, nullptr, nullptr);
    TimeGrid(window);
    DestroyWindow(window);
    DeleteAllFonts();
    return 0;
}
