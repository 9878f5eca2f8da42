/*
 * Tests how the titles view expands macros and draws page decoration, without the page around it.
 * Macro tests put text into the header's editor, draw it into a print document, write that as a
 * PDF and read the text back with pdftotext, so they see what a reader of the printout would see.
 * The decoration test draws into a bitmap and looks at its pixels instead.
 */
#include "export/pages/PrintExpTitlesView.h"

#include "controls/views/CtrlRichEditView.h"
#include "model/dates/DateTexts.h"
#include "options/export/OptExport.h"
#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/mfc/DC.h"
#include "platform/print/PdfWriter.h"
#include "platform/print/PrintDocument.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/NativeText.h"
#include "tests/platform/print/OutsideTools.h"
#include "tests/support/CommandOutput.h"
#include "tests/support/EnglishVocabulary.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class PrintExpTitlesViewTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Since this stands in SetUp, it applies to every test of the fixture, including those
        // that read no PDF.
        SKIP_WITHOUT("pdftotext", "poppler-utils");
        ASSERT_TRUE(titles.CreateEditors(CWnd::FromHandle(m_window), set));
        // A fixed clock makes the printed date the same on every run. The test that needs the date
        // asks this same clock for it.
        titles.m_clock = [] { return COleDateTime(2026, 12, 30, 9, 5, 0); };
    }
    ~PrintExpTitlesViewTest() override { DestroyWindow(m_window); }

    CString EditorText(int kind) const
    {
        CString text;
        titles.GetEditor(kind)->GetWindowText(text);
        return text;
    }

    // The header drawn on a page of its own, read back from the PDF file.
    std::string Drawn(const wchar_t* text, int page, int pageCount)
    {
        titles.GetEditor(CPrintExpTitlesView::kHeader)->SetWindowText(text);
        PrintDocument document(600, 600);
        const HDC dc = document.NewPage(PaperSize{2100, 2970});
        titles.DrawTitle(CPrintExpTitlesView::kHeader, CDC::FromHandle(dc), CRect(300, 0, 4500, 600), page, pageCount,
                         CSchedBrowsesArrMap(), RGB(255, 255, 255));
        // The document must be ended before it is written out, since the page is still open for
        // drawing until then.
        document.End();
        const std::filesystem::path file = scratch.Path() / "title.pdf";
        EXPECT_EQ(WritePdf(document, file), ERROR_SUCCESS);
        return RunCommand({"pdftotext", file.string(), "-"}).output;
    }

    static std::size_t Count(const std::string& text, const std::string& part)
    {
        std::size_t count = 0;
        // Goes on one character behind the last hit and not behind its end, so overlapping hits
        // would count too. Without the step forward, find would return the same place for ever.
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++count;
        return count;
    }

    CWinApp m_app{L"PrintExpTitlesViewTest"};
    test::EnglishVocabulary m_english{m_app};
    ScratchFolder scratch;
    ScriptedWindow m_host;
    HWND m_window = m_host.Create(nullptr, WS_POPUP, RECT{0, 0, 400, 300});
    COptExport set;
    CPrintExpTitlesView titles;
};

TEST_F(PrintExpTitlesViewTest, ThePageMacroShowsTheCountOnlyWhenThereIsOne)
{
    // A page count of 0 means that the total is unknown. The line break in the expected text
    // proves that no "/0" follows the number.
    EXPECT_NE(Drawn(L"Page [page]", 3, 0).find("Page 3\n"), std::string::npos);
    EXPECT_NE(Drawn(L"Page [page]", 3, 5).find("Page 3/5"), std::string::npos);
    // Drawing must leave the editor with the text as typed. If the macros stayed replaced, the
    // next page would show the number of this one.
    EXPECT_EQ(EditorText(CPrintExpTitlesView::kHeader), L"Page [page]");
}

TEST_F(PrintExpTitlesViewTest, TheDateReplacesTheFixedAndTheLocalizedMacroAndTheThirdStaysAsTyped)
{
    // The expected text comes from the same formatter and clock, so the test does not depend on
    // how a date is written.
    const std::string date = WideToUtf8(LPCTSTR(FormatDate(titles.m_clock(), true, false, false, nullptr)));
    // In English the fixed and the localised macro are the same text. Each of the two replaces one
    // occurrence, which leaves one of the three as typed.
    const std::string text = Drawn(L"[date] [date] [date]", 1, 0);
    EXPECT_EQ(Count(text, date), 2u) << text;
    EXPECT_EQ(Count(text, "[date]"), 1u) << text;
    EXPECT_EQ(EditorText(CPrintExpTitlesView::kHeader), L"[date] [date] [date]");
}

TEST_F(PrintExpTitlesViewTest, TheFileMacroIsTheDocumentsNameAlone)
{
    // Folders and the extension are dropped. A name without either stays as it is, and an empty
    // path gives an empty name.
    for (const auto& [path, name] : {std::pair{L"Schools\\Main.plorx8", L"Main"}, std::pair{L"C:\\A\\Schools\\Main.x", L"Main"},
                                     std::pair{L"Main", L"Main"}, std::pair{L"", L""}})
        EXPECT_EQ(CPrintExpTitlesView::FormatFile(path), name) << WideToUtf8(path);
    titles.m_documentPath = L"Schools\\Main.plorx8";
    EXPECT_NE(Drawn(L"File: [file]", 1, 0).find("File: Main"), std::string::npos);
}

TEST_F(PrintExpTitlesViewTest, StyleZeroDrawsNothingAndEveryStyleStaysInItsBand)
{
    const CRect page(0, 0, 400, 600);
    const CRect body(40, 100, 360, 500);
    // Styles 1 to 5 paint something. Style 0 stands for no decoration, and style 6 paints nothing
    // here because no image file has been set.
    for (int style = 0; style <= 6; ++style) {
        SCOPED_TRACE(style);
        const HDC screen = CreateCompatibleDC(nullptr);
        const HBITMAP bitmap = CreateBitmap(page.Width(), page.Height(), 1, 32, nullptr);
        const HGDIOBJ old = SelectObject(screen, bitmap);
        CDC* dc = CDC::FromHandle(screen);
        dc->FillSolidRect(&page, RGB(255, 255, 255));
        for (const int layer : {1, 0})
            titles.DrawDecoration(layer, dc, body, page, style, true);
        int painted = 0;
        // Every fourth pixel in both directions is enough to find the decoration: 100 x 150
        // samples in place of 240,000 pixels.
        for (int y = 0; y < page.Height(); y += 4)
            for (int x = 0; x < page.Width(); x += 4) {
                if (GetPixel(screen, x, y) == RGB(255, 255, 255))
                    continue;
                ++painted;
                // Only y is tested, so the margins to the left and right of the body must stay
                // white as well, not just the body itself.
                EXPECT_FALSE(y >= body.top && y < body.bottom) << x << "," << y;
            }
        EXPECT_EQ(painted != 0, style >= 1 && style <= 5);
        // The old bitmap is put back first, because the test's own cannot be deleted while it is
        // selected.
        SelectObject(screen, old);
        DeleteObject(bitmap);
        DeleteDC(screen);
    }
}

}  // namespace
