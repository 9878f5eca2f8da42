/*
 * Answers registry-style key paths from the Linux desktop's settings. FindDesktopKey splits the
 * path and takes one of two routes: the HTML extensions ask xdg-mime for the default entry, and an
 * entry's name leads through ExecOfEntry, which finds and reads the entry's file, to
 * CommandLineOfExec, which splits the Exec value and writes it again as a Windows command line.
 * Nothing is cached, so each query runs the program or reads the file again. Failures along the
 * way become an owned key that does not exist.
 */
#include "platform/profile/DesktopAssociations.h"

#include "platform/win/processes/ChildProgram.h"
#include "platform/win/processes/CommandLine.h"
#include "platform/win/NativeText.h"
#include "platform/win/NoCaseLess.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

constexpr std::size_t kMaxQueryOutput = 4096;
constexpr std::uintmax_t kMaxEntryBytes = 1 << 20;
constexpr std::wstring_view kEntrySuffix = L".desktop";

// Gives at least one component, even for an empty path, so callers may use front(). A trailing
// backslash adds an empty last one: "a\" gives "a" and "". The views point into path and must not
// outlive it.
std::vector<std::wstring_view> Components(std::wstring_view path)
{
    std::vector<std::wstring_view> components;
    for (std::size_t start = 0;;) {
        const std::size_t end = path.find(L'\\', start);
        components.push_back(path.substr(start, end == std::wstring_view::npos ? end : end - start));
        if (end == std::wstring_view::npos)
            return components;
        start = end + 1;
    }
}

bool OneOf(std::wstring_view characters, wchar_t c)
{
    return characters.find(c) != std::wstring_view::npos;
}

bool HasEntrySuffix(std::wstring_view name)
{
    // The name must be longer than the suffix, so a bare ".desktop" is no entry.
    return name.size() > kEntrySuffix.size() && NoCaseEqual(name.substr(name.size() - kEntrySuffix.size()), kEntrySuffix);
}

// A name that the desktop gives or the program passes back: it must stay a file name inside the
// applications folder.
bool IsEntryName(std::wstring_view name)
{
    // The suffix check comes first and ensures that the name is not empty, which front() needs.
    return HasEntrySuffix(name) && name.find(L'/') == std::wstring_view::npos && name.front() != L'.'
           && std::ranges::none_of(name, [](wchar_t c) { return c < L' '; });
}

std::optional<std::wstring> DefaultHtmlEntry()
{
    const std::optional<std::string> output =
        ReadProgramOutput({"xdg-mime", "query", "default", "text/html"}, kMaxQueryOutput);
    if (!output)
        return std::nullopt;
    // Only the first line counts; without a line break, find gives npos and substr takes the whole
    // output.
    std::wstring name = Utf8ToWide(output->substr(0, output->find('\n')));
    while (!name.empty() && (name.back() == L' ' || name.back() == L'\r' || name.back() == L'\t'))
        name.pop_back();
    if (!IsEntryName(name))
        return std::nullopt;
    return name;
}

// The folders in order of precedence: the user's own first, then the shared ones. ExecOfEntry
// stops at the first match, so the order decides which entry wins.
std::vector<std::filesystem::path> DataFolders()
{
    const auto variable = [](const char* name) -> std::string {
        const char* value = std::getenv(name);
        return value ? value : "";
    };
    std::vector<std::filesystem::path> folders;
    if (const std::string home = variable("XDG_DATA_HOME"); !home.empty())
        folders.emplace_back(home);
    else if (const std::string user = variable("HOME"); !user.empty())
        folders.push_back(std::filesystem::path(user) / ".local/share");
    std::string others = variable("XDG_DATA_DIRS");
    if (others.empty())
        others = "/usr/local/share:/usr/share";
    for (std::size_t start = 0; start <= others.size();) {
        // The last folder has no colon after it, so the end of the text closes it; start then
        // passes size() and ends the loop. Empty items, as in "/a::/b", are skipped.
        const std::size_t end = std::min(others.find(':', start), others.size());
        if (end > start)
            folders.emplace_back(others.substr(start, end - start));
        start = end + 1;
    }
    return folders;
}

