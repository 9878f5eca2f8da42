#pragma once
// A document's pages written as a PDF file: each page at its paper's size, its records played by
// cairo so that text stays text, with its fonts' subsets embedded. The file is renamed into place
// only once cairo has finished it without error (PartialFile).

#include "platform/print/PrintOutput.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class PrintDocument;

// ERROR_SUCCESS once the file is written; otherwise the Win32 code of what failed, with a line on the
// standard error saying why: a document of no pages or a range outside it (ERROR_INVALID_DATA,
// ERROR_INVALID_PARAMETER), a file that cannot be made or written.
DWORD WritePdf(const PrintDocument& document, const std::filesystem::path& file,
    std::optional<PageRange> range = std::nullopt);
// As WritePdf, into memory: the target names where the bytes go in the error's line.
DWORD RenderPdf(const PrintDocument& document, std::optional<PageRange> range, std::string_view target,
    std::string& bytes);
