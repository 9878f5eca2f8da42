/*
 * Sends a document to CUPS or to one of the two file writers, by the printer's name alone. The
 * title goes only to CUPS, and the output file matters only to the file printers.
 */
#include "platform/print/Printing.h"

#include "platform/print/CupsJob.h"
#include "platform/print/PdfWriter.h"
#include "platform/print/PrinterList.h"
#include "platform/print/XpsWriter.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/NativeText.h"

DWORD PrintOn(const std::wstring& printer, const PrintDocument& document, std::optional<PageRange> range,
    const std::filesystem::path& outputFile, const std::wstring& title)
{
    if (!IsFilePrinter(printer))
        return PrintOnCups(printer, document, range, title);
    if (outputFile.empty())
        return OutputFailed(WideToUtf8(printer), "without a name", ERROR_INVALID_PARAMETER, "no output file is set");
    // IsFilePrinter has let through just two names, so what is not PDF is XPS.
    return printer == kPdfFilePrinter ? WritePdf(document, outputFile, range) : WriteXps(document, outputFile, range);
}
