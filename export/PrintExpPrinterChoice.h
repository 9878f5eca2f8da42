#pragma once
// The printers that the target list and the PDF device list offer, and the set's printer and PDF device
// repaired when they name none of them: the first printer stands in for a missing printer, and the PDF
// printer, else the XPS printer, else the first PDF or XPS printer, else the PDF control for a missing
// PDF device.

#include "platform/mfc/values/String.h"

#include <vector>

struct CPrintExpPrinterChoice {
    // The printers in the order of the list, and those of them that write PDF or XPS.
    std::vector<CString> printers;
    std::vector<CString> pdfDevices;
    CString device;
    CString pdfDevice;
};

// names: the installed printers, none without a print control; controlEntry: the PDF control's entry.
// Without a print control the stored printer is kept, so that the run's printer check tells of it.
CPrintExpPrinterChoice ChoosePrinters(const std::vector<CString>& names, bool hasControl, const CString& device,
                                      const CString& pdfDevice, const CString& controlEntry);
