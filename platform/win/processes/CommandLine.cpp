#include "platform/win/processes/CommandLine.h"

#include "platform/win/ErrorCodes.h"
#include "platform/win/GlobalMemory.h"
#include "platform/win/processes/Process.h"

#include <algorithm>
#include <cstring>

namespace {

bool IsBlank(wchar_t c)
{
    return c == L' ' || c == L'\t';
}

}  // namespace

std::vector<std::wstring> SplitCommandLine(std::wstring_view line)
{
    std::vector<std::wstring> arguments;
    std::size_t at = 0;
    std::wstring program;
    if (!line.empty() && line.front() == L'"') {
        const std::size_t close = line.find(L'"', 1);
        program = line.substr(1, close == std::wstring_view::npos ? std::wstring_view::npos : close - 1);
        at = close == std::wstring_view::npos ? line.size() : close + 1;
    } else {
        at = std::min(line.size(), line.find_first_of(L" \t"));
        program = line.substr(0, at);
    }
    arguments.push_back(std::move(program));

    for (;;) {
        while (at < line.size() && IsBlank(line[at]))
            ++at;
        if (at == line.size())
            return arguments;
        std::wstring argument;
        bool quoted = false;
        while (at < line.size() && (quoted || !IsBlank(line[at]))) {
            std::size_t backslashes = 0;
            while (at < line.size() && line[at] == L'\\') {
                ++backslashes;
                ++at;
            }
            if (at < line.size() && line[at] == L'"') {
                argument.append(backslashes / 2, L'\\');
                const bool doubled = quoted && at + 1 < line.size() && line[at + 1] == L'"';
                if (backslashes % 2 == 1 || doubled)
                    argument += L'"';
                else
                    quoted = !quoted;
                at += backslashes % 2 == 0 && doubled ? 2 : 1;
            } else {
                argument.append(backslashes, L'\\');
                if (backslashes == 0)
                    argument += line[at++];
            }
        }
        arguments.push_back(std::move(argument));
    }
}

std::wstring QuoteCommandLineArgument(std::wstring_view argument)
{
    if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring_view::npos)
        return std::wstring(argument);
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes before a quote escape; elsewhere they stand for themselves.
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        quoted += c;
        backslashes = 0;
    }
    quoted.append(backslashes * 2, L'\\');
    return quoted + L'"';
}

LPWSTR* CommandLineToArgvW(LPCWSTR line, int* count)
{
    if (!count) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::vector<std::wstring> arguments;
    if (!line || !*line) {
        wchar_t program[MAX_PATH * 4] = {};
        GetModuleFileName(nullptr, program, static_cast<DWORD>(std::size(program)));
        arguments.emplace_back(program);
    } else {
        arguments = SplitCommandLine(line);
    }
    // The pointers first, then the texts they point to, so that one free releases all.
    std::size_t characters = 0;
    for (const std::wstring& argument : arguments)
        characters += argument.size() + 1;
    const std::size_t pointerBytes = (arguments.size() + 1) * sizeof(LPWSTR);
    auto* const block = static_cast<LPWSTR*>(GlobalAlloc(GMEM_FIXED, pointerBytes + characters * sizeof(wchar_t)));
    if (!block) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    auto* text = reinterpret_cast<wchar_t*>(reinterpret_cast<char*>(block) + pointerBytes);
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        block[index] = text;
        text = std::copy(arguments[index].begin(), arguments[index].end(), text);
        *text++ = L'\0';
    }
    block[arguments.size()] = nullptr;
    *count = static_cast<int>(arguments.size());
    return block;
}
