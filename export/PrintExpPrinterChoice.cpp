#include "export/PrintExpPrinterChoice.h"

#include "platform/print/PrinterList.h"

namespace {

// Goes by the name alone, in any case: "My PDF Writer" counts.
bool WritesDocuments(const CString& name)
{
    CString lower = name;
    lower.MakeLower();
    return lower.Find(L"pdf") >= 0 || lower.Find(L"xps") >= 0;
}

}  // namespace

CPrintExpPrinterChoice ChoosePrinters(const std::vector<CString>& names, bool hasControl, const CString& device,
                                      const CString& pdfDevice, const CString& controlEntry)
{
    CPrintExpPrinterChoice choice;
    choice.device = device;
    choice.pdfDevice = pdfDevice;
    CString fallback;
    CString pdfFallback;
    bool deviceFound = false;
    bool pdfFound = false;
    for (const CString& name : names) {
        if (choice.printers.empty())
            fallback = name;
        deviceFound = deviceFound || name == device;
        choice.printers.push_back(name);
        if (!WritesDocuments(name))
            continue;
        choice.pdfDevices.push_back(name);
        pdfFound = pdfFound || name == pdfDevice;
        // The first match is taken, the XPS printer replaces it unless the PDF printer is already
        // held, and the PDF printer replaces whatever is there.
        if (name == kPdfFilePrinter || pdfFallback.IsEmpty() ||
            (name == kXpsFilePrinter && pdfFallback != kPdfFilePrinter))
            pdfFallback = name;
    }
    if (pdfFallback.IsEmpty())
        pdfFallback = controlEntry;
    // A control's entry of another language.
    if (!pdfFound && pdfDevice.Find(L"vsPDF") >= 0) {
        // Counting it as found keeps the last check below from replacing it with pdfFallback.
        choice.pdfDevice = controlEntry;
        pdfFound = true;
    }
    if (hasControl && (device.IsEmpty() || !deviceFound))
        choice.device = fallback;
    if (pdfDevice.IsEmpty() || !pdfFound)
        choice.pdfDevice = pdfFallback;
    return choice;
}
