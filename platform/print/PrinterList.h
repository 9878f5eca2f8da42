#pragma once
// The printers a user may pick: the system's CUPS destinations, the default first and the others in
// the order CUPS gives them, then the two file printers of this layer, which write the output file
// as PDF or XPS.

#include "platform/print/PrintDocument.h"

#include <optional>
#include <string>
#include <vector>

inline constexpr const wchar_t* kPdfFilePrinter = L"Microsoft Print to PDF";
inline constexpr const wchar_t* kXpsFilePrinter = L"Microsoft XPS Document Writer";

struct PrinterList {
    std::vector<std::wstring> names;
    std::optional<std::wstring> systemDefault;  // none when CUPS names no default
};

// Asks the CUPS server that the environment names (CUPS_SERVER) or the local one; with no server
// reached, only the file printers.
PrinterList ListPrinters();

// Whether the name is one of the file printers.
bool IsFilePrinter(const std::wstring& name);

struct PrinterPage {
    PaperSize paper;
    int dotsPerInch = 600;
};

// The paper and resolution that the printer prints on unless told otherwise: CUPS's default media and
// resolution for a destination, A4 and 600 dpi for what it does not name, and for the file printers.
PrinterPage DefaultPageOf(const std::wstring& name);
