/*
 * Lists the printers by name and looks up a printer's default page. Both ask CUPS afresh at each
 * call and keep nothing between calls, so a queue may be gone by the time its page is asked for;
 * the lookup then falls back on the defaults of PrinterPage. Names are wide strings here and UTF-8
 * towards CUPS.
 */
#include "platform/print/PrinterList.h"

#include "platform/print/CupsDestination.h"
#include "platform/win/NativeText.h"

#include <cups/cups.h>

#include <string_view>

PrinterList ListPrinters()
{
    PrinterList list;
    cups_dest_t* destinations = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &destinations);
    for (int index = 0; index < count; ++index) {
        const cups_dest_t& destination = destinations[index];
        // Instances are settings of a queue, not printers of their own.
        if (destination.instance)
            continue;
        std::wstring name = Utf8ToWide(destination.name);
        if (destination.is_default) {
            // The name is copied here before the next line moves it away.
            list.systemDefault = name;
            list.names.insert(list.names.begin(), std::move(name));
        } else {
            list.names.push_back(std::move(name));
        }
    }
    cupsFreeDests(count, destinations);
    // Added whatever CUPS answered, so the list is never empty and callers may take its front.
    list.names.emplace_back(kPdfFilePrinter);
    list.names.emplace_back(kXpsFilePrinter);
    return list;
}

bool IsFilePrinter(const std::wstring& name)
{
    return name == kPdfFilePrinter || name == kXpsFilePrinter;
}

PrinterPage DefaultPageOf(const std::wstring& name)
{
    // Starts from the fallback values; each answer from CUPS replaces only its own field.
    PrinterPage page;
    if (IsFilePrinter(name))
        return page;
    const CupsDestination destination(WideToUtf8(name));
    if (!destination.Dest())
        return page;
    // CUPS's sizes are in hundredths of a millimetre.
    if (cups_size_t size; cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, destination.Dest(), destination.Info(), 0, &size)
                          && size.width > 0 && size.length > 0)
        page.paper = PaperSize{size.width / 10, size.length / 10};
    if (ipp_attribute_t* const resolution =
            cupsFindDestDefault(CUPS_HTTP_DEFAULT, destination.Dest(), destination.Info(), "printer-resolution")) {
        int vertical = 0;
        ipp_res_t units = IPP_RES_PER_INCH;
        const int horizontal = ippGetResolution(resolution, 0, &vertical, &units);
        // Whole-number conversion rounds down: 236 dots per centimetre become 599 per inch.
        // PrinterPage has one resolution, so the horizontal one serves both directions.
        const int dotsPerInch = units == IPP_RES_PER_CM ? horizontal * 254 / 100 : horizontal;
        if (dotsPerInch > 0)
            page.dotsPerInch = dotsPerInch;
    }
    return page;
}
