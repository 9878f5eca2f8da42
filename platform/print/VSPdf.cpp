/*
 * Turns the control's two calls into one WritePdf call, after refusing a null document. The class
 * holds no state, so each conversion stands alone.
 */
#include "platform/print/VSPdf.h"

#include "platform/print/PdfWriter.h"
#include "platform/win/ErrorCodes.h"

namespace {

DWORD Convert(const PrintDocument* document, const std::filesystem::path& file, std::optional<PageRange> range)
{
    if (!document)
        return OutputFailed("PDF", file.string(), ERROR_INVALID_DATA, "the print control has no document");
    return WritePdf(*document, file, range);
}

}  // namespace

DWORD CVSPdf::ConvertDocument(const PrintDocument* document, const std::filesystem::path& file) const
{
    return Convert(document, file, std::nullopt);
}

DWORD CVSPdf::ConvertDocumentRange(
    const PrintDocument* document, const std::filesystem::path& file, std::uint16_t first, std::uint16_t last) const
{
    // The numbers are widened unchecked; WritePdf refuses a range outside the document.
    return Convert(document, file, PageRange{first, last});
}
