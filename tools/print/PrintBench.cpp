// Times 60 timetable-like pages, 6 x 10 cells each with a fill, grid lines and three texts, drawn on
// the printed document's page contexts and written as PDF, beside pdftocairo writing the same file
// again through cairo's PDF surface: the best of several rounds each, in the folder given. A
// measurement, not a test.

#include "platform/gdi/Brush.h"
#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/gdi/Metafile.h"
#include "platform/gdi/Pen.h"
#include "platform/gdi/TextOutput.h"
#include "platform/print/PdfWriter.h"
#include "platform/print/PrintDocument.h"
#include "platform/win/ErrorCodes.h"
#include "tools/BenchSeconds.h"

#include <sys/wait.h>
#include <spawn.h>

#include <algorithm>
#include <cwchar>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>

// Handed to posix_spawnp below, so that the child runs with this process's environment; POSIX
// leaves it to the program to declare this variable.
extern char** environ;

namespace {

constexpr int kPages = 60;
constexpr int kColumns = 6;
constexpr int kRows = 10;
constexpr int kRounds = 3;
// The goals only choose between "met" and "missed" in the printed line; a missed goal does not
// change the exit code.
constexpr double kGoalSeconds = 1.0;
constexpr double kGoalRatio = 2.0;

// The grid runs from 300 to 300 + 6 * 750 = 4800 across and from 300 to 300 + 10 * 650 = 6800
// down, in the units of the page's context.
void DrawTimetablePage(HDC dc, int page)
{
    LOGFONTW description{};
    // A negative height asks for characters 60 units high; a positive one would set the height of
    // the whole line cell.
    description.lfHeight = -60;
    std::wcscpy(description.lfFaceName, L"Arial");
    const HFONT font = CreateFontIndirectW(&description);
    const HGDIOBJ oldFont = SelectObject(dc, font);
    // Without this each text would paint a box in the background colour over the cell's fill.
    SetBkMode(dc, TRANSPARENT);
    const HBRUSH fill = CreateSolidBrush(RGB(220, 235, 255));
    constexpr int left = 300, top = 300, width = 750, height = 650;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const int x = left + column * width;
            const int y = top + row * height;
            const RECT cell{x, y, x + width, y + height};
            FillRect(dc, &cell, fill);
            const std::wstring texts[] = {L"Mathematics " + std::to_wstring(page), L"Room " + std::to_wstring(row * 10 + column),
                L"Teacher " + std::to_wstring(column)};
            // The lines start 20, 200 and 380 units below the top of the cell, all within its 650.
            for (int line = 0; line < 3; ++line)
                TextOutW(dc, x + 20, y + 20 + line * 180, texts[line].c_str(), static_cast<int>(texts[line].size()));
        }
    }
    // The brush was only passed to FillRect and never selected, so it can go at once; the font
    // must wait until it is deselected.
    DeleteObject(fill);
    // One line more than there are rows, and below than columns, closes the grid: 11 across and 7
    // down. They follow the fills, which would otherwise cover them.
    for (int row = 0; row <= kRows; ++row) {
        MoveToEx(dc, left, top + row * height, nullptr);
        LineTo(dc, left + kColumns * width, top + row * height);
    }
    for (int column = 0; column <= kColumns; ++column) {
        MoveToEx(dc, left + column * width, top, nullptr);
        LineTo(dc, left + column * width, top + kRows * height);
    }
    // A font must not be deleted while a context still has it selected, so the old one goes back
    // first.
    SelectObject(dc, oldFont);
    DeleteObject(font);
}

// Looks the program up in PATH and waits for it. True only if it started, ended by itself and
// returned 0; a child ended by a signal counts as failed.
bool Run(std::initializer_list<std::string> arguments)
{
    // The pointers borrow the strings of the argument list, which outlive the call; the null at
    // the end marks where the arguments stop.
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    int status = 0;
    return posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) == 0
           && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const std::filesystem::path pdf = folder / "timetable.pdf";
    double drawn = std::numeric_limits<double>::max();
    double written = std::numeric_limits<double>::max();
    std::size_t recordBytes = 0;
    for (int round = 0; round < kRounds; ++round) {
        // A new document each round keeps the pages of earlier rounds out of the count; making it
        // is not timed.
        PrintDocument document(600, 600);
        drawn = std::min(drawn, SecondsOf([&] {
            for (int page = 1; page <= kPages; ++page)
                DrawTimetablePage(document.NewPage(PaperSize{2970, 2100}), page);
            document.End();
        }));
        // Starts again each round, so that the total printed is that of one document and not of
        // three.
        recordBytes = 0;
        for (const PrintDocument::Page& page : document.Pages())
            recordBytes += page.records->Header().nBytes;
        // A failed write is only reported, and its time still counts. Every round writes the same
        // path, and the file of the last one is what pdftocairo reads below.
        written = std::min(written, SecondsOf([&] {
            if (WritePdf(document, pdf) != ERROR_SUCCESS)
                std::fprintf(stderr, "the PDF was not written\n");
        }));
    }
    // The two bests may come from different rounds: drawing in 300, 280 and 290 ms and writing in
    // 100, 120 and 110 ms gives 280 + 100 = 380 ms, though no single round was that quick.
    const double ours = drawn + written;
    double peer = std::numeric_limits<double>::max();
    for (int round = 0; round < kRounds; ++round) {
        // The peer's time includes starting the process and reading the PDF, not just writing it.
        peer = std::min(peer, SecondsOf([&] {
            if (!Run({"pdftocairo", "-pdf", pdf.string(), (folder / "again.pdf").string()}))
                std::fprintf(stderr, "pdftocairo failed\n");
        }));
    }
    const double ratio = ours / peer;
    std::printf("best of %d: %d pages drawn %.0f ms and written as PDF %.0f ms, %.0f ms in all (target %.0f ms: %s), "
                "records %zu bytes (%zu a page); pdftocairo -pdf of the file %.0f ms, ratio %.2f (target %.0f or less: %s)\n",
        kRounds, kPages, drawn * 1e3, written * 1e3, ours * 1e3, kGoalSeconds * 1e3, ours <= kGoalSeconds ? "met" : "missed", recordBytes,
        recordBytes / kPages, peer * 1e3, ratio, kGoalRatio, ratio <= kGoalRatio ? "met" : "missed");
    return 0;
}
