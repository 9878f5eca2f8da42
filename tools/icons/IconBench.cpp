// Times 1,000 icons of a strip of classes 2 to 4 (ten columns, with a second set) drawn into a 32-bit
// memory DC through CGrfxImageList::DrawOnDC, a graphics object per call: at the stored 24 pixels,
// scaled to 20, from the second set, tinted by the colour matrix, tinted through a kept variant, and as
// BlitCache of images rendered once; beside the bare GDI+ DrawImage of the same source rectangles on
// one graphics object. Then GetGrfxFont of cached descriptions, on one thread and on four at once.
// Best of five runs. Used by tools/bench-icons.

#include "graphics/GrfxFont.h"
#include "graphics/GrfxImageList.h"
#include "graphics/GrfxServices.h"
#include "platform/gdi/Blits.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"
#include "tools/BenchSeconds.h"
#include "tools/BenchStrip.h"
#include "vocabulary/GrfxImage.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

namespace {

constexpr int kIcons = 1000;
constexpr int kColumns = kBenchStripColumns;
constexpr int kRuns = 5;
constexpr int kLookups = 2'000'000;
// All bits set, which no RGB value can be, as RGB leaves the top byte zero.
constexpr COLORREF kNoTint = static_cast<COLORREF>(-1);
constexpr COLORREF kTint = RGB(30, 90, 200);

// Returns the shortest run in milliseconds. Taking the minimum also drops a first run that had to
// fill a cache, so the later, warm runs decide.
double BestOf(const std::function<void()>& work)
{
    double best = 1e9;
    for (int run = 0; run < kRuns; ++run)
        best = std::min(best, SecondsOf(work));
    return best * 1000;
}

// The goal is only printed text; a missed one changes neither the flow nor the exit code.
void Row(const char* name, double ms, const char* goal)
{
    std::printf("  %-38s %8.2f ms per 1,000   %s\n", name, ms, goal);
}

}  // namespace

