/*
 * Walks the arguments in order and sorts each into a switch, a switch's value, or something left
 * to the base class. ParseSwitch notes whether a value is due, and the next argument without a
 * dash goes to ParseValue, which files it under the last switch. Paths are kept as typed during
 * the walk and made absolute together at the end.
 */
#include "app/VantorCommandLine.h"

#include "document/VantorFileDesc.h"
#include "platform/win/NativePath.h"
#include "platform/win/NativeText.h"

#include <algorithm>
#include <climits>
#include <cwchar>
#include <filesystem>
#include <system_error>
#include <utility>

void CVantorCommandLine::Parse(const std::vector<CString>& arguments)
{
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const CString& argument = arguments[index];
        // The empty test comes first because an empty argument has no first character; it counts
        // as a value or a file name.
        const bool isSwitch = !argument.IsEmpty() && argument[0] == L'-';
        ParseParam(isSwitch ? argument.Mid(1) : argument, isSwitch, index + 1 == arguments.size());
    }
    m_strFileName = ProgramPathFromArgument(m_strFileName);
    m_strExportTarget = ProgramPathFromArgument(m_strExportTarget);
    m_strSaveAsTarget = ProgramPathFromArgument(m_strSaveAsTarget);
}

void CVantorCommandLine::ParseParam(LPCTSTR param, BOOL isFlag, BOOL isLast)
{
    if (isFlag) {
        ParseSwitch(param);
    } else if (std::exchange(m_bAwaitingValue, false)) {
        // A switch's value, a password above all, never becomes the file to open.
        ParseValue(param);
        // The base's ParseParam is skipped here, so the end of the line has to be reported to it
        // separately when a value comes last.
        ParseLast(isLast);
        return;
    }
    CCommandLineInfo::ParseParam(param, isFlag, isLast);
}

void CVantorCommandLine::ParseSwitch(const CString& word)
{
    m_strLastSwitch = word;
    m_strLastSwitch.MakeLower();
    const CString& is = m_strLastSwitch;
    if (is == L"service") {
        m_bService = true;
    } else if (is == L"vault") {
        m_bVault = true;
    } else if (is == L"gcal") {
        m_bGcal = true;
    } else if (is == L"exp" || is == L"export") {
        m_bExport = true;
    } else if (is == L"saveas") {
        m_bSaveAs = true;
    } else if (is == L"upgrade") {
        m_bUpgrade = true;
    } else if (is.Left(6) == L"server") {
        // One separator of any kind follows the word: "server:8000" and "server=8000" alike.
        const long port = is.GetLength() > 7 ? std::wcstol(is.Mid(7), nullptr, 10) : 0;
        m_nServerPort = static_cast<int>(std::clamp<long>(port, INT_MIN, INT_MAX));
    } else if (is != L"password") {
        // What follows "-password" may be the password itself, which no line repeats.
        const CString shown = is.Left(8) == L"password" ? CString(L"-password...") : L"-" + word;
        m_problems.push_back(shown + L" is not a switch of the program and was ignored. The file to open comes "
                             L"first, then -saveas <target>, -password <password> or -exp <definitions>.");
    }
    // Set afresh by each switch, so in "-exp -saveas out" the export is left without a target and
    // "out" goes to -saveas.
    m_bAwaitingValue = is == L"exp" || is == L"export" || is == L"saveas" || is == L"password";
}

void CVantorCommandLine::ParseValue(LPCTSTR value)
{
    if (m_strLastSwitch == L"exp" || m_strLastSwitch == L"export") {
        m_strExportTarget = value;
    } else if (m_strLastSwitch == L"saveas") {
        m_strSaveAsTarget = value;
    } else if (m_strLastSwitch == L"password") {
        const CString password(value);
        m_strPasswordDigest = GetPasswordDigest(password);
        m_nPasswordLength = password.GetLength();
    }
}

CString ProgramPathFromArgument(const CString& argument)
{
    if (argument.IsEmpty())
        return argument;
    std::error_code error;
    // The path is worked out as text, so a target that does not exist yet is fine: "../a" from
    // /x/y becomes /x/a before conversion. On an error the argument comes back as typed.
    const std::filesystem::path absolute = std::filesystem::absolute(WideToUtf8(static_cast<LPCTSTR>(argument)), error);
    if (error)
        return argument;
    return CString(WindowsPathFromNative(absolute.lexically_normal().string()).c_str());
}