// A value of a desktop entry with the escapes of its syntax undone.
std::wstring UnescapedValue(std::wstring_view raw)
{
    std::wstring value;
    for (std::size_t at = 0; at < raw.size(); ++at) {
        // A backslash at the very end has nothing to escape and is kept.
        if (raw[at] != L'\\' || at + 1 == raw.size()) {
            value += raw[at];
            continue;
        }
        switch (raw[++at]) {
        case L's': value += L' '; break;
        case L'n': value += L'\n'; break;
        case L't': value += L'\t'; break;
        case L'r': value += L'\r'; break;
        case L'\\': value += L'\\'; break;
        // An unknown escape keeps its backslash because SplitExec has a second layer of escapes to
        // undo. In the file, "a\\$b" in quotes becomes "a\$b" here and a$b there.
        default: value += L'\\'; value += raw[at];
        }
    }
    return value;
}

// The Exec value of the entry's [Desktop Entry] group, from the first data folder that has the entry.
std::optional<std::wstring> ExecOfEntry(std::wstring_view name)
{
    std::error_code error;
    for (const std::filesystem::path& folder : DataFolders()) {
        const std::filesystem::path file = folder / "applications" / WideToUtf8(name);
        // When the size cannot be read, file_size gives the largest value, so the file is passed
        // over like one that is too big.
        if (!std::filesystem::is_regular_file(file, error) || std::filesystem::file_size(file, error) > kMaxEntryBytes)
            continue;
        std::ifstream in(file);
        std::string line;
        bool inEntry = false;
        while (std::getline(in, line)) {
            if (!line.empty() && line.front() == '[') {
                // Each group header switches this on or off, so an Exec line in another group,
                // such as that of an extra action, is not taken.
                inEntry = line == "[Desktop Entry]";
                continue;
            }
            const std::size_t equals = line.find('=');
            if (!inEntry || equals == std::string::npos)
                continue;
            std::string key = line.substr(0, equals);
            // Allows spaces before the equals sign, as in "Exec = browser %U".
            while (!key.empty() && key.back() == ' ')
                key.pop_back();
            if (key != "Exec")
                continue;
            const std::size_t start = line.find_first_not_of(' ', equals + 1);
            return UnescapedValue(Utf8ToWide(start == std::string::npos ? std::string() : line.substr(start)));
        }
        // An entry without an Exec line ends the search: it hides entries of the same name in
        // later folders.
        return std::nullopt;
    }
    return std::nullopt;
}

struct ExecArgument {
    std::wstring text;
    bool target = false;  // holds the "%1" of the file or address
};

// The Exec line's arguments by the desktop entries' quoting, or nullopt when it breaks it.
std::optional<std::vector<ExecArgument>> SplitExec(std::wstring_view exec)
{
    std::vector<ExecArgument> arguments;
    std::size_t at = 0;
    const auto blank = [](wchar_t c) { return c == L' ' || c == L'\t'; };
    for (;;) {
        while (at < exec.size() && blank(exec[at]))
            ++at;
        if (at == exec.size())
            return arguments;
        ExecArgument argument;
        if (exec[at] == L'"') {
            // Inside quotes blanks belong to the argument, and a backslash is dropped only before
            // a quote, a backtick, a dollar sign or another backslash. Text that ends before the
            // closing quote breaks the quoting.
            for (++at;; ++at) {
                if (at == exec.size())
                    return std::nullopt;
                const wchar_t c = exec[at];
                if (c == L'"')
                    break;
                // The null character stands for "no next character"; the sets searched below do
                // not contain it.
                const wchar_t next = at + 1 < exec.size() ? exec[at + 1] : L'\0';
                if (c == L'\\' && OneOf(L"\"`$\\", next))
                    argument.text += exec[++at];
                else if (c == L'%' && OneOf(L"fFuU", next))
                    return std::nullopt;
                else
                    argument.text += c;
            }
            ++at;
            // A closing quote must end the argument: "a"b is refused.
            if (at < exec.size() && !blank(exec[at]))
                return std::nullopt;
            // Added even when empty, since "" is an argument of its own.
            arguments.push_back(std::move(argument));
            continue;
        }
        // Stays true while the argument consists of dropped codes alone, and such an argument is
        // left out. In "browser --icon=%i %c %U" the results are "browser", "--icon=" and "%1": %c
        // vanishes, while "--icon=" stays because it has text of its own.
        bool onlyCodes = true;
        for (; at < exec.size() && !blank(exec[at]); ++at) {
            const wchar_t c = exec[at];
            if (c == L'"')
                return std::nullopt;
            if (c != L'%') {
                argument.text += c;
                onlyCodes = false;
                continue;
            }
            if (++at == exec.size())
                return std::nullopt;
            const wchar_t code = exec[at];
            if (code == L'%') {
                argument.text += L'%';
                onlyCodes = false;
            } else if (OneOf(L"fFuU", code)) {
                argument.text += L"%1";
                argument.target = true;
                // The code is replaced by text, so the argument has to be kept.
                onlyCodes = false;
            } else if (!OneOf(L"ickdDnNvm", code)) {
                return std::nullopt;
            }
        }
        if (!onlyCodes)
            arguments.push_back(std::move(argument));
    }
}

}  // namespace