int main()
{
    // Declared first and so destroyed last, after the DC, the lists and the images below.
    const CGrfxServices services;
    RegisterBenchStrip();

    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap target;
    // 480 pixels hold 20 icons of 24 each way.
    target.CreateBitmap(480, 480, 1, 32, nullptr);
    CBitmap* previous = dc.SelectObject(&target);

    CGrfxImageList list;
    list.Load(L"Icons\\Bench.png", 2, 4, 0, 0, false, 0);
    // The same strip loaded alike; only keepVariants differs, so the two tinted timings compare
    // just that.
    CGrfxImageList kept;
    kept.Load(L"Icons\\Bench.png", 2, 4, 0, 0, false, 0);
    kept.keepVariants = true;
    // Icon 45 lands at (120, 48). After 400 icons the places start over at (0, 0), so 1,000 icons
    // cover the bitmap two and a half times and never leave it.
    const auto place = [](int i, int& x, int& y) {
        x = (i % 20) * 24;
        y = (i / 20 % 20) * 24;
    };
    // Returns the work for BestOf. The settings are captured by value because the parameters end
    // with this call; the list, the DC and place are main's own and outlive the returned lambda.
    const auto drawAll = [&](CGrfxImageList& images, int size, bool mono, COLORREF tint, bool force) {
        return [&images, &dc, &place, size, mono, tint, force] {
            for (int i = 0; i < kIcons; ++i) {
                int x = 0;
                int y = 0;
                place(i, x, y);
                images.DrawOnDC(&dc, i % kColumns, x, y, size, mono, tint, force, 0);
            }
        };
    };

    // The graphics object is made once a run, inside the clock, against one per DrawOnDC call. The
    // source rectangle is also worked out inside the clock, and source and target are both 24
    // pixels, so nothing is scaled.
    const double peer = BestOf([&] {
        Gdiplus::Graphics graphics(dc.GetSafeHdc());
        for (int i = 0; i < kIcons; ++i) {
            int x = 0;
            int y = 0;
            place(i, x, y);
            const CRect source = list.GetSourceRect(i % kColumns, 24, false, kNoTint, false);
            graphics.DrawImage(list.GetBitmap(0), Gdiplus::Rect(x, y, 24, 24), source.left, source.top, 24, 24,
                Gdiplus::UnitPixel);
        }
    });
    const double stored = BestOf(drawAll(list, 24, false, kNoTint, false));
    const double scaled = BestOf(drawAll(list, 20, false, kNoTint, false));
    const double second = BestOf(drawAll(list, 24, true, kNoTint, true));
    const double matrix = BestOf(drawAll(list, 24, false, kTint, false));
    // The same call as for the matrix, on the list that keeps its variants.
    const double variant = BestOf(drawAll(kept, 24, false, kTint, false));
    std::vector<CGrfxImage> images;
    // Rendered ahead of the clock, so that the next timing holds the blits alone.
    for (int i = 0; i < kColumns; ++i) {
        images.emplace_back(&list, i, 2);
        images.back().RenderToCache(RGB(255, 255, 255), kNoTint);
    }
    const double blit = BestOf([&] {
        for (int i = 0; i < kIcons; ++i) {
            int x = 0;
            int y = 0;
            place(i, x, y);
            images[static_cast<size_t>(i % kColumns)].BlitCache(&dc, x, y, -1, -1, 0, 0, SRCCOPY);
        }
    });

    std::printf("Icons of a strip of classes 2 to 4 into a 32-bit memory DC (best of %d):\n", kRuns);
    Row("GDI+ DrawImage on one graphics (peer)", peer, "");
    // Reused for each row, which is fine because Row prints it before the next snprintf; longer
    // text would be cut at 95 characters.
    char goal[96];
    std::snprintf(goal, sizeof goal, "%.2f x the peer, goal at most 1.5 x", stored / peer);
    Row("DrawOnDC at the stored 24", stored, goal);
    Row("DrawOnDC scaled to 20", scaled, "");
    Row("DrawOnDC from the second set", second, "");
    std::snprintf(goal, sizeof goal, "%.2f x the peer", matrix / peer);
    Row("DrawOnDC tinted by the colour matrix", matrix, goal);
    // The first ratio should be low and the second high: with 1.0 ms untinted, 1.1 tinted by
    // variant and 3.3 by matrix, they read 1.10 and 3.0.
    std::snprintf(goal, sizeof goal, "%.2f x untinted (goal <= 1.2), %.1f x faster than the matrix (goal >= 2.5)",
        variant / stored, matrix / variant);
    Row("DrawOnDC tinted through a kept variant", variant, goal);
    std::snprintf(goal, sizeof goal, "%.2f x DrawOnDC, goal at most 1", blit / stored);
    Row("BlitCache of images rendered once", blit, goal);

    const CGrfxFontDesc descs[] = {{100, L"Tahoma", false, false, false, false, 0},
        {100, L"Tahoma", true, false, false, false, 0}, {120, L"Arial", false, false, false, false, 0},
        {90, L"Tahoma", false, true, false, false, 0}};
    // Looks each description up once before the clock starts, so that the timed look-ups are of
    // known fonts.
    for (const CGrfxFontDesc& desc : descs)
        GetGrfxFontByDesc(desc);
    // The mask i & 3 cycles through the descriptions only because there are exactly four; another
    // count needs another way to wrap.
    const auto lookUp = [&descs](int count) {
        for (int i = 0; i < count; ++i)
            GetGrfxFont(descs[i & 3].size, descs[i & 3].face, descs[i & 3].bold, descs[i & 3].underline, false, false, 0);
    };
    // BestOf gives milliseconds, so this turns them back into seconds: 0.5 s for 2,000,000
    // look-ups prints as 4.00 million per second.
    const double one = BestOf([&] { lookUp(kLookups); }) / 1000;
    // Wall time for all four threads, their start and join included. Each does the full kLookups,
    // hence the factor 4 in the rate; if threads never held each other up, the time would stay
    // near that of one.
    const double four = BestOf([&] {
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t)
            threads.emplace_back(lookUp, kLookups);
        // A std::thread destroyed while still joinable ends the program, so all are joined before
        // the vector goes.
        for (std::thread& thread : threads)
            thread.join();
    }) / 1000;
    std::printf("GetGrfxFont of cached descriptions:\n");
    std::printf("  one thread      %6.2f million look-ups per second   goal at least 2\n", kLookups / one / 1e6);
    std::printf("  four at once    %6.2f million look-ups per second in all\n", 4 * kLookups / four / 1e6);

    // The target bitmap is destroyed before the DC, being declared later, and GDI does not delete
    // a bitmap that is still selected; so the old one goes back first.
    dc.SelectObject(previous);
    DeleteAllFonts();
    return 0;
}
