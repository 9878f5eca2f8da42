#pragma once
// What an export run asks of the page that shows it: the wait cursor, the progress window's text, the
// balloons at a settings item, the one-time tips, the opening of a folder or of a file's and
// the files that could not be created or the printer that could not be reached. The headless host has no window and shows
// nothing: it logs the items it is asked to point at and keeps every request for its caller to read.

#include "platform/mfc/values/String.h"
#include "platform/ui/WindowTypes.h"
#include "platform/win/BaseTypes.h"

#include <vector>

class CPrintExpRunHost {
public:
    virtual ~CPrintExpRunHost() = default;

    virtual bool HasWindow() const = 0;
    virtual void SetWaitCursor(bool on) = 0;
    // Sets the progress window's text, then serves the calling thread's queue without its input.
    virtual void ShowProgressText(HWND progressWindow, const CString& text) = 0;
    // A balloon with the text beside the settings item, scrolled to and expanded.
    virtual void PointAtSetting(int item, const CString& text, int timeout) = 0;
    // A balloon with one button beside the settings item; the button sends the command to the page.
    virtual void ShowTipWithButton(int item, const CString& text, UINT buttonPhrase, UINT command, int timeout) = 0;
    // The tip of the phrase at the page, unless the user dismissed it before.
    virtual void ShowTipOnce(UINT phrase, UINT buttonPhrase, UINT command, int timeout) = 0;
    // Opens the folder in the desktop's file manager.
    virtual void OpenFolder(const CString& folder) = 0;
    // Opens the file's folder in the desktop's file manager with the file selected.
    virtual void ShowFileInFolder(const CString& path) = 0;
    // Opens the file with the desktop's program for its type.
    virtual void OpenFile(const CString& path) = 0;
    // Tells the user that the file could not be created.
    virtual void ShowFileNotCreated(const CString& path) = 0;
    // The message window of the printer that cannot be reached, in the message markup.
    virtual void ShowPrinterProblem(const CString& markup, const CString& printer) = 0;
};

class CPrintExpHeadlessHost final : public CPrintExpRunHost {
public:
    struct Balloon {
        int item = 0;
        CString text;
        UINT buttonPhrase = 0;
        UINT command = 0;
        int timeout = 0;
    };

    bool HasWindow() const override { return false; }
    void SetWaitCursor(bool) override {}
    void ShowProgressText(HWND progressWindow, const CString& text) override;
    void PointAtSetting(int item, const CString& text, int timeout) override;
    void ShowTipWithButton(int item, const CString& text, UINT buttonPhrase, UINT command, int timeout) override;
    void ShowTipOnce(UINT phrase, UINT buttonPhrase, UINT command, int timeout) override;
    void OpenFolder(const CString& folder) override { m_openedFolders.push_back(folder); }
    void ShowFileInFolder(const CString& path) override { m_shownFiles.push_back(path); }
    void OpenFile(const CString& path) override { m_openedFiles.push_back(path); }
    void ShowFileNotCreated(const CString& path) override { m_filesNotCreated.push_back(path); }
    void ShowPrinterProblem(const CString&, const CString& printer) override { m_printerProblems.push_back(printer); }

    std::vector<CString> m_progressTexts;
    std::vector<Balloon> m_balloons;  // the pointed items and the tips with a button
    std::vector<UINT> m_tips;         // the phrases of the one-time tips
    std::vector<CString> m_openedFolders;
    std::vector<CString> m_shownFiles;
    std::vector<CString> m_openedFiles;
    std::vector<CString> m_filesNotCreated;
    std::vector<CString> m_printerProblems;
};
