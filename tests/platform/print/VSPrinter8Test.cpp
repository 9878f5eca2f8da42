/*
 * Takes the printer control through its whole run: settings first, then StartDoc, a NewPage
 * between pages, EndDoc, and at last PrintDoc, the PDF control or the preview window. The fixture
 * sets the control to the PDF file printer, and DrawPages makes a finished document whose pages
 * can be told apart by their text. Files are checked with outside tools, and FilesLeft shows that
 * a refused call left nothing behind. Setters and document calls report errors by raising an
 * exception, while PrintDoc and the PDF control return a code.
 */
#include "platform/print/VSPrinter8.h"

#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/TextOutput.h"
#include "platform/mfc/runtime/OleDispatchException.h"
#include "platform/print/PrinterList.h"
#include "platform/mfc/WindowClasses.h"
#include "platform/print/VSPdf.h"
#include "platform/ui/display/SystemMetrics.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/painting/WindowRendering.h"
#include "platform/ui/scrolling/ScrollBars.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/win/ErrorCodes.h"
#include "tests/platform/print/OutsideTools.h"
#include "tests/support/CommandOutput.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestData.h"
#include "tests/support/gdi/PixelMaps.h"
#include "tests/support/gdi/TestFonts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// A twip is 1/1440 inch, which makes about 566.93 of them to a centimetre.
constexpr double kTwipsPerCentimetre = 1440 / 2.54;

// Each test gets a fresh folder and control. The control is declared last and so is destroyed
// before the folder.
class VSPrinter8Test : public ::testing::Test {
protected:
    // The run's set-up in the order the page pipeline makes it, on the PDF file printer.
    void SetUp() override
    {
        m_printer.Reset();
        m_printer.SetClearOption(0);
        m_printer.SetDocName(L"Week");
        m_printer.SetDevice(kPdfFilePrinter);
    }

    // Pages drawn, each with its number as a text, and the document ended.
    void DrawPages(int count)
    {
        m_printer.StartDoc();
        for (int page = 1; page <= count; ++page) {
            // StartDoc has already opened the first page, so NewPage is called only from the
            // second on; otherwise the document would begin with a blank page.
            if (page > 1)
                m_printer.NewPage();
            // The font is selected anew on every turn, since it belongs to the HDC the control
            // gives for the current page.
            const SelectedFont font(m_printer.GetHdc(), L"Arial", -100);
            const std::wstring text = L"Page number " + std::to_wstring(page);
            TextOutW(m_printer.GetHdc(), 300, 300, text.c_str(), static_cast<int>(text.size()));
        }
        m_printer.EndDoc();
    }

    std::vector<std::filesystem::path> FilesLeft() const
    {
        std::vector<std::filesystem::path> left;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder.Path()))
            left.push_back(entry.path().filename());
        // A directory is listed in no fixed order; sorting lets the tests compare with a plain
        // list of names.
        std::sort(left.begin(), left.end());
        return left;
    }

    ScratchFolder m_folder;
    CVSPrinter8 m_printer;
};

