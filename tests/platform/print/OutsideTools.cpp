/*
 * Reads page sizes out of pdfinfo's text, one match per page line.
 */
#include "tests/platform/print/OutsideTools.h"

#include "tests/support/CommandOutput.h"


#include <filesystem>
#include <regex>

std::vector<PdfPage> PdfPages(const std::filesystem::path& file)
{
    // Without a page range pdfinfo prints one unnumbered size line, which the pattern misses;
    // pages past 999 are not listed.
    const CommandOutput info = RunCommand({"pdfinfo", "-f", "1", "-l", "999", file.string()});
    std::vector<PdfPage> pages;
    const std::regex size(R"(Page +\d+ size: +([\d.]+) x ([\d.]+) pts)");
    for (auto found = std::sregex_iterator(info.output.begin(), info.output.end(), size);
         found != std::sregex_iterator(); ++found)
        pages.push_back(PdfPage{std::stod((*found)[1]), std::stod((*found)[2])});
    return pages;
}
