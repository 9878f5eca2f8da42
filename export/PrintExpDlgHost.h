#pragma once
// The run host of the print/export dialog on the screen: the run's balloons point at the Settings
// page's items or at OK, its tips show beside the page, its progress goes into the wait window while
// the dialog stays painted and takes no input, and written files and folders open with the desktop's
// handlers.

#include "export/run/PrintExpRunHost.h"
#include "platform/mfc/values/Rect.h"

class CPrintExpDlg;

class CPrintExpDlgHost final : public CPrintExpRunHost {
public:
    // The tip of the narrow cells, shown once, and its place beside the page.
    static constexpr int kTipPointerLeftToRight = 2;
    static constexpr int kTipPointerRightToLeft = 3;

    // The dialog must outlive the host.
    explicit CPrintExpDlgHost(CPrintExpDlg& dialog);

    bool HasWindow() const override;
    void SetWaitCursor(bool on) override;
    void ShowProgressText(HWND progressWindow, const CString& text) override;
    // Item 0 is the OK button.
    void PointAtSetting(int item, const CString& text, int timeout) override;
    void ShowTipWithButton(int item, const CString& text, UINT buttonPhrase, UINT command, int timeout) override;
    void ShowTipOnce(UINT phrase, UINT buttonPhrase, UINT command, int timeout) override;
    void OpenFolder(const CString& folder) override;
    void ShowFileInFolder(const CString& path) override;
    void OpenFile(const CString& path) override;
    void ShowFileNotCreated(const CString& path) override;
    // Over the dialog, with the printer's name as its title.
    void ShowPrinterProblem(const CString& markup, const CString& printer) override;

private:
    // The screen rectangle of the item's caption, revealed first; empty when the page lacks it.
    CRect RevealItem(int item) const;

    CPrintExpDlg& m_dialog;
};