TEST_F(VSPrinter8Test, ThePaperAndMarginsAreReadBackInTwipsOnThePrintersPixels)
{
    EXPECT_EQ(m_printer.GetDevice(), kPdfFilePrinter);
    // Orientation 1 is landscape and paper 9 is A4, so the page read back below is 29.7 cm wide
    // and 21.0 cm high.
    m_printer.SetOrientation(1);
    m_printer.SetPaperSize(9);
    // Margins are texts with a unit, with or without a blank before it. 1.5cm comes back as 1.5 *
    // 566.93 = 850.39 twips.
    m_printer.SetMarginTop(L"1.5cm");
    m_printer.SetMarginBottom(L"2 cm");
    m_printer.SetMarginLeft(L"0.5cm");
    m_printer.SetMarginRight(L"0.0cm");
    m_printer.SetMarginHeader(L"1.3cm");
    m_printer.SetMarginFooter(L"1.8cm");
    m_printer.StartDoc();

    EXPECT_NEAR(m_printer.GetMarginTop(), 1.5 * kTwipsPerCentimetre, 0.01);
    EXPECT_NEAR(m_printer.GetMarginBottom(), 2 * kTwipsPerCentimetre, 0.01);
    EXPECT_NEAR(m_printer.GetMarginLeft(), 0.5 * kTwipsPerCentimetre, 0.01);
    EXPECT_EQ(m_printer.GetMarginRight(), 0);
    EXPECT_NEAR(m_printer.GetMarginHeader(), 1.3 * kTwipsPerCentimetre, 0.01);
    EXPECT_NEAR(m_printer.GetMarginFooter(), 1.8 * kTwipsPerCentimetre, 0.01);
    EXPECT_NEAR(m_printer.GetPageWidth(), 29.7 * kTwipsPerCentimetre, 0.01);
    EXPECT_NEAR(m_printer.GetPageHeight(), 21.0 * kTwipsPerCentimetre, 0.01);
    // The scale is twips per printer pixel: 1440 / 600 = 2.4. The landscape width of 16837.8 twips
    // divided by it gives 7015.7 pixels.
    EXPECT_DOUBLE_EQ(m_printer.GetScaleX(), 1440.0 / 600);
    EXPECT_DOUBLE_EQ(m_printer.GetScaleY(), 1440.0 / 600);

    const HDC dc = m_printer.GetHdc();
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 600);
    // The page's pixels are rounded, the caller's division truncated.
    EXPECT_NEAR(GetDeviceCaps(dc, HORZRES), m_printer.GetPageWidth() / m_printer.GetScaleX(), 1);
    EXPECT_NEAR(GetDeviceCaps(dc, VERTRES), m_printer.GetPageHeight() / m_printer.GetScaleY(), 1);
}

TEST_F(VSPrinter8Test, ThePagesGoToTheOutputFileOfAFilePrinterAtTheirPaper)
{
    SKIP_WITHOUT("pdfinfo", "poppler-utils");
    struct PaperCase {
        const char* name;
        long orientation;
        long code;
        // In points of 1/72 inch, as PDF measures: 210 mm is 210 / 25.4 * 72 = 595.28.
        PdfPage expected;
    };
    for (const PaperCase& c : {PaperCase{"A4 portrait", 0, 9, {595.28, 841.89}},
             PaperCase{"A4 landscape", 1, 9, {841.89, 595.28}},
             PaperCase{"custom 21.0 x 14.8 cm", 0, CVSPrinter8::kCustomPaper, {595.28, 419.53}}}) {
        SCOPED_TRACE(c.name);
        m_printer.SetOrientation(c.orientation);
        m_printer.SetPaperSize(c.code);
        // Width and height are in millimetres and are set for the A4 cases too, where they must
        // have no effect; only kCustomPaper uses them.
        m_printer.SetPaperWidth(210);
        m_printer.SetPaperHeight(148);
        // The same control draws a new document for each case, so this also checks that a document
        // with another paper can follow a finished one.
        DrawPages(3);
        const std::filesystem::path file = m_folder.Path() / "out.pdf";
        m_printer.SetOutputFile(file);
        ASSERT_EQ(m_printer.PrintDoc(FALSE, PageRange{2, 3}), ERROR_SUCCESS);

        const std::vector<PdfPage> pages = PdfPages(file);
        ASSERT_EQ(pages.size(), 2u);
        EXPECT_NEAR(pages[0].width, c.expected.width, 0.5);
        EXPECT_NEAR(pages[0].height, c.expected.height, 0.5);
        const std::string text = RunCommand({"pdftotext", file.string(), "-"}).output;
        // The page count alone would not show which pages were written. Page 1 absent and page 3
        // present mean that the range counts from 1 and includes its last page.
        EXPECT_EQ(text.find("Page number 1"), std::string::npos) << text;
        EXPECT_NE(text.find("Page number 3"), std::string::npos) << text;
    }
}

