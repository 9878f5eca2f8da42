/*
 * Prints pages 2 to 3 of a five-page document to the PDF and the XPS file printers and examines
 * the files with outside tools. SetUp draws the pages and ends the document before a test hands it
 * to PrintOn, which answers with an error code. A second test leaves the output path empty and
 * expects a refusal from both printers.
 */
#include "platform/print/Printing.h"

#include "platform/gdi/TextOutput.h"
#include "platform/print/PrinterList.h"
#include "platform/print/PrintDocument.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/NativeText.h"
#include "tests/platform/print/OutsideTools.h"
#include "tests/support/CommandOutput.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/gdi/TestFonts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <string_view>

namespace {

class PrintingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int page = 1; page <= 5; ++page) {
            const HDC dc = m_document.NewPage(PaperSize{});
            const SelectedFont font(dc, L"Arial", -40);
            TextOutW(dc, 100, 100, L"Week", 4);
        }
        m_document.End();
    }

    ScratchFolder m_folder;
    PrintDocument m_document{150, 150};
};

// The file printers write what their names say: read back as PDF, XPS through xpstopdf first.
TEST_F(PrintingTest, AFilePrinterWritesTheRangeToTheOutputFile)
{
    SKIP_WITHOUT("pdfinfo", "poppler-utils");
    SKIP_WITHOUT("xpstopdf", "libgxps-utils");
    struct FilePrinterCase {
        const wchar_t* printer;
        const char* file;
        const char* magic;
        bool xps;
    };
    for (const FilePrinterCase& c : {FilePrinterCase{kPdfFilePrinter, "out.pdf", "%PDF-", false},
             FilePrinterCase{kXpsFilePrinter, "out.xps", "PK", true}}) {
        SCOPED_TRACE(c.file);
        const std::filesystem::path file = m_folder.Path() / c.file;
        // Two pages of the five are asked for, so a printer that ignored the range would show up
        // below as a count of 5.
        ASSERT_EQ(PrintOn(c.printer, m_document, PageRange{2, 3}, file, L"Week"), ERROR_SUCCESS);
        // The buffer is as long as the expected magic and starts as zero bytes, so a file shorter
        // than the magic fails the comparison.
        std::string start(std::string_view(c.magic).size(), '\0');
        std::ifstream(file, std::ios::binary).read(start.data(), static_cast<std::streamsize>(start.size()));
        EXPECT_EQ(start, c.magic);
        std::filesystem::path pdf = file;
        if (c.xps) {
            pdf = m_folder.Path() / "from-xps.pdf";
            ASSERT_EQ(RunCommand({"xpstopdf", file.string(), pdf.string()}).exitCode, 0);
        }
        const std::string info = RunCommand({"pdfinfo", pdf.string()}).output;
        // The newline in the pattern ends the number, so a count of 20 would not pass as 2.
        EXPECT_TRUE(std::regex_search(info, std::regex(R"(Pages: +2\n)"))) << info;
    }
}

TEST_F(PrintingTest, AFilePrinterWithoutAnOutputFileFails)
{
    for (const wchar_t* printer : {kPdfFilePrinter, kXpsFilePrinter}) {
        SCOPED_TRACE(WideToUtf8(printer));
        EXPECT_EQ(PrintOn(printer, m_document, std::nullopt, {}, L"Week"), ERROR_INVALID_PARAMETER);
    }
}

}  // namespace
