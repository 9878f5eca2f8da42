/*
 * Records pages through GDI calls into a PrintDocument, writes them with WritePdf and has outside
 * programs read the file back: pdfinfo for page sizes, pdftotext and pdffonts for texts, pdftoppm
 * for pixels, pdfimages and qpdf for the file's make-up. DrawTablePage is the shared page content;
 * it runs DrawDecorations and then DrawTexts, and the pixel test repeats the same calls on a
 * raster context for comparison. Each test ends its document before writing or playing it. The
 * CairoPagePlayer tests leave the file out and hand single records, some with false counts,
 * straight to the player.
 */
#include "platform/print/PdfWriter.h"

#include "platform/gdi/AlphaBlend.h"
#include "platform/gdi/Blits.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/Clipping.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/GradientFill.h"
#include "platform/gdi/gdiplus/GdiplusBrush.h"
#include "platform/gdi/gdiplus/GdiplusGraphics.h"
#include "platform/gdi/gdiplus/GdiplusText.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/gdi/Metafile.h"
#include "platform/gdi/MetafileRecords.h"
#include "platform/gdi/Paths.h"
#include "platform/gdi/Pen.h"
#include "platform/gdi/TextOutput.h"
#include "platform/gdi/Mapping.h"
#include "platform/print/CairoPagePlayer.h"
#include "platform/print/PrintDocument.h"
#include "platform/win/ErrorCodes.h"
#include "tests/platform/print/OutsideTools.h"
#include "tests/support/CommandOutput.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/gdi/PixelMaps.h"
#include "tests/support/gdi/SmoothedShapes.h"
#include "tests/support/gdi/TestFonts.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>
#include <vector>

