#pragma once
// The PDF control: writes the document of a print control (CVSPrinter8::GetDispatch) as a PDF file,
// whole or a range of its pages (PdfWriter.h).

#include "platform/win/BaseTypes.h"

#include <cstdint>
#include <filesystem>

class PrintDocument;

class CVSPdf {
public:
    // ERROR_SUCCESS once the file is written; else WritePdf's codes, and ERROR_INVALID_DATA for a
    // control without a document, each with its line on the standard error.
    DWORD ConvertDocument(const PrintDocument* document, const std::filesystem::path& file) const;
    // Pages counted from 1, both ends included.
    DWORD ConvertDocumentRange(
        const PrintDocument* document, const std::filesystem::path& file, std::uint16_t first, std::uint16_t last) const;
};