TEST_F(VSPrinter8Test, APrinterNotInTheListIsNotTaken)
{
    m_printer.SetDevice(L"No such printer");
    // A refused name raises nothing and leaves the earlier device in place.
    EXPECT_EQ(m_printer.GetDevice(), kPdfFilePrinter);
    const PrinterList printers = ListPrinters();
    ASSERT_EQ(m_printer.GetNDevices(), static_cast<long>(printers.names.size()));
    for (long index = 0; index < m_printer.GetNDevices(); ++index)
        EXPECT_EQ(m_printer.GetDevices(index), printers.names[static_cast<size_t>(index)]);
    // Valid indexes end one below the count; the count itself gives an empty text, not an error.
    EXPECT_EQ(m_printer.GetDevices(m_printer.GetNDevices()), L"");
}

// Each call that cannot do what it is asked raises the control's error with the reason.
TEST_F(VSPrinter8Test, ACallThatCannotBeMadeRaisesTheControlsError)
{
    struct RaisingCase {
        const char* name;
        std::function<void(CVSPrinter8&)> call;
    };
    const std::vector<RaisingCase> cases{
        {"orientation 2", [](CVSPrinter8& printer) { printer.SetOrientation(2); }},
        {"paper size 3", [](CVSPrinter8& printer) { printer.SetPaperSize(3); }},
        {"no paper width", [](CVSPrinter8& printer) { printer.SetPaperWidth(0); }},
        {"paper height past the limit", [](CVSPrinter8& printer) { printer.SetPaperHeight(10001); }},
        {"margin with a comma", [](CVSPrinter8& printer) { printer.SetMarginTop(L"1,5cm"); }},
        {"margin without a unit", [](CVSPrinter8& printer) { printer.SetMarginLeft(L"1.5"); }},
        {"margin without a number", [](CVSPrinter8& printer) { printer.SetMarginFooter(L"cm"); }},
        {"new page before the document", [](CVSPrinter8& printer) { printer.NewPage(); }},
        {"end before the document", [](CVSPrinter8& printer) { printer.EndDoc(); }},
    };
    for (const RaisingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts every case without a document, which the NewPage and EndDoc cases depend on, and
        // clears what an earlier case may have set.
        m_printer.Reset();
        try {
            c.call(m_printer);
            // Reached only when the call returned normally, as a raised error jumps straight to
            // the handler.
            ADD_FAILURE() << "nothing raised";
        } catch (COleDispatchException* error) {
            EXPECT_NE(error->m_wCode, 0);
            wchar_t text[200];
            EXPECT_TRUE(error->GetErrorMessage(text, 200));
            error->Delete();
        }
    }
}

TEST_F(VSPrinter8Test, APrintThatCannotBeMadeGivesACodeAndLeavesNoFile)
{
    const std::filesystem::path file = m_folder.Path() / "out.pdf";
    m_printer.SetOutputFile(file);
    // The steps below move one control through its states: no document, a page still open, then a
    // finished document of one page. Each expected code depends on the calls made before it.
    EXPECT_EQ(m_printer.PrintDoc(FALSE), ERROR_INVALID_FUNCTION) << "no document";
    m_printer.StartDoc();
    EXPECT_EQ(m_printer.PrintDoc(FALSE), ERROR_INVALID_FUNCTION) << "a page still drawn";
    m_printer.EndDoc();
    EXPECT_EQ(m_printer.PrintDoc(TRUE), ERROR_NOT_SUPPORTED) << "a print dialog";
    // The document has a single page, so a range starting at page 2 lies outside it.
    EXPECT_EQ(m_printer.PrintDoc(FALSE, PageRange{2, 2}), ERROR_INVALID_PARAMETER) << "a page not there";
    // An ordinary file stands where the next output path needs a folder, so nothing can be created
    // below it.
    std::fclose(std::fopen((m_folder.Path() / "plain").c_str(), "w"));
    m_printer.SetOutputFile(m_folder.Path() / "plain" / "out.pdf");
    EXPECT_NE(m_printer.PrintDoc(FALSE), ERROR_SUCCESS) << "a folder that is a file";
    // Only the file made by the test itself remains: no out.pdf, and no partial or temporary file
    // from the failed prints.
    EXPECT_EQ(FilesLeft(), std::vector<std::filesystem::path>{"plain"});
}

