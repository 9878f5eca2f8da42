/*
 * Opens a document, address or folder by starting xdg-open on it. ShellExecuteW sorts the target
 * in a fixed order: a request for explorer shows a folder, a target with a scheme is an address,
 * and the rest is a file. Files are turned into native paths and checked for existence before
 * anything is started. Each branch gives a number, either kStarted or an SE_ERR_ code, which is
 * returned in the form of a handle.
 */
#include "platform/ui/shell/ShellExecute.h"

#include "platform/win/processes/ChildProgram.h"
#include "platform/win/processes/CommandLine.h"
#include "platform/win/NativePath.h"
#include "platform/win/NativeText.h"
#include "platform/win/NoCaseLess.h"

#include <sys/stat.h>

#include <cerrno>
#include <optional>
#include <string>

namespace {

// Lies above 32, the highest value that callers such as HtmlHelpW take as an error.
constexpr INT_PTR kStarted = 42;

// Two texts are the same when neither sorts before the other, ignoring case.
bool SameText(std::wstring_view left, std::wstring_view right)
{
    constexpr NoCaseLess less;
    return !less(left, right) && !less(right, left);
}

HINSTANCE Answer(INT_PTR code)
{
    return reinterpret_cast<HINSTANCE>(code);
}

// The address's scheme: the letters, digits, "+", "-" and "." before its first colon, starting with a
// letter. A single letter is a drive, not a scheme.
std::optional<std::wstring_view> SchemeOf(std::wstring_view target)
{
    const std::size_t colon = target.find(L':');
    // A colon at index 1, as in "C:\a.txt", marks a drive, and one at index 0 has no name before
    // it; "mailto:" has its colon at 6 and passes.
    if (colon == std::wstring_view::npos || colon < 2)
        return std::nullopt;
    const auto letter = [](wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'); };
    if (!letter(target.front()))
        return std::nullopt;
    for (const wchar_t c : target.substr(0, colon)) {
        if (!letter(c) && !(c >= L'0' && c <= L'9') && c != L'+' && c != L'-' && c != L'.')
            return std::nullopt;
    }
    return target.substr(0, colon);
}

// A start that fails for want of memory or processes is told apart from the other failures, which
// all count as having no program for the target.
INT_PTR Open(const std::string& target)
{
    switch (StartProgram({"xdg-open", target})) {
    case 0:
        return kStarted;
    case ENOMEM:
    case EAGAIN:
        return SE_ERR_OOM;
    default:
        return SE_ERR_NOASSOC;
    }
}

// Only the listed schemes are handed on, in any case of letters; another one is refused and starts
// nothing.
INT_PTR OpenAddress(std::wstring_view address, std::wstring_view scheme)
{
    for (const std::wstring_view allowed : {L"http", L"https", L"ftp", L"mailto", L"file"}) {
        if (SameText(scheme, allowed))
            return Open(WideToUtf8(address));
    }
    return SE_ERR_ACCESSDENIED;
}

// The native path of a file in the program's form, relative to the folder when it has one.
std::optional<std::string> NativeFile(std::wstring_view file, LPCWSTR folder)
{
    std::optional<std::string> path = NativePathFromWindows(std::wstring(file).c_str());
    if (!path)
        return std::nullopt;
    // Only a relative path is joined to the folder: "b.txt" in "/srv" gives "/srv/b.txt". The
    // separator is left out when the folder already ends with one, as "/" does.
    if (path->front() != '/' && folder && *folder) {
        const std::optional<std::string> base = NativePathFromWindows(folder);
        if (!base)
            return std::nullopt;
        path = *base + (base->back() == '/' ? "" : "/") + *path;
    }
    // A name that starts with "-" would be taken for an option.
    if (path->front() == '-')
        path = "./" + *path;
    return path;
}

INT_PTR OpenFile(std::wstring_view file, LPCWSTR folder)
{
    const std::optional<std::string> path = NativeFile(file, folder);
    if (!path)
        return SE_ERR_PNF;
    // Checked here so that a missing file gets an error of its own. ENOTDIR means that something
    // used as a folder on the way is not one, hence the path error.
    struct stat status {};
    if (::stat(path->c_str(), &status) != 0)
        return errno == ENOTDIR ? SE_ERR_PNF : SE_ERR_FNF;
    return Open(*path);
}

bool IsExplorer(std::wstring_view file)
{
    // Either slash may separate the folders, and without one the whole text is the name.
    const std::size_t slash = file.find_last_of(L"\\/");
    const std::wstring_view name = slash == std::wstring_view::npos ? file : file.substr(slash + 1);
    return SameText(name, L"explorer.exe") || SameText(name, L"explorer");
}

INT_PTR ShowInFolder(LPCWSTR parameters, LPCWSTR folder)
{
    // The parameters are split as the program's own command line would be, after a program name.
    const std::vector<std::wstring> arguments =
        SplitCommandLine(std::wstring(L"explorer ") + (parameters ? parameters : L""));
    constexpr std::wstring_view kSelect = L"/select,";
    // The first argument is the program name put in front, so two mean exactly one parameter. A
    // path with spaces needs quotes to stay in one piece.
    if (arguments.size() != 2 || !SameText(std::wstring_view(arguments[1]).substr(0, kSelect.size()), kSelect))
        return SE_ERR_NOASSOC;
    const std::optional<std::string> path = NativeFile(std::wstring_view(arguments[1]).substr(kSelect.size()), folder);
    if (!path)
        return SE_ERR_PNF;
    struct stat status {};
    if (::stat(path->c_str(), &status) != 0)
        return SE_ERR_FNF;
    // For "/select,C:\a\b.txt" the folder holding b.txt is opened; the file's name is not passed
    // on.
    return Open(SplitNativePath(*path).folder);
}

}  // namespace

HINSTANCE ShellExecuteW(HWND, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR folder, INT)
{
    // A null or empty verb counts as "open", the one verb supported.
    if (verb && *verb && !SameText(verb, L"open"))
        return Answer(SE_ERR_NOASSOC);
    if (!file || !*file)
        return Answer(SE_ERR_FNF);
    // Tested before the file branch, which would look for explorer on the disk. The parameters are
    // used in this case alone.
    if (IsExplorer(file))
        return Answer(ShowInFolder(parameters, folder));
    if (const std::optional<std::wstring_view> scheme = SchemeOf(file))
        return Answer(OpenAddress(file, *scheme));
    return Answer(OpenFile(file, folder));
}
