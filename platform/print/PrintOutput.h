#pragma once
// What the writers of printed files share: the pages asked for, the failure's line on the standard
// error, and the file written under a temporary name beside its own and renamed into place only once
// it is whole, so that no failure leaves a file behind.

#include "platform/win/BaseTypes.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

class PrintDocument;

// Pages counted from 1, both ends included.
struct PageRange {
    int first = 1;
    int last = 1;
};

// The code, after the line "The <kind> <target> is not written: <why> (error <code>)."
DWORD OutputFailed(std::string_view kind, std::string_view target, DWORD code, const char* why);

// The range, every page without one; or ERROR_INVALID_DATA for a document of no pages and
// ERROR_INVALID_PARAMETER for a range outside it, their lines written.
std::variant<PageRange, DWORD> PagesToWrite(
    const PrintDocument& document, std::optional<PageRange> range, std::string_view kind, std::string_view target);

// The file of the temporary name, made at once: removed with the object unless kept.
class PartialFile {
public:
    explicit PartialFile(const std::filesystem::path& file);
    ~PartialFile();
    PartialFile(const PartialFile&) = delete;
    PartialFile& operator=(const PartialFile&) = delete;

    // Null, with errno set, when the file could not be made.
    FILE* Stream() const { return m_stream; }
    const std::string& Path() const { return m_path; }
    // Closes the file and renames it into place; false with errno set when either fails.
    bool Keep(const std::filesystem::path& file);

private:
    std::string m_path;
    FILE* m_stream = nullptr;
};
