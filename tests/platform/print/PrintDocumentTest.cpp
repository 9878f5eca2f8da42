/*
 * Makes pages on a PrintDocument, asks the HDC of each for its resolution and its size in pixels,
 * and reads the finished pages back once End() has closed the document. Papers without an area are
 * tried as well.
 */
#include "platform/print/PrintDocument.h"

#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/Metafile.h"
#include "platform/win/ErrorCodes.h"

#include <gtest/gtest.h>

namespace {

// What is drawn on a page is measured as the printer measures it.
TEST(PrintDocument, APagesContextAnswersAsThePrintersPage)
{
    struct PageCase {
        int dotsPerInch;
        PaperSize paper;
        SIZE pixels;
    };
    PrintDocument document(600, 600);
    // Paper is given in tenths of a millimetre: 2100 at 600 dots per inch is 2100 / 254 * 600 =
    // 4960.6, rounded to 4961 pixels.
    for (const PageCase& c : {PageCase{600, PaperSize{2100, 2970}, SIZE{4961, 7016}},
             PageCase{600, PaperSize{2970, 2100}, SIZE{7016, 4961}}, PageCase{600, PaperSize{2100, 1480}, SIZE{4961, 3496}}}) {
        SCOPED_TRACE(c.paper.width);
        const HDC dc = document.NewPage(c.paper);
        ASSERT_NE(dc, nullptr);
        EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASPRINTER);
        EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), c.dotsPerInch);
        EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), c.dotsPerInch);
        EXPECT_EQ(GetDeviceCaps(dc, HORZRES), c.pixels.cx);
        EXPECT_EQ(GetDeviceCaps(dc, VERTRES), c.pixels.cy);
        EXPECT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), c.pixels.cx);
        EXPECT_EQ(GetDeviceCaps(dc, PHYSICALHEIGHT), c.pixels.cy);
    }
    document.End();
    ASSERT_EQ(document.Pages().size(), 3u);
    EXPECT_EQ(document.Pages()[1].paper.width, 2970);
    // The metafile's frame counts hundredths of a millimetre, so a width of 2970 tenths is 29700
    // here.
    EXPECT_EQ(document.Pages()[1].records->Header().rclFrame.right, 29700);
}

TEST(PrintDocument, APaperOfNoAreaMakesNoPage)
{
    PrintDocument document(300, 300);
    for (const PaperSize& paper : {PaperSize{0, 2970}, PaperSize{2100, -1}}) {
        // A zero width and a negative height are both refused, and neither may leave an empty page
        // in the document.
        EXPECT_EQ(document.NewPage(paper), nullptr);
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    }
    document.End();
    EXPECT_TRUE(document.Pages().empty());
}

}  // namespace
