/*
 * Checks and reports for the file writers, and a temporary file that becomes the output only when
 * whole. A writer first passes its range through PagesToWrite, which hands back either a usable
 * range or an error code already reported by OutputFailed. It then writes to the PartialFile's
 * stream and calls Keep last.
 */
#include "platform/print/PrintOutput.h"

#include "platform/print/PrintDocument.h"
#include "platform/win/ErrorCodes.h"

#include <unistd.h>

#include <cerrno>
#include <utility>

// Hands the code back so that a caller can report and return in one statement.
DWORD OutputFailed(std::string_view kind, std::string_view target, DWORD code, const char* why)
{
    // A string_view need not end in a null, so each is printed with its length as the precision.
    std::fprintf(stderr, "The %.*s %.*s is not written: %s (error %lu).\n", static_cast<int>(kind.size()), kind.data(),
        static_cast<int>(target.size()), target.data(), why, static_cast<unsigned long>(code));
    return code;
}

std::variant<PageRange, DWORD> PagesToWrite(
    const PrintDocument& document, std::optional<PageRange> range, std::string_view kind, std::string_view target)
{
    const int count = static_cast<int>(document.Pages().size());
    if (count == 0)
        return OutputFailed(kind, target, ERROR_INVALID_DATA, "the document has no pages");
    // In a document of three pages no range becomes 1 to 3, while 2 to 4 and 3 to 2 are both
    // refused.
    const PageRange written = range.value_or(PageRange{1, count});
    if (written.first < 1 || written.first > written.last || written.last > count)
        return OutputFailed(kind, target, ERROR_INVALID_PARAMETER, "the pages asked for are not in the document");
    return written;
}

PartialFile::PartialFile(const std::filesystem::path& file)
    : m_path(file.string() + ".XXXXXX")
{
    // mkstemp overwrites the six X's in m_path with the name it made.
    const int descriptor = mkstemp(m_path.data());
    if (descriptor < 0)
        return;
    m_stream = fdopen(descriptor, "wb");
    if (!m_stream) {
        // close and remove may change errno, so the value from fdopen is put back for the caller.
        const int error = errno;
        close(descriptor);
        std::remove(m_path.c_str());
        errno = error;
    }
}

PartialFile::~PartialFile()
{
    if (m_stream) {
        std::fclose(m_stream);
        std::remove(m_path.c_str());
    }
}

bool PartialFile::Keep(const std::filesystem::path& file)
{
    // Needs an open stream. Taking it out of the member first leaves the destructor nothing to
    // close or remove.
    FILE* const stream = std::exchange(m_stream, nullptr);
    // fclose flushes the last buffered bytes, so a full disk may show only here; the rename must
    // wait for it.
    if (std::fclose(stream) != 0 || std::rename(m_path.c_str(), file.c_str()) != 0) {
        const int error = errno;
        std::remove(m_path.c_str());
        errno = error;
        return false;
    }
    return true;
}
