// Times 1,000 drawn button elements of 60 x 36 pixels, each with a 24-pixel image and a caption of ten
// characters, drawn with CGrfxButton::Draw into a 32-bit memory DC as grid cells and tabs draw them,
// their pre-rendered images already made: plain, and with the hover level at 10 (the themed element
// under every face); then the making of every element's images again after a change of size. Beside
// them the peer: the GDI+ DrawImage of the same pre-rendered images on one graphics object and DrawTextW
// of the same captions in the same font and format. Best of five runs taking turns, on one core. Used
// by tools/bench-faces.

#include "graphics/GrfxButton.h"
#include "graphics/GrfxDC.h"
#include "graphics/GrfxFont.h"
#include "graphics/GrfxImageList.h"
#include "graphics/GrfxServices.h"
#include "platform/gdi/DcState.h"
#include "platform/gdi/DrawText.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"
#include "tools/BenchSeconds.h"
#include "tools/BenchStrip.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kFaces = 1000;
constexpr int kRuns = 5;
constexpr int kWidth = 60;
constexpr int kHeight = 36;
constexpr int kFontSize = 80;
constexpr wchar_t kFace[] = L"Tahoma";

// The best milliseconds of each work, the works taking turns, so that a busy moment of the machine
// falls on all of them alike.
std::vector<double> BestOfEach(const std::vector<std::function<void()>>& works)
{
    std::vector<double> best(works.size(), 1e9);
    for (int run = 0; run < kRuns; ++run) {
        for (std::size_t i = 0; i < works.size(); ++i)
            best[i] = std::min(best[i], SecondsOf(works[i]) * 1000);
    }
    return best;
}

// Ten across and ten down, the elements overlapping every hundredth.
CRect FaceOf(int i)
{
    const int x = (i % 10) * kWidth;
    const int y = (i / 10 % 10) * kHeight;
    return CRect(x, y, x + kWidth, y + kHeight);
}

}  // namespace

int main()
{
    const CGrfxServices services;
    RegisterBenchStrip();
    CGrfxImageList strip;
    strip.Load(L"Icons\\Bench.png", 2, 4, 0, 0, false, 0);

    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap target;
    target.CreateBitmap(10 * kWidth, 10 * kHeight, 1, 32, nullptr);
    CBitmap* const previous = dc.SelectObject(&target);
    CGrfxDC context(nullptr, false, &dc, RECT{0, 0, 10 * kWidth, 10 * kHeight}, 0);

    std::vector<std::unique_ptr<CGrfxButton>> faces;
    for (int i = 0; i < kFaces; ++i) {
        auto face = std::make_unique<CGrfxButton>(nullptr);
        face->m_fontFace = kFace;
        face->m_fontSize = kFontSize;
        face->SetImage(CGrfxImage(&strip, i % kBenchStripColumns, 2));
        CString caption;
        caption.Format(L"Group %04d", i);
        face->SetText(caption);
        face->Draw(context, FaceOf(i), false, false, false);
        faces.push_back(std::move(face));
    }
    const auto drawAll = [&](int hoverLevel) {
        return [&faces, &context, hoverLevel] {
            for (int i = 0; i < kFaces; ++i) {
                faces[static_cast<size_t>(i)]->m_hoverLevel = hoverLevel;
                faces[static_cast<size_t>(i)]->Draw(context, FaceOf(i), false, false, false);
            }
        };
    };

    // The peer draws what the elements draw: their image part as made, and their captions.
    std::vector<std::unique_ptr<Gdiplus::Bitmap>> images;
    for (int i = 0; i < kBenchStripColumns; ++i) {
        const CRect image = faces[static_cast<size_t>(i)]->GetImageRect(CRect(0, 0, kWidth, kHeight));
        auto made = std::make_unique<Gdiplus::Bitmap>(kWidth, kHeight);
        Gdiplus::Graphics graphics(made.get());
        strip.Draw(nullptr, &graphics, i, image.left, image.top, 24, false, static_cast<COLORREF>(-1), false, 0);
        images.push_back(std::move(made));
    }
    CFont* const font = GetGrfxFont(kFontSize, kFace, false, false, false, false, 0)->GetFontForDC(&dc);
    const auto peerDraw = [&] {
        Gdiplus::Graphics graphics(dc.GetSafeHdc());
        CFont* const before = dc.SelectObject(font);
        dc.SetBkMode(TRANSPARENT);
        for (int i = 0; i < kFaces; ++i) {
            const CRect face = FaceOf(i);
            graphics.DrawImage(images[static_cast<size_t>(i % kBenchStripColumns)].get(), face.left, face.top);
            CRect text = faces[static_cast<size_t>(i)]->GetTextRect(face);
            const CString caption = faces[static_cast<size_t>(i)]->GetText();
            DrawTextW(dc.GetSafeHdc(), caption, caption.GetLength(), &text,
                DT_LEFT | DT_WORDBREAK | DT_NOPREFIX | DT_END_ELLIPSIS);
        }
        dc.SelectObject(before);
    };
    // Two wider and back, so that the drawings' turns find the images of the size they draw.
    const auto rebuildAll = [&] {
        for (const int width : {kWidth + 2, kWidth}) {
            for (const auto& face : faces) {
                face->m_layoutSize = CSize(width, kHeight);
                face->BuildCaches();
            }
        }
    };
    const std::vector<double> best = BestOfEach({peerDraw, drawAll(0), drawAll(10), rebuildAll});
    const double peer = best[0];
    const double plain = best[1];
    const double hover = best[2];
    const double rebuild = best[3] / 2;

    std::printf("1,000 drawn button elements of %d x %d, a 24-pixel image and a caption of ten characters,\n"
                "into a 32-bit memory DC (best of %d):\n",
        kWidth, kHeight, kRuns);
    std::printf("  %-52s %8.2f ms\n", "peer: DrawImage of the images and DrawTextW", peer);
    std::printf("  %-52s %8.2f ms   %.2f x the peer, goal at most 1.25 x\n", "CGrfxButton::Draw", plain, plain / peer);
    std::printf("  %-52s %8.2f ms   %.2f x the peer\n", "CGrfxButton::Draw at hover level 10", hover, hover / peer);
    std::printf("  %-52s %8.2f ms   %.2f x the peer\n", "the images of every element made again", rebuild,
        rebuild / peer);

    dc.SelectObject(previous);
    DeleteAllFonts();
    return 0;
}
