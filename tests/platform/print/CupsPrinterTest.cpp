/*
 * Prints through a CUPS server that is started afresh for each test, with the queues Office, its
 * default, and Annex. The tests compare the printer list with what lpstat says, check the page
 * defaults of several printers, and follow PrintOnCups: an accepted job is read back out of the
 * spool with pdftotext, and a refused one is judged by its code and its line on stderr. The server
 * has to run before the queues are added, and a missing tool skips the test.
 */
#include "platform/print/CupsJob.h"
#include "platform/print/PrinterList.h"
#include "platform/print/PrintDocument.h"
#include "platform/gdi/TextOutput.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/NativeText.h"
#include "tests/platform/print/OutsideTools.h"
#include "tests/platform/print/PrivateCups.h"
#include "tests/support/CommandOutput.h"
#include "tests/support/gdi/TestFonts.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

class CupsPrinterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SKIP_WITHOUT("cupsd", "cups-daemon");
        SKIP_WITHOUT("lpadmin", "cups-client");
        SKIP_WITHOUT("pdftotext", "poppler-utils");
        m_cups = std::make_unique<PrivateCups>();
        // A fatal failure here keeps the test body from running without a server.
        ASSERT_TRUE(m_cups->Running()) << m_cups->Failure();
        ASSERT_TRUE(m_cups->AddQueue("Office"));
        ASSERT_TRUE(m_cups->AddQueue("Annex"));
        ASSERT_EQ(RunCommand({"lpadmin", "-d", "Office"}).exitCode, 0);
    }

    // Pages of a timetable, each naming its number.
    void DrawPages(int count)
    {
        for (int page = 1; page <= count; ++page) {
            const HDC dc = m_document.NewPage(PaperSize{});
            const SelectedFont font(dc, L"Arial", -100);
            const std::wstring text = L"Timetable page " + std::to_wstring(page);
            TextOutW(dc, 300, 300, text.c_str(), static_cast<int>(text.size()));
        }
        m_document.End();
    }

    std::unique_ptr<PrivateCups> m_cups;
    PrintDocument m_document{300, 300};
};

TEST_F(CupsPrinterTest, TheListIsTheSystemsQueuesDefaultFirstThenTheFilePrinters)
{
    std::vector<std::wstring> expected{L"Office"};
    std::stringstream queues(RunCommand({"lpstat", "-e"}).output);
    for (std::string queue; std::getline(queues, queue);) {
        // Office already stands in front as the default, so the others follow in lpstat's order.
        if (queue != "Office")
            expected.push_back(Utf8ToWide(queue));
    }
    // Makes sure that lpstat did name a second queue, so the comparison is not made against a list
    // without it.
    ASSERT_EQ(expected.size(), 2u);
    expected.emplace_back(kPdfFilePrinter);
    expected.emplace_back(kXpsFilePrinter);
    const PrinterList list = ListPrinters();
    EXPECT_EQ(list.names, expected);
    EXPECT_EQ(list.systemDefault, L"Office");
}

// A raw queue names neither a media nor a resolution of its own.
TEST_F(CupsPrinterTest, APrinterThatNamesNoResolutionPrintsAt600Dpi)
{
    // A real queue, a name that no queue has and a file printer must all end at the same
    // resolution.
    for (const std::wstring printer : {L"Office", L"Nowhere", kPdfFilePrinter}) {
        SCOPED_TRACE(WideToUtf8(printer));
        const PrinterPage page = DefaultPageOf(printer);
        EXPECT_EQ(page.dotsPerInch, 600);
        EXPECT_GT(page.paper.width, 0);
        EXPECT_GT(page.paper.height, page.paper.width);
    }
}

TEST_F(CupsPrinterTest, AnAcceptedJobHoldsThePagesAsPdf)
{
    DrawPages(3);
    // The range counts from 1 and includes both ends: of three pages, 2 and 3 go out.
    ASSERT_EQ(PrintOnCups(L"Office", m_document, PageRange{2, 3}, L"Week 12"), ERROR_SUCCESS);
    const auto documents = m_cups->SpooledDocuments();
    ASSERT_EQ(documents.size(), 1u);
    const std::string text = RunCommand({"pdftotext", documents.front().string(), "-"}).output;
    EXPECT_EQ(text.find("Timetable page 1"), std::string::npos) << text;
    EXPECT_NE(text.find("Timetable page 2"), std::string::npos) << text;
    EXPECT_NE(text.find("Timetable page 3"), std::string::npos) << text;
}

TEST_F(CupsPrinterTest, AJobNotAcceptedGivesACodeAndALine)
{
    // Annex stays a known queue but takes no jobs, so it fails at creating the job, where Nowhere
    // already fails at the lookup.
    ASSERT_EQ(RunCommand({"cupsreject", "Annex"}).exitCode, 0);
    DrawPages(1);
    struct RefusalCase {
        const wchar_t* printer;
        DWORD code;
        const char* step;
    };
    for (const RefusalCase& c : {RefusalCase{L"Annex", ERROR_PRINT_CANCELLED, "cupsCreateDestJob"},
             RefusalCase{L"Nowhere", ERROR_INVALID_PRINTER_NAME, "cupsGetDest"}}) {
        SCOPED_TRACE(WideToUtf8(c.printer));
        // Captured anew for each case, so that a line from one cannot satisfy the other.
        testing::internal::CaptureStderr();
        EXPECT_EQ(PrintOnCups(c.printer, m_document, std::nullopt, L"Week 12"), c.code);
        const std::string logged = testing::internal::GetCapturedStderr();
        EXPECT_NE(logged.find(c.step), std::string::npos) << logged;
    }
    EXPECT_TRUE(m_cups->SpooledDocuments().empty());
}

}  // namespace
