#include "platform/mfc/CommandLineInfo.h"

#include "platform/win/NativeText.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

void CCommandLineInfo::ParseParam(LPCTSTR param, BOOL isFlag, BOOL isLast)
{
    if (isFlag)
        ParseFlag(CString(param));
    else
        ParseFile(param);
    ParseLast(isLast);
}

void CCommandLineInfo::ParseFlag(const CString& flag)
{
    const auto is = [&](LPCTSTR word) { return flag.CompareNoCase(word) == 0; };
    if (is(L"pt")) {
        m_nShellCommand = FilePrintTo;
    } else if (is(L"p")) {
        m_nShellCommand = FilePrint;
    } else if (is(L"register") || is(L"regserver")) {
        m_nShellCommand = AppRegister;
    } else if (is(L"unregister") || is(L"unregserver")) {
        m_nShellCommand = AppUnregister;
    } else if (is(L"dde")) {
        m_nShellCommand = FileDDE;
    } else if (is(L"embedding")) {
        m_bRunEmbedded = TRUE;
    } else if (is(L"automation")) {
        m_bRunAutomated = TRUE;
    }
}

void CCommandLineInfo::ParseFile(LPCTSTR param)
{
    if (m_strFileName.IsEmpty()) {
        m_strFileName = param;
        return;
    }
    // A print-to names the printer, its driver and its port after the file.
    if (m_nShellCommand != FilePrintTo)
        return;
    CString* const next = m_strPrinterName.IsEmpty() ? &m_strPrinterName
                          : m_strDriverName.IsEmpty() ? &m_strDriverName
                          : m_strPortName.IsEmpty()   ? &m_strPortName
                                                      : nullptr;
    if (next != nullptr)
        *next = param;
}

void CCommandLineInfo::ParseLast(BOOL isLast)
{
    if (!isLast)
        return;
    if (m_nShellCommand == FileNew && !m_strFileName.IsEmpty())
        m_nShellCommand = FileOpen;
    m_bShowSplash = !m_bRunEmbedded && !m_bRunAutomated;
}

void ParseCommandArguments(CCommandLineInfo& info, const std::vector<CString>& arguments)
{
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const CString& argument = arguments[index];
        const bool isFlag = !argument.IsEmpty() && (argument[0] == L'-' || argument[0] == L'/');
        const CString param = isFlag ? argument.Mid(1) : argument;
        info.ParseParam(param, isFlag, index + 1 == arguments.size());
    }
}

std::vector<CString> ProcessArguments()
{
    // The kernel's record of the process's arguments: each ends with a null byte.
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::vector<CString> arguments;
    bool programName = true;
    for (std::size_t start = 0; start < bytes.size();) {
        const std::size_t end = std::min(bytes.find('\0', start), bytes.size());
        if (!programName)
            arguments.emplace_back(Utf8ToWide(std::string_view(bytes).substr(start, end - start)).c_str());
        programName = false;
        start = end + 1;
    }
    return arguments;
}
