/*
 * Renders the document to PDF in memory, then sends the bytes to CUPS in a fixed order: look up
 * the destination, create a job, start its document, write the data, finish. Each failure ends the
 * call through Refused, which logs the step and its status and hands back the Win32 code to
 * return.
 */
#include "platform/print/CupsJob.h"

#include "platform/print/CupsDestination.h"
#include "platform/print/PrintDocument.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/NativeText.h"

#include <cstdio>

namespace {

DWORD Refused(const std::string& destination, DWORD code, const char* step, int status)
{
    std::fprintf(stderr, "The job for %s is not printed: %s gave %d, %s (error %lu).\n", destination.c_str(), step,
        status, cupsLastErrorString(), static_cast<unsigned long>(code));
    return code;
}

}  // namespace

DWORD PrintOnCups(const std::wstring& printer, const PrintDocument& document, std::optional<PageRange> range,
    const std::wstring& title)
{
    const std::string name = WideToUtf8(printer);
    std::string pdf;
    // The pages are rendered first, so that no job is made for a document that cannot be. The PDF holds
    // only the range: a raw queue would print every page it is sent, whatever the options say.
    if (const DWORD rendered = RenderPdf(document, range, name, pdf); rendered != ERROR_SUCCESS)
        return rendered;
    const CupsDestination destination(name);
    cups_dest_t* const dest = destination.Dest();
    if (!dest)
        return Refused(name, ERROR_INVALID_PRINTER_NAME, "cupsGetDest", 0);
    cups_dinfo_t* const info = destination.Info();
    int job = 0;
    const std::string jobTitle = WideToUtf8(title);
    // IPP has several success statuses, such as one for ignored attributes, so anything up to the
    // last of them counts as a created job.
    if (const ipp_status_t created =
            cupsCreateDestJob(CUPS_HTTP_DEFAULT, dest, info, &job, jobTitle.c_str(), 0, nullptr);
        created > IPP_STATUS_OK_EVENTS_COMPLETE)
        return Refused(name, ERROR_PRINT_CANCELLED, "cupsCreateDestJob", created);
    // The final 1 marks this as the job's last document. CONTINUE means that the server is ready
    // for the data.
    const http_status_t started = cupsStartDestDocument(
        CUPS_HTTP_DEFAULT, dest, info, job, jobTitle.c_str(), CUPS_FORMAT_PDF, 0, nullptr, 1);
    if (started != HTTP_STATUS_CONTINUE)
        return Refused(name, ERROR_PRINT_CANCELLED, "cupsStartDestDocument", started);
    const http_status_t written = cupsWriteRequestData(CUPS_HTTP_DEFAULT, pdf.data(), pdf.size());
    // The document is finished even when the write failed, which ends the open request; the
    // write's status is then reported first.
    const ipp_status_t finished = cupsFinishDestDocument(CUPS_HTTP_DEFAULT, dest, info);
    if (written != HTTP_STATUS_CONTINUE)
        return Refused(name, ERROR_PRINT_CANCELLED, "cupsWriteRequestData", written);
    if (finished != IPP_STATUS_OK)
        return Refused(name, ERROR_PRINT_CANCELLED, "cupsFinishDestDocument", finished);
    return ERROR_SUCCESS;
}