TEST_F(VSPrinter8Test, ThePdfControlWritesTheDocumentOrItsRange)
{
    SKIP_WITHOUT("pdfinfo", "poppler-utils");
    const CVSPdf pdf;
    // Nothing has been drawn yet, so there is no document to convert. The list at the end proves
    // that none.pdf was not created.
    EXPECT_EQ(pdf.ConvertDocument(m_printer.GetDispatch(), m_folder.Path() / "none.pdf"), ERROR_INVALID_DATA);
    DrawPages(5);
    ASSERT_EQ(pdf.ConvertDocument(m_printer.GetDispatch(), m_folder.Path() / "all.pdf"), ERROR_SUCCESS);
    EXPECT_EQ(PdfPages(m_folder.Path() / "all.pdf").size(), 5u);
    ASSERT_EQ(pdf.ConvertDocumentRange(m_printer.GetDispatch(), m_folder.Path() / "range.pdf", 2, 3), ERROR_SUCCESS);
    EXPECT_EQ(PdfPages(m_folder.Path() / "range.pdf").size(), 2u);
    // Page 5 exists but page 6 does not: the range is refused as a whole, not cut down to the page
    // that is there.
    EXPECT_EQ(pdf.ConvertDocumentRange(m_printer.GetDispatch(), m_folder.Path() / "past.pdf", 5, 6),
        ERROR_INVALID_PARAMETER);
    EXPECT_EQ(FilesLeft(), (std::vector<std::filesystem::path>{"all.pdf", "range.pdf"}));
}

// The preview of three A4 pages in a window 300 pixels wide is stepped page by page to the third:
// each page is drawn at 34 dpi, the most that fits the 284 pixels between the gaps, 398 high.
TEST_F(VSPrinter8Test, ThePreviewScrollsPageByPageToTheLastPage)
{
    DrawPages(3);
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), nullptr, WS_POPUP | WS_VISIBLE, 16000, 16000, 320, 260,
        nullptr, nullptr));
    // The scroll bar's width is added to the 300 pixels, so that the pages still have 300 beside
    // it.
    ASSERT_TRUE(m_printer.Create(WS_VISIBLE, CRect(0, 0, 300 + GetSystemMetrics(SM_CXVSCROLL), 260), &host, 1));
    // One step is a page and the gap below it: 297 mm at 34 dpi is 397.6, so 398 pixels, plus 8
    // makes 406. At 35 dpi the width would be 289 pixels, more than the 284 available.
    constexpr int kPageStep = 398 + 8;
    for (int page = 2; page <= 3; ++page) {
        // SendMessage returns after the control has handled the scroll, so the position can be
        // read at once: 406 for page 2, 812 for page 3.
        m_printer.SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
        EXPECT_EQ(m_printer.GetScrollPos(SB_VERT), (page - 1) * kPageStep) << "page " << page;
    }
    m_printer.SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(m_printer.GetScrollPos(SB_VERT), 2 * kPageStep) << "past the last page";

    // Rendered while the third page is in view; the page-up below would change the picture.
    const auto image = RenderWindow(m_printer.GetSafeHwnd());
    ASSERT_TRUE(image);
    EXPECT_TRUE(MatchesGolden(*image, TestDataPath("goldens/print-preview.png"), 24, 40));
    m_printer.SendMessage(WM_VSCROLL, SB_PAGEUP, 0);
    EXPECT_EQ(m_printer.GetScrollPos(SB_VERT), kPageStep);
    // The control goes before the host, which is its parent window.
    m_printer.DestroyWindow();
    host.DestroyWindow();
}

}  // namespace
