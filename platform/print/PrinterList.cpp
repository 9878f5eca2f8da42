#include "platform/print/PrinterList.h"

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
            list.systemDefault = name;
            list.names.insert(list.names.begin(), std::move(name));
        } else {
            list.names.push_back(std::move(name));
        }
    }
    cupsFreeDests(count, destinations);
    list.names.emplace_back(kPdfFilePrinter);
    list.names.emplace_back(kXpsFilePrinter);
    return list;
}

bool IsFilePrinter(const std::wstring& name)
{
    return name == kPdfFilePrinter || name == kXpsFilePrinter;
}