std::optional<std::wstring> CommandLineOfExec(std::wstring_view exec)
{
    const std::optional<std::vector<ExecArgument>> arguments = SplitExec(exec);
    // The first argument must name a program, so a target in its place is refused.
    if (!arguments || arguments->empty() || arguments->front().target)
        return std::nullopt;
    // The program name takes no escapes: one with a quote cannot be written.
    const std::wstring& program = arguments->front().text;
    if (program.find(L'"') != std::wstring::npos)
        return std::nullopt;
    // An Exec value of "/opt/my app/run" in quotes followed by %U gives the quoted path and then
    // %1.
    std::wstring line = program.find_first_of(L" \t") == std::wstring::npos ? program : L'"' + program + L'"';
    for (std::size_t index = 1; index < arguments->size(); ++index) {
        const ExecArgument& argument = (*arguments)[index];
        line += L' ';
        // A target's text goes in as it is, so that "%1" stays readable to whoever fills it in. It
        // holds no blanks or quotes, because SplitExec sets target only in unquoted arguments.
        line += argument.target ? argument.text : QuoteCommandLineArgument(argument.text);
    }
    return line;
}

DesktopKey FindDesktopKey(std::wstring_view path)
{
    const std::vector<std::wstring_view> components = Components(path);
    const std::wstring_view first = components.front();
    if (NoCaseEqual(first, L".htm") || NoCaseEqual(first, L".html")) {
        // The extensions have no subkeys here, but the path is still the desktop's.
        if (components.size() > 1)
            return {true, false, std::nullopt};
        std::optional<std::wstring> entry = DefaultHtmlEntry();
        return {true, entry.has_value(), std::move(entry)};
    }
    // Neither an extension nor an entry: the default result has owned false, which leaves the key
    // to the store.
    if (!HasEntrySuffix(first))
        return {};
    constexpr std::wstring_view kCommandPath[] = {L"shell", L"open", L"command"};
    if (!IsEntryName(first) || components.size() > 1 + std::size(kCommandPath))
        return {true, false, std::nullopt};
    for (std::size_t index = 1; index < components.size(); ++index) {
        if (!NoCaseEqual(components[index], kCommandPath[index - 1]))
            return {true, false, std::nullopt};
    }
    // Done for the keys above the command as well: "browser.desktop" exists only if its command
    // can be written.
    const std::optional<std::wstring> exec = ExecOfEntry(first);
    std::optional<std::wstring> command = exec ? CommandLineOfExec(*exec) : std::nullopt;
    if (!command)
        return {true, false, std::nullopt};
    // Up to three components, such as "browser.desktop\shell\open", name a key above the command,
    // which has no default value; the fourth is the command itself.
    if (components.size() <= std::size(kCommandPath))
        return {true, true, std::nullopt};
    return {true, true, std::move(command)};
}
