/*
 * Draws header and footer images through CPrintExpTitlesView into a 200 x 300 memory bitmap and
 * judges the result by one pixel from each band. A test writes small PNG files into a scratch
 * folder, puts their paths into the view and calls Drawn, which paints the page white and then
 * lets the view draw its decoration. The view lives as long as the test, so decoded images carry
 * over from one Drawn call to the next until FreeImageCache is called.
 */
#include "export/pages/PrintExpTitlesView.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/gdiplus/GdiplusEncoders.h"
#include "platform/gdi/gdiplus/GdiplusImage.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/mfc/DC.h"
#include "platform/win/NativePath.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

class PrintExpTitlesImagesTest : public testing::Test {
protected:
    PrintExpTitlesImagesTest()
    {
        // A new memory DC holds a 1 x 1 monochrome bitmap, so the real one must be selected before
        // anything is drawn.
        SelectObject(m_dc, m_bitmap);
    }
    ~PrintExpTitlesImagesTest() override
    {
        // The DC goes first, because a bitmap cannot be deleted while it is selected into one.
        DeleteDC(m_dc);
        DeleteObject(m_bitmap);
    }

    // A 4 x 2 image of one colour.
    CString WriteImage(const char* name, Gdiplus::Color colour) const
    {
        Gdiplus::Bitmap image(4, 2);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x)
                image.SetPixel(x, y, colour);
        const CString path = WindowsPathFromNative((scratch.Path() / name).native()).c_str();
        EXPECT_EQ(image.Save(path, &Gdiplus::kPngEncoderClsid), Gdiplus::Ok);
        return path;
    }

    // The colour in the middle of the band above the body and below it, after drawing on white.
    std::pair<COLORREF, COLORREF> Drawn()
    {
        CDC* dc = CDC::FromHandle(m_dc);
        dc->FillSolidRect(&m_page, RGB(255, 255, 255));
        for (const int layer : {1, 0})
            titles.DrawDecoration(layer, dc, m_body, m_page, 6, true);
        // The body covers rows 40 to 259, so row 20 is the middle of the band above it (0 to 39)
        // and row 280 the middle of the one below (260 to 299).
        return {GetPixel(m_dc, 100, 20), GetPixel(m_dc, 100, 280)};
    }

    ScratchFolder scratch;
    CPrintExpTitlesView titles;
    const CRect m_page{0, 0, 200, 300};
    const CRect m_body{0, 40, 200, 260};
    HDC m_dc = CreateCompatibleDC(nullptr);
    HBITMAP m_bitmap = CreateBitmap(200, 300, 1, 32, nullptr);
};

TEST_F(PrintExpTitlesImagesTest, TheImagesFillTheirBandsAndStayDecodedUntilTheCacheIsFreed)
{
    titles.m_headerImageFile = WriteImage("header.png", Gdiplus::Color(255, 0, 0));
    titles.m_footerImageFile = WriteImage("footer.png", Gdiplus::Color(0, 0, 255));
    EXPECT_EQ(Drawn(), std::make_pair(RGB(255, 0, 0), RGB(0, 0, 255)));

    // The file is replaced under the same path. Red in the next drawing therefore comes from the
    // image decoded earlier, and green appears only after the cache is freed.
    WriteImage("header.png", Gdiplus::Color(0, 255, 0));
    EXPECT_EQ(Drawn().first, RGB(255, 0, 0)) << "decoded once";
    titles.FreeImageCache();
    EXPECT_EQ(Drawn().first, RGB(0, 255, 0));
}

TEST_F(PrintExpTitlesImagesTest, AMissingOrUnreadableImageDrawsNothing)
{
    std::ofstream(scratch.Path() / "broken.png") << "not an image";
    titles.m_headerImageFile = WindowsPathFromNative((scratch.Path() / "broken.png").native()).c_str();
    titles.m_footerImageFile = WindowsPathFromNative((scratch.Path() / "missing.png").native()).c_str();
    // White is the colour Drawn fills in first, so both pixels show that nothing was painted over
    // it.
    EXPECT_EQ(Drawn(), std::make_pair(RGB(255, 255, 255), RGB(255, 255, 255)));
}

}  // namespace
