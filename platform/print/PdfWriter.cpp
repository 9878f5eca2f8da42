/*
 * Replays recorded pages onto a cairo PDF surface, one PDF page for each. WritePdf and RenderPdf
 * both settle the page range first and then share Render, differing only in the callback that
 * takes cairo's output: one writes to a partial file, which is put in place only after a complete
 * rendering, the other appends to a string.
 */
#include "platform/print/PdfWriter.h"

#include "platform/print/CairoPagePlayer.h"
#include "platform/print/PrintDocument.h"
#include "platform/win/ErrorCodes.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <utility>
#include <variant>

namespace {

// Paper sizes come in tenths of a millimetre and PDF lengths in points, 72 to the inch: 2100
// becomes about 595.3.
constexpr double kPointsPerTenthMm = 72.0 / 254.0;
constexpr std::string_view kPdf = "PDF";

// A short write becomes cairo's write error, which stays on the surface until Render turns it into
// ERROR_WRITE_FAULT.
cairo_status_t WriteToFile(void* closure, const unsigned char* data, unsigned int length)
{
    return std::fwrite(data, 1, length, static_cast<FILE*>(closure)) == length ? CAIRO_STATUS_SUCCESS
                                                                               : CAIRO_STATUS_WRITE_ERROR;
}

cairo_status_t WriteToString(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

DWORD Render(const PrintDocument& document, const PageRange& written, std::string_view target,
    cairo_write_func_t write, void* closure)
{
    const auto& pages = document.Pages();
    // Page numbers start at 1 and the last is included: a range of 2 to 3 draws pages[1] and
    // pages[2].
    const PaperSize& firstPaper = pages[static_cast<std::size_t>(written.first - 1)].paper;
    cairo_surface_t* const surface = cairo_pdf_surface_create_for_stream(
        write, closure, firstPaper.width * kPointsPerTenthMm, firstPaper.height * kPointsPerTenthMm);
    int skipped = 0;
    for (int number = written.first; number <= written.last; ++number) {
        const PrintDocument::Page& page = pages[static_cast<std::size_t>(number - 1)];
        // Each page takes its size before anything is drawn on it, so that papers mix in one file.
        cairo_pdf_surface_set_size(
            surface, page.paper.width * kPointsPerTenthMm, page.paper.height * kPointsPerTenthMm);
        cairo_t* const cairo = cairo_create(surface);
        // Maps the recording's pixels to points: at 600 dots per inch the factor is 0.12, so 600
        // pixels cover 72 points.
        cairo_scale(cairo, 72.0 / document.DotsPerInchX(), 72.0 / document.DotsPerInchY());
        CairoPagePlayer player(cairo, *page.records);
        player.PlayAll();
        skipped += player.Skipped();
        cairo_show_page(cairo);
        cairo_destroy(cairo);
    }
    // Finishing sends the rest of the PDF through the callback, so the status is read after it, to
    // catch late write errors, and before the surface is destroyed.
    cairo_surface_finish(surface);
    const cairo_status_t status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS)
        return OutputFailed(kPdf, target, status == CAIRO_STATUS_WRITE_ERROR ? ERROR_WRITE_FAULT : ERROR_GEN_FAILURE,
            cairo_status_to_string(status));
    // Skipped records are reported but do not fail the rendering.
    if (skipped > 0)
        std::fprintf(stderr, "The PDF %.*s leaves out %d records that a page cannot hold.\n",
            static_cast<int>(target.size()), target.data(), skipped);
    return ERROR_SUCCESS;
}

}  // namespace

DWORD WritePdf(const PrintDocument& document, const std::filesystem::path& file, std::optional<PageRange> range)
{
    const std::string target = file.string();
    const auto written = PagesToWrite(document, range, kPdf, target);
    // The variant holds either an error code, returned as it is, or the range to draw.
    if (const DWORD* failed = std::get_if<DWORD>(&written))
        return *failed;
    PartialFile partial(file);
    if (!partial.Stream())
        return OutputFailed(kPdf, target, Win32ErrorFromErrno(errno), "the file cannot be made");
    if (const DWORD rendered = Render(document, std::get<PageRange>(written), target, WriteToFile, partial.Stream());
        rendered != ERROR_SUCCESS)
        return rendered;
    if (!partial.Keep(file))
        return OutputFailed(kPdf, target, Win32ErrorFromErrno(errno), "the file cannot be put in place");
    return ERROR_SUCCESS;
}

DWORD RenderPdf(const PrintDocument& document, std::optional<PageRange> range, std::string_view target,
    std::string& bytes)
{
    const auto written = PagesToWrite(document, range, kPdf, target);
    if (const DWORD* failed = std::get_if<DWORD>(&written))
        return *failed;
    // WriteToString only appends, so old content would end up in front of the PDF. After a failure
    // the string may hold part of one.
    bytes.clear();
    return Render(document, std::get<PageRange>(written), target, WriteToString, &bytes);
}
