#pragma once
// A document's pages written as an XPS package: each page drawn at 300 dpi into a PNG that an image
// brush shows over the whole page. The pages hold no glyphs: what reads them back reads pictures.

#include "platform/print/PrintOutput.h"

#include <filesystem>
#include <optional>

class PrintDocument;

// As WritePdf (PdfWriter.h), for XPS.
DWORD WriteXps(const PrintDocument& document, const std::filesystem::path& file,
    std::optional<PageRange> range = std::nullopt);
