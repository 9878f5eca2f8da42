/*
 * Writes ranges of a five-page document as XPS packages and checks them from outside: converted to
 * PDF for page count and sizes, and opened as a zip archive for part names and content types.
 * SetUp draws pages of alternating orientation, so the sizes in the result tell which pages were
 * taken. The last test gives a path that cannot be written and expects an error code and no file.
 */
#include "platform/print/XpsWriter.h"

#include "platform/gdi/TextOutput.h"
#include "platform/print/PrintDocument.h"
#include "platform/win/ErrorCodes.h"
#include "tests/platform/print/OutsideTools.h"
#include "tests/support/CommandOutput.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/gdi/TestFonts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>

namespace {

// The package's parts with their content types, one "name type" a line, as python's zipfile reads them.
constexpr const char* kListParts = R"py(
import re, sys, zipfile
package = zipfile.ZipFile(sys.argv[1])
types = package.read('[Content_Types].xml').decode()
defaults = dict(re.findall(r'Extension="([^"]+)" ContentType="([^"]+)"', types))
for name in sorted(package.namelist()):
    print(name, defaults.get(name.rsplit('.', 1)[-1], '-'))
)py";

class XpsWriterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SKIP_WITHOUT("xpstopdf", "libgxps-utils");
        SKIP_WITHOUT("pdfinfo", "poppler-utils");
        for (int page = 1; page <= 5; ++page) {
            // Odd pages are portrait and even ones landscape, so the range 2 to 3 must come out
            // landscape first; a range off by one would swap the sizes.
            const HDC dc = m_document.NewPage(page % 2 ? PaperSize{2100, 2970} : PaperSize{2970, 2100});
            const SelectedFont font(dc, L"Arial", -60);
            const std::wstring text = L"Page " + std::to_wstring(page);
            TextOutW(dc, 100, 100, text.c_str(), static_cast<int>(text.size()));
        }
        m_document.End();
    }

    std::filesystem::path File() const { return m_folder.Path() / "out.xps"; }

    ScratchFolder m_folder;
    PrintDocument m_document{300, 300};
};

TEST_F(XpsWriterTest, ARangeGivesAPackageOfItsPages)
{
    ASSERT_EQ(WriteXps(m_document, File(), PageRange{2, 3}), ERROR_SUCCESS);
    const std::filesystem::path pdf = m_folder.Path() / "back.pdf";
    ASSERT_EQ(RunCommand({"xpstopdf", File().string(), pdf.string()}).exitCode, 0);
    // Given a first and a last page, pdfinfo prints a size line for each page instead of one for
    // the whole file.
    const std::string info = RunCommand({"pdfinfo", "-f", "1", "-l", "2", pdf.string()}).output;
    EXPECT_TRUE(std::regex_search(info, std::regex(R"(Pages: +2\n)"))) << info;
    // The range's first page is landscape, its second portrait.
    EXPECT_TRUE(std::regex_search(info, std::regex(R"(Page +1 size: +841\.\d+ x 595\.\d+)"))) << info;
    EXPECT_TRUE(std::regex_search(info, std::regex(R"(Page +2 size: +595\.\d+ x 841\.\d+)"))) << info;
}

TEST_F(XpsWriterTest, ThePartsHaveTheirContentTypes)
{
    SKIP_WITHOUT("python3", "python3");
    // One page keeps the list short: a single page part with its relationships and one PNG image.
    ASSERT_EQ(WriteXps(m_document, File(), PageRange{1, 1}), ERROR_SUCCESS);
    // The script looks types up by the text after a name's last dot, so 1.fpage.rels counts as
    // rels. The dash means that no default is declared for xml. Names are sorted by character
    // code, which puts capitals before the bracket and the underscore.
    EXPECT_EQ(RunCommand({"python3", "-c", kListParts, File().string()}).output,
        "Documents/1/FixedDocument.fdoc application/vnd.ms-package.xps-fixeddocument+xml\n"
        "Documents/1/Pages/1.fpage application/vnd.ms-package.xps-fixedpage+xml\n"
        "Documents/1/Pages/_rels/1.fpage.rels application/vnd.openxmlformats-package.relationships+xml\n"
        "Documents/1/Resources/1.png image/png\n"
        "FixedDocumentSequence.fdseq application/vnd.ms-package.xps-fixeddocumentsequence+xml\n"
        "[Content_Types].xml -\n"
        "_rels/.rels application/vnd.openxmlformats-package.relationships+xml\n");
}

TEST_F(XpsWriterTest, AFolderThatCannotBeWrittenGivesACodeAndNoFile)
{
    std::fclose(std::fopen((m_folder.Path() / "plain").c_str(), "w"));
    // No range is passed here. The parent of the output path is an ordinary file, so the path
    // cannot be opened.
    EXPECT_EQ(WriteXps(m_document, m_folder.Path() / "plain" / "out.xps"), ERROR_PATH_NOT_FOUND);
    // The one entry counted is the file plain, so nothing half-written remains.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_folder.Path()), std::filesystem::directory_iterator()), 1);
}

}  // namespace
