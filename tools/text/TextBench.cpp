// Times the text layer on what timetable cells ask of it: 1 000 texts of 20 characters measured
// with their cumulative extents and drawn, in the dialogs' face at 8 points. Once with texts the
// layout cache has seen, once with new ones. Used by tools/bench-text.

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/FontLibrary.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/gdi/TextOutput.h"

#include <benchmark/benchmark.h>

#include <cwchar>
#include <string>
#include <vector>

namespace {

// Two benchmarks share one path: CellTexts builds a round of numbered texts, and a CellCanvas
// measures and draws each one on a bitmap in memory. They differ in the rounds they use and in
// what runs outside the timing. The private fonts are set up in main before either benchmark
// creates its canvas and font.
constexpr int kCellTexts = 1000;

std::vector<std::wstring> CellTexts(int round)
{
    std::vector<std::wstring> texts;
    for (int index = 0; index < kCellTexts; ++index) {
        // Numbers run on across rounds: round 0 gives 0 to 999, round 1 gives 1000 to 1999.
        std::wstring text = L"Math 7B R" + std::to_wstring(round * kCellTexts + index) + L" Smith, J.";
        // Cuts the tail of longer texts. The number starts at the tenth character, so it survives
        // whole: 1000 gives "Math 7B R1000 Smith,".
        text.resize(20, L' ');
        texts.push_back(text);
    }
    return texts;
}

class CellCanvas {
public:
    CellCanvas()
        : m_dc(CreateCompatibleDC(nullptr))
        , m_bitmap(CreateBitmap(400, 40, 1, 32, nullptr))
    {
        LOGFONTW description;
        // Negative asks for character height: 8 points at 96 dpi are 8 * 96 / 72 = 10.67, so 11
        // pixels.
        description.lfHeight = -11;
        std::wcscpy(description.lfFaceName, L"Tahoma");
        m_font = CreateFontIndirectW(&description);
        m_previousBitmap = SelectObject(m_dc, m_bitmap);
        m_previousFont = SelectObject(m_dc, m_font);
        SetBkMode(m_dc, TRANSPARENT);
    }
    ~CellCanvas()
    {
        // GDI objects must not be deleted while selected, so the previous ones go back first.
        SelectObject(m_dc, m_previousFont);
        SelectObject(m_dc, m_previousBitmap);
        DeleteDC(m_dc);
        DeleteObject(m_font);
        DeleteObject(m_bitmap);
    }
    CellCanvas(const CellCanvas&) = delete;
    CellCanvas& operator=(const CellCanvas&) = delete;

    void MeasureAndDraw(const std::wstring& text)
    {
        // One entry per character, so a text may have at most 20.
        int advances[20];
        int fit = 0;
        SIZE size{};
        const int count = static_cast<int>(text.size());
        // Sets fit to the number of leading characters within 80 pixels; only those are drawn.
        GetTextExtentExPointW(m_dc, text.c_str(), count, 80, &fit, advances, &size);
        TextOutW(m_dc, 2, 2, text.c_str(), fit);
        benchmark::DoNotOptimize(size);
    }

private:
    HDC m_dc;
    HBITMAP m_bitmap;
    HFONT m_font = nullptr;
    HGDIOBJ m_previousBitmap = nullptr;
    HGDIOBJ m_previousFont = nullptr;
};

void BM_CellTextsSeenBefore(benchmark::State& state)
{
    CellCanvas canvas;
    const std::vector<std::wstring> texts = CellTexts(0);
    // An untimed pass, so that the timed loop meets only texts already drawn once.
    for (const std::wstring& text : texts)
        canvas.MeasureAndDraw(text);
    for (auto _ : state) {
        for (const std::wstring& text : texts)
            canvas.MeasureAndDraw(text);
    }
}

void BM_CellTextsNew(benchmark::State& state)
{
    CellCanvas canvas;
    // Skips round 0, whose texts the other benchmark uses.
    int round = 1;
    for (auto _ : state) {
        // Keeps the building of the strings out of the figure.
        state.PauseTiming();
        const std::vector<std::wstring> texts = CellTexts(round++);
        state.ResumeTiming();
        for (const std::wstring& text : texts)
            canvas.MeasureAndDraw(text);
    }
}

BENCHMARK(BM_CellTextsSeenBefore)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CellTextsNew)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    FontLibrary::UsePrivateFonts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