namespace {

// In tenths of a millimetre: 2100 is 210 mm, and 210 / 25.4 * 72 gives the 595.28 points expected
// of the PDF page.
constexpr PaperSize kA4Portrait{2100, 2970};
constexpr PaperSize kA4Landscape{2970, 2100};
constexpr PaperSize kCustom{2100, 1480};

// Each text stands 200 units below the one before: two texts from y 1300 land at 1300 and 1500.
void DrawTexts(HDC dc, std::initializer_list<const wchar_t*> texts, int y)
{
    const SelectedFont font(dc, L"Arial", -100);
    for (const wchar_t* text : texts) {
        TextOutW(dc, 300, y, text, static_cast<int>(std::wcslen(text)));
        y += 200;
    }
}

// What the title decorations draw: a polygon and a path in GDI, shapes that GDI+ smooths, one a Bezier
// path in a gradient, and GDI's gradients over a band and a triangle.
void DrawDecorations(HDC dc)
{
    const std::array<POINT, 3> wedge{{{1900, 500}, {2300, 500}, {1900, 900}}};
    Polygon(dc, wedge.data(), static_cast<int>(wedge.size()));
    const HBRUSH fill = CreateSolidBrush(RGB(250, 200, 0));
    const HGDIOBJ oldBrush = SelectObject(dc, fill);
    // Between BeginPath and EndPath the calls draw nothing but collect the outline.
    // StrokeAndFillPath then uses the pen and brush selected at that moment, so the old brush is
    // put back after it.
    BeginPath(dc);
    MoveToEx(dc, 200, 40, nullptr);
    LineTo(dc, 1800, 40);
    LineTo(dc, 1000, 160);
    CloseFigure(dc);
    EndPath(dc);
    StrokeAndFillPath(dc);
    SelectObject(dc, oldBrush);
    DeleteObject(fill);
    const std::array<POINT, 4> arch{{{1900, 1400}, {2000, 1300}, {2200, 1500}, {2300, 1400}}};
    PolyBezier(dc, arch.data(), static_cast<DWORD>(arch.size()));
    // The clip set below would cut off what is drawn later, so the state is saved here and
    // restored once the diamond is filled.
    const int level = SaveDC(dc);
    const std::array<POINT, 4> diamond{{{2100, 1440}, {2300, 1540}, {2100, 1640}, {1900, 1540}}};
    BeginPath(dc);
    Polygon(dc, diamond.data(), static_cast<int>(diamond.size()));
    EndPath(dc);
    SelectClipPath(dc, RGN_AND);
    const HBRUSH clipped = CreateSolidBrush(RGB(120, 0, 160));
    // Far larger than the diamond: the clip path alone gives the fill its shape.
    const RECT all{0, 0, 4000, 4000};
    FillRect(dc, &all, clipped);
    DeleteObject(clipped);
    RestoreDC(dc, level);
    DrawSmoothedShapes(dc, RECT{1900, 950, 2300, 1250}, {{{200, 1500}, {700, 1250}, {1300, 1650}, {1800, 1400}}});
    // One vertex list for both gradients. The band takes the first two as opposite corners, (200,
    // 1700) and (1000, 1800); the triangle takes all three. Channels have 16 bits, so 0xFF00 is
    // full strength.
    const std::array<TRIVERTEX, 3> band{{{200, 1700, 0x2000, 0x4000, 0xC000, 0}, {1000, 1800, 0xFF00, 0xFF00, 0xFF00, 0},
        {600, 1900, 0xC000, 0x2000, 0x2000, 0}}};
    const GRADIENT_RECT across{0, 1};
    GradientFill(dc, band.data(), 2, &across, 1, GRADIENT_FILL_RECT_H);
    const GRADIENT_TRIANGLE shaded{0, 1, 2};
    GradientFill(dc, band.data(), 3, &shaded, 1, GRADIENT_FILL_TRIANGLE);
}

// A page of what a timetable prints: fills, an outlined box, lines, a bitmap and the bitmap blended,
// decorations and texts.
void DrawTablePage(HDC dc, std::initializer_list<const wchar_t*> texts)
{
    const HBRUSH fill = CreateSolidBrush(RGB(200, 220, 255));
    const RECT cell{200, 200, 1800, 600};
    FillRect(dc, &cell, fill);
    // FillRect takes the brush as an argument and it is not selected into the context, so it can
    // go at once; the pen below has to be deselected first.
    DeleteObject(fill);
    const HPEN pen = CreatePen(PS_SOLID, 6, RGB(0, 0, 128));
    const HGDIOBJ oldPen = SelectObject(dc, pen);
    Rectangle(dc, 200, 700, 1800, 1100);
    MoveToEx(dc, 200, 1200, nullptr);
    LineTo(dc, 1800, 1200);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
    const std::array<std::uint32_t, 4> pixels{0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    BITMAPINFO info{};
    info.bmiHeader.biWidth = 2;
    // Negative for rows from the top down: red and green above, blue and white below, each
    // stretched to 100 by 100.
    info.bmiHeader.biHeight = -2;
    info.bmiHeader.biBitCount = 32;
    StretchDIBits(dc, 1900, 200, 200, 200, 0, 0, 2, 2, pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY);
    // The same pixels blended at half strength over the fills.
    const HDC source = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    std::memcpy(bits, pixels.data(), sizeof pixels);
    const HGDIOBJ previous = SelectObject(source, bitmap);
    // Format 0 leaves the pixels' own alpha out, and 128 of 255 mixes about half of each. The
    // target lies within the filled cell, so the fill shows through.
    AlphaBlend(dc, 1000, 300, 400, 200, source, 0, 0, 2, 2, BLENDFUNCTION{AC_SRC_OVER, 0, 128, 0});
    SelectObject(source, previous);
    DeleteObject(bitmap);
    DeleteDC(source);
    DrawDecorations(dc);
    // Without this the texts would paint background boxes over the decorations.
    SetBkMode(dc, TRANSPARENT);
    DrawTexts(dc, texts, 1300);
}

class PdfWriterTest : public ::testing::Test {
protected:
    void SetUp() override { SKIP_WITHOUT("pdfinfo", "poppler-utils"); }

    // Pages drawn at 600 dpi, each with its number as a text.
    void AddPages(int count, const PaperSize& paper = kA4Portrait)
    {
        for (int page = 1; page <= count; ++page) {
            // The temporary string lives until the end of this full expression, thus as long as
            // DrawTablePage reads its pointer.
            DrawTablePage(m_document.NewPage(paper), {(L"Page number " + std::to_wstring(page)).c_str()});
        }
        m_document.End();
    }

    std::filesystem::path File() const { return m_folder.Path() / "out.pdf"; }

    ScratchFolder m_folder;
    PrintDocument m_document{600, 600};
};

TEST_F(PdfWriterTest, PagesKeepTheirPapersAndTheirTextsAsText)
{
    DrawTablePage(m_document.NewPage(kA4Portrait), {L"Monday 08:00", L"Room 12 \U0001D400"});
    DrawTablePage(m_document.NewPage(kA4Landscape), {L"Mathematics"});
    const HDC rightToLeft = m_document.NewPage(kCustom);
    // Layout and alignment are set before anything is drawn, since they act on the calls that
    // follow.
    SetLayout(rightToLeft, LAYOUT_RTL);
    SetTextAlign(rightToLeft, TA_RTLREADING);
    DrawTablePage(rightToLeft, {L"\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD"});
    m_document.End();

    ASSERT_EQ(WritePdf(m_document, File()), ERROR_SUCCESS);

    const std::vector<PdfPage> pages = PdfPages(File());
    ASSERT_EQ(pages.size(), 3u);
    // The papers in points: 1480 tenths of a millimetre are 148 / 25.4 * 72 = 419.53.
    const std::array<PdfPage, 3> expected{PdfPage{595.28, 841.89}, PdfPage{841.89, 595.28}, PdfPage{595.28, 419.53}};
    for (std::size_t index = 0; index < pages.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_NEAR(pages[index].width, expected[index].width, 0.5);
        EXPECT_NEAR(pages[index].height, expected[index].height, 0.5);
    }
    const std::string text = RunCommand({"pdftotext", File().string(), "-"}).output;
    for (const char* shown : {"Monday 08:00", "Room 12 \U0001D400", "Mathematics", "\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << " in " << text;
    const std::string fonts = RunCommand({"pdffonts", File().string()}).output;
    // Looks for a font row with a six-letter subset tag and yes for both embedded and subset, so
    // the file carries its glyphs and does not depend on the reader's fonts.
    EXPECT_TRUE(std::regex_search(fonts, std::regex(R"([A-Z]{6}\+\S+ +\S+ +\S+ +yes +yes)"))) << fonts;
}

// The PDF shows what the layer's own rasteriser draws of the same calls, but for the edges of shapes,
// which the one smooths and the other does not. Text is left out: its glyphs land a pixel or two apart
// at 600 dpi, and pdftotext reads it back above.
// A right-to-left page mirrors all but its texts and what GDI+ draws, in both.
TEST_F(PdfWriterTest, ThePixelsMatchTheRasterDrawing)
{
    SKIP_WITHOUT("pdftoppm", "poppler-utils");
    const PaperSize paper{1000, 700};
    const std::initializer_list<const wchar_t*> texts;
    for (const DWORD layout : {DWORD{0}, LAYOUT_RTL}) {
        SCOPED_TRACE(layout);
        PrintDocument document(600, 600);
        const HDC page = document.NewPage(paper);
        SetLayout(page, layout);
        DrawTablePage(page, texts);
        document.End();
        // Both rounds write to the same path, so the second also needs WritePdf to replace an
        // existing file.
        ASSERT_EQ(WritePdf(document, File()), ERROR_SUCCESS);
        const SIZE pixels = document.PixelsOf(paper);
        const HDC raster = CreatePrinterResolutionDC(600, 600, pixels.cx, pixels.cy);
        SetLayout(raster, layout);
        DrawTablePage(raster, texts);
        SetLayout(raster, 0);
        const PixelImage expected = DeviceContext::Of(raster)->Read(RECT{0, 0, pixels.cx, pixels.cy}).image;
        DeleteDC(raster);

        // No extension: pdftoppm adds .png itself, and with -singlefile no page number.
        const std::filesystem::path png = m_folder.Path() / "page";
        ASSERT_EQ(
            RunCommand({"pdftoppm", "-r", "600", "-png", "-singlefile", File().string(), png.string()}).exitCode, 0);
        const auto played = ReadPngFile(png.string() + ".png");
        ASSERT_TRUE(played);
        // A page of a fraction of a pixel more comes out a pixel wider. pdftoppm smooths the edges of
        // the pictures GDI+ left and of a mirrored bitmap by a fraction of a pixel of its own.
        const PixelDifference difference =
            ComparePixelMaps(Premultiplied(*played).Copy(RECT{0, 0, pixels.cx, pixels.cy}), expected, 64);
        // The paper is about 2362 by 1654 pixels, so one in 500 allows some 7800 of 3.9 million to
        // differ.
        EXPECT_LT(difference.pixels, pixels.cx * pixels.cy / 500) << difference.largest;
    }
}

// What GDI+ draws stays vectors and text: no picture stands in for the shapes, and the string is read
// back as text.
TEST_F(PdfWriterTest, GraphicsShapesStayShapesAndItsStringsText)
{
    SKIP_WITHOUT("pdfimages", "poppler-utils");
    SKIP_WITHOUT("qpdf", "qpdf");
    const HDC page = m_document.NewPage(kA4Portrait);
    DrawSmoothedShapes(page, RECT{200, 200, 1400, 900}, {{{200, 1500}, {700, 1250}, {1300, 1650}, {1800, 1400}}});
    {
        // In a block of its own, so that the graphics object is gone before the document is ended.
        Gdiplus::Graphics graphics(page);
        const Gdiplus::Font font(L"Arial", 60);
        const Gdiplus::SolidBrush ink(Gdiplus::Color(255, 0, 0, 128));
        ASSERT_EQ(graphics.DrawString(L"Thursday lessons", -1, &font, Gdiplus::PointF(200, 1800), &ink), Gdiplus::Ok);
    }
    m_document.End();
    ASSERT_EQ(WritePdf(m_document, File()), ERROR_SUCCESS);

    const std::string text = RunCommand({"pdftotext", File().string(), "-"}).output;
    EXPECT_NE(text.find("Thursday lessons"), std::string::npos) << text;
    const CommandOutput images = RunCommand({"pdfimages", "-list", File().string()});
    // Checked first, as the line count below means nothing when the tool has failed.
    ASSERT_EQ(images.exitCode, 0);
    // The listing's two heading lines and no image.
    EXPECT_EQ(std::count(images.output.begin(), images.output.end(), '\n'), 2) << images.output;
    const CommandOutput check = RunCommand({"qpdf", "--check", File().string()});
    EXPECT_EQ(check.exitCode, 0) << check.output;
}

TEST_F(PdfWriterTest, QpdfFindsTheFileSound)
{
    SKIP_WITHOUT("qpdf", "qpdf");
    AddPages(2);
    ASSERT_EQ(WritePdf(m_document, File()), ERROR_SUCCESS);
    // qpdf exits with 0 only when it finds neither errors nor warnings.
    const CommandOutput check = RunCommand({"qpdf", "--check", File().string()});
    EXPECT_EQ(check.exitCode, 0) << check.output;
}

TEST_F(PdfWriterTest, ARangeWritesOnlyItsPages)
{
    AddPages(5);
    ASSERT_EQ(WritePdf(m_document, File(), PageRange{2, 3}), ERROR_SUCCESS);
    // The count also rules out page 5, which the text searches below do not look for.
    EXPECT_EQ(PdfPages(File()).size(), 2u);
    const std::string text = RunCommand({"pdftotext", File().string(), "-"}).output;
    EXPECT_EQ(text.find("Page number 1"), std::string::npos);
    EXPECT_NE(text.find("Page number 2"), std::string::npos);
    EXPECT_NE(text.find("Page number 3"), std::string::npos);
    EXPECT_EQ(text.find("Page number 4"), std::string::npos);
}

TEST_F(PdfWriterTest, AFailureGivesACodeAndLeavesNoFile)
{
    struct FailureCase {
        const char* name;
        int pages;
        std::optional<PageRange> range;
        bool intoAFile;  // the folder named is a plain file, which even root cannot write into
        DWORD code;
    };
    // The range is held against the pages there are: 2 to 3 of a document of two fails whole
    // rather than writing page 2 alone.
    for (const FailureCase& c : {FailureCase{"no pages", 0, std::nullopt, false, ERROR_INVALID_DATA},
             FailureCase{"range past the end", 2, PageRange{2, 3}, false, ERROR_INVALID_PARAMETER},
             FailureCase{"range backwards", 2, PageRange{2, 1}, false, ERROR_INVALID_PARAMETER},
             FailureCase{"folder not writable", 1, std::nullopt, true, ERROR_PATH_NOT_FOUND}}) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so that the listing at the end holds just what this case
        // left behind.
        const ScratchFolder folder;
        PrintDocument document(300, 300);
        for (int page = 0; page < c.pages; ++page)
            DrawTexts(document.NewPage(kA4Portrait), {L"text"}, 300);
        document.End();
        std::filesystem::path file = folder.Path() / "out.pdf";
        if (c.intoAFile) {
            // Opened and closed to create an empty file; out.pdf is then asked for below it as if
            // it were a folder.
            std::fclose(std::fopen((folder.Path() / "plain").c_str(), "w"));
            file = folder.Path() / "plain" / "out.pdf";
        }
        EXPECT_EQ(WritePdf(document, file, c.range), c.code);
        std::vector<std::filesystem::path> left;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            left.push_back(entry.path().filename());
        EXPECT_EQ(left, c.intoAFile ? std::vector<std::filesystem::path>{"plain"} : std::vector<std::filesystem::path>{});
    }
}

// Records that claim more than they hold are skipped, not read past their end.
TEST(CairoPagePlayer, RecordsNotWholeAreSkipped)
{
    PrintDocument document(96, 96);
    DrawTexts(document.NewPage(kCustom), {L"Whole"}, 10);
    document.End();
    // A reference into the document, which therefore has to stay alive while the player runs.
    const Metafile& page = *document.Pages().front().records;
    cairo_surface_t* const surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 100, 100);
    cairo_t* const cairo = cairo_create(surface);
    CairoPagePlayer player(cairo, page);
    for (const ENHMETARECORD* record : page.Records()) {
        if (record->iType != EMR_EXTTEXTOUTW)
            continue;
        // The page's records are const, so the damage is done to a copy; DWORDs keep it aligned
        // for the structure it is read as.
        std::vector<DWORD> copy(record->nSize / sizeof(DWORD));
        std::memcpy(copy.data(), record, record->nSize);
        auto* const text = reinterpret_cast<EMREXTTEXTOUTW*>(copy.data());
        // The undamaged copy plays, so the refusals below come from the changed fields.
        EXPECT_TRUE(player.Play(*reinterpret_cast<const ENHMETARECORD*>(copy.data())));
        text->emrtext.nChars = 1000;
        EXPECT_FALSE(player.Play(*reinterpret_cast<const ENHMETARECORD*>(copy.data())));
        // One character would fit again, but its offset points at the record's very end, so it
        // would be read from beyond.
        text->emrtext.nChars = 1;
        text->emrtext.offString = text->emr.nSize;
        EXPECT_FALSE(player.Play(*reinterpret_cast<const ENHMETARECORD*>(copy.data())));
        // Now the record claims 8 bytes, just its kind and size, which is too short for the text
        // fields.
        text->emr.nSize = sizeof(EMR);
        EXPECT_FALSE(player.Play(*reinterpret_cast<const ENHMETARECORD*>(copy.data())));
    }
    cairo_destroy(cairo);
    cairo_surface_destroy(surface);
}

// Points, pixels and meshes counted past the record's end are not read, nor vertices the record
// lacks: the record is skipped whole.
TEST(CairoPagePlayer, CountsPastTheRecordAreSkipped)
{
    PrintDocument document(96, 96);
    document.NewPage(kCustom);
    document.End();
    cairo_surface_t* const surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 100, 100);
    cairo_t* const cairo = cairo_create(surface);
    CairoPagePlayer player(cairo, *document.Pages().front().records);
    struct CountCase {
        const char* name;
        DWORD type;
        std::vector<DWORD> fields;  // after the kind and size
        bool whole;
    };
    // The huge counts make a 32-bit product wrap round to nothing: 0x40000000 points of 8 bytes
    // are 2^33, 0x10000 by 0x10000 pixels are 2^32, and 0x40000000 triangles of 12 bytes are 3 *
    // 2^32, all 0 in the low 32 bits. A length check made on such a product would let them
    // through. In the gradient rows, two vertices of four DWORDs follow the mode and a pair of
    // vertex numbers ends the record; number 2 is one past the last vertex.
    for (const CountCase& c : {CountCase{"two points", EMR_POLYGON, {2, 1, 1, 5, 5}, true},
             CountCase{"a point too few", EMR_POLYLINE, {1, 1, 1}, false},
             CountCase{"points past the end", EMR_POLYGON, {0x40000000, 1, 1, 5, 5}, false},
             CountCase{"one pixel", EMR_ALPHABLEND, {1, 1, 1, 1, 0xFF0000FF}, true},
             CountCase{"pixels past the end", EMR_ALPHABLEND, {1, 1, 0x10000, 0x10000, 0xFF0000FF}, false},
             CountCase{"no pixels", EMR_ALPHABLEND, {1, 1, 0, 1}, false},
             CountCase{"a script past the end", EMR_VECTORDRAWING, {1, 1, 10, 10, 0x100, 0}, false},
             CountCase{"a drawing of no area", EMR_VECTORDRAWING, {1, 1, 0, 10, 4, 0}, false},
             CountCase{"a gradient over a rectangle", EMR_GRADIENTFILL,
                 {0, 0, 0, 0, 2, 1, GRADIENT_FILL_RECT_H, 1, 1, 0xFF00, 0, 9, 9, 0xFF000000, 0, 0, 1}, true},
             CountCase{"a mesh of a vertex the record lacks", EMR_GRADIENTFILL,
                 {0, 0, 0, 0, 2, 1, GRADIENT_FILL_RECT_V, 1, 1, 0xFF00, 0, 9, 9, 0xFF000000, 0, 0, 2}, false},
             CountCase{"meshes past the end", EMR_GRADIENTFILL,
                 {0, 0, 0, 0, 2, 0x40000000, GRADIENT_FILL_TRIANGLE, 1, 1, 0xFF00, 0, 9, 9, 0xFF000000, 0, 0, 1}, false},
             CountCase{"a mode of none", EMR_GRADIENTFILL,
                 {0, 0, 0, 0, 2, 1, 3, 1, 1, 0xFF00, 0, 9, 9, 0xFF000000, 0, 0, 1}, false}}) {
        SCOPED_TRACE(c.name);
        // The size is true to the fields given, so a refusal comes from the counts and values
        // inside them and not from the size itself; the 2 stands for the kind and size DWORDs.
        std::vector<DWORD> record{c.type, static_cast<DWORD>((c.fields.size() + 2) * sizeof(DWORD))};
        record.insert(record.end(), c.fields.begin(), c.fields.end());
        EXPECT_EQ(player.Play(*reinterpret_cast<const ENHMETARECORD*>(record.data())), c.whole);
    }
    cairo_destroy(cairo);
    cairo_surface_destroy(surface);
}

}  // namespace
