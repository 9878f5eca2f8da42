#pragma once
// The framework's record of the command line: the file to open, what the shell asks the program
// to do with it, and the printer of a print-to. ParseParam takes one argument at a time, after the
// program name and in order; a class that reads switches of its own overrides it and passes every
// argument on to the base.

#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

#include <vector>

class CCommandLineInfo {
public:
    enum { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppRegister, AppUnregister, FileNothing = -1 };

    CCommandLineInfo() = default;
    virtual ~CCommandLineInfo() = default;

    // The argument without its leading "-" or "/" when it is a switch. The base keeps the first plain
    // argument as the file name (to open, or to print), and reads the switches p (print), pt (print
    // to: the printer, driver and port follow), dde, register or regserver, unregister or
    // unregserver, embedding and automation, compared without regard to case.
    virtual void ParseParam(LPCTSTR param, BOOL isFlag, BOOL isLast);

    BOOL m_bShowSplash = TRUE;
    BOOL m_bRunEmbedded = FALSE;
    BOOL m_bRunAutomated = FALSE;
    int m_nShellCommand = FileNew;
    CString m_strFileName;
    CString m_strPrinterName;
    CString m_strDriverName;
    CString m_strPortName;

protected:
    // The end of the line, for a record that keeps an argument from the base.
    void ParseLast(BOOL isLast);

private:
    void ParseFlag(const CString& flag);
    void ParseFile(LPCTSTR param);
};

// Offers each argument to the record in order, a leading "-" or "/" taken off as a switch's.
void ParseCommandArguments(CCommandLineInfo& info, const std::vector<CString>& arguments);
// The arguments of the process after the program name, as wide text.
std::vector<CString> ProcessArguments();
