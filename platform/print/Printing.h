#pragma once
// A document printed on a printer of the list (PrinterList.h): the file printers write the output
// file as PDF or XPS, and any other name is a CUPS destination.

#include "platform/print/PrintOutput.h"

#include <filesystem>
#include <optional>
#include <string>

class PrintDocument;

// ERROR_SUCCESS once the file is written or the job accepted; ERROR_INVALID_PARAMETER for a file
// printer without an output file; otherwise the writer's or PrintOnCups's code.
DWORD PrintOn(const std::wstring& printer, const PrintDocument& document, std::optional<PageRange> range,
    const std::filesystem::path& outputFile, const std::wstring& title);
