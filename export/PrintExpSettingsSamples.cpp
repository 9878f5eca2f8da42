/*
 * Paints a strip of small preview squares, one for each title decoration, and keeps it as an image
 * list. Each sample is first drawn with GDI on one large bitmap that is reused from sample to
 * sample. GDI+ then scales that bitmap into its cell of the strip and frames the cell. The strip
 * is built at the first request, and later requests get the same list.
 */
#include "export/PrintExpSettingsView.h"

#include "export/pages/PrintExpTitlesView.h"
#include "graphics/GrfxImageList.h"
#include "graphics/theme/ThemeColors.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/gdiplus/GdiplusGraphics.h"
#include "platform/gdi/gdiplus/GdiplusImage.h"
#include "platform/gdi/gdiplus/GdiplusPen.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"

#include <memory>

namespace {

// A sample is drawn on a square page of this many units, its header and footer bands this high.
constexpr int kSquare = 1000;
constexpr int kBand = 400;
constexpr COLORREF kGround = RGB(249, 249, 249);
constexpr int kFrameSlot = 5;
constexpr int kSampleSizeClass = 5;
constexpr int kFirstStyle = 1;
constexpr int kLastStyle = 5;

// The strip's cell of the sample, framed in the theme's colour.
void DrawSample(Gdiplus::Graphics& strip, CBitmap& square, int index)
{
    const std::unique_ptr<Gdiplus::Bitmap> drawn(
        Gdiplus::Bitmap::FromHBITMAP(static_cast<HBITMAP>(square.m_hObject), nullptr));
    const int size = CPrintExpSettingsView::kSampleSize;
    const int left = size * index;
    strip.DrawImage(drawn.get(), left, 0, size, size);
    const COLORREF frame = GetThemeColor(kFrameSlot);
    // COLORREF and the GDI+ colour order their channels differently, so the three are passed one
    // by one.
    const Gdiplus::Pen pen(Gdiplus::Color(GetRValue(frame), GetGValue(frame), GetBValue(frame)));
    // The far edges lie on the cell's own last pixel: at a size of 40, index 2 covers 80 to 119.
    const int right = left + size - 1;
    const int bottom = size - 1;
    strip.DrawLine(&pen, left, 0, left + size, 0);
    strip.DrawLine(&pen, right, 0, right, bottom);
    strip.DrawLine(&pen, left, bottom, right, bottom);
    strip.DrawLine(&pen, left, 0, left, bottom);
}

std::unique_ptr<CGrfxImageList> MakeSamples()
{
    auto samples = std::make_unique<CGrfxImageList>();
    samples->minClass = kSampleSizeClass;
    samples->maxClass = kSampleSizeClass;
    samples->SetCapacity(CPrintExpSettingsView::kSampleCount);
    samples->count = CPrintExpSettingsView::kSampleCount;
    Gdiplus::Graphics strip(samples->GetBitmap(0));

    const CPrintExpTitlesView titles;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap square;
    square.Attach(CreateBitmap(kSquare, kSquare, 1, 32, nullptr));
    const CRect page(0, 0, kSquare, kSquare);
    // The body keeps 200 units, 400 to 600, between the two bands.
    const CRect body(0, kBand, kSquare, kSquare - kBand);
    for (int index = 0; index < CPrintExpSettingsView::kSampleCount; ++index) {
        CBitmap* const old = dc.SelectObject(&square);
        // The bitmap starts with undefined pixels and later holds the previous sample, so it is
        // filled before each drawing.
        dc.FillSolidRect(&page, kGround);
        // None and the images stay empty squares.
        if (index >= kFirstStyle && index <= kLastStyle) {
            // The index doubles as the style number.
            titles.DrawDecoration(1, &dc, body, page, index, true);
            titles.DrawDecoration(0, &dc, body, page, index, true);
        }
        // GDI+ must not read a bitmap that is still selected into a device context, so this comes
        // before DrawSample.
        dc.SelectObject(old);
        DrawSample(strip, square, index);
    }
    return samples;
}

}  // namespace

CGrfxImageList& CPrintExpSettingsView::GetDecorationSamples()
{
    static const std::unique_ptr<CGrfxImageList> samples = MakeSamples();
    return *samples;
}
