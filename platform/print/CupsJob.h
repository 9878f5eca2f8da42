#pragma once
// A document printed on a CUPS destination: rendered as PDF and sent as one job of one document,
// which the queue must accept whole.

#include "platform/print/PdfWriter.h"

#include <optional>
#include <string>

class PrintDocument;

// ERROR_SUCCESS once the destination accepted the job; otherwise a Win32 code, with CUPS's own status
// and its error text on the standard error: ERROR_INVALID_PRINTER_NAME for a destination CUPS does
// not know, ERROR_PRINT_CANCELLED for a job or a document it refused, and the codes of RenderPdf.
DWORD PrintOnCups(const std::wstring& destination, const PrintDocument& document, std::optional<PageRange> range,
    const std::wstring& title);
