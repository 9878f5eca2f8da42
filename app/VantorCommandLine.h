#pragma once
// What the program's command line asks for: the file to open, a run without a window that exports the
// file or saves it under another name, with the file's password, an upgrade run, and a server port.
//
// Only "-" begins a switch: "/" begins every absolute path here. Paths are given in the system's form
// and kept absolute in the program's. A switch that takes a value takes the one argument after it,
// which is never the file to open; the password is kept only as its digest, never as typed.

#include "platform/mfc/CommandLineInfo.h"
#include "platform/mfc/values/String.h"

#include <vector>

class CVantorCommandLine : public CCommandLineInfo {
public:
    CVantorCommandLine() = default;

    // Offers the arguments after the program name in order, then makes the file and the targets
    // absolute against the current folder.
    void Parse(const std::vector<CString>& arguments);

    void ParseParam(LPCTSTR param, BOOL isFlag, BOOL isLast) override;

    bool HasPassword() const { return m_nPasswordLength >= 0; }

    CString m_strLastSwitch;  // lower-cased, without its "-"
    bool m_bService = false;
    bool m_bVault = false;
    bool m_bGcal = false;
    bool m_bUpgrade = false;
    bool m_bExport = false;
    CString m_strExportTarget;
    bool m_bSaveAs = false;
    CString m_strSaveAsTarget;
    CString m_strPasswordDigest;
    int m_nPasswordLength = -1;  // -1 while no password was given
    int m_nServerPort = 0;
    // What the line asks that the program cannot do, one line each, to be told as the program starts.
    std::vector<CString> m_problems;

private:
    void ParseSwitch(const CString& word);
    void ParseValue(LPCTSTR value);

    bool m_bAwaitingValue = false;  // the last switch takes a value, not given yet
};

// A path argument in the system's form, made absolute against the current folder, in the program's
// form; empty stays empty.
CString ProgramPathFromArgument(const CString& argument);
