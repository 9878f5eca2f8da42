#pragma once
// The Preview page of the print/export dialog, its last page: the print control's window fills it and
// shows the pages that the run generates for the current set as the page becomes active. A set that
// yields no page keeps the page shown before; the run has pointed at the setting to blame. The
// control itself is the dialog's, which the headless run uses without this page.

#include "controls/sheet/CtrlBarSheetView.h"

class CPrintExpDlg;

class CPrintExpPreviewView final : public CCtrlBarSheetView {
public:
    static constexpr UINT kTemplate = 21618;
    static constexpr UINT kPrintControlId = 21000;

    // The dialog must outlive the page.
    explicit CPrintExpPreviewView(CPrintExpDlg& dialog);

    // Runs the current set in preview mode inside the wait window; pagesMade gets whether the run made
    // pages. True when the run succeeded.
    bool GeneratePreview(bool* pagesMade);
    // The sheet's question: with the Settings page set up, the pages are stored and the preview made,
    // and the page becomes active only when that made pages.
    bool CanActivate();

    void GetPageSize(SIZE& size) override;
    int OnSetActive() override { return CanActivate() ? 1 : 0; }

protected:
    void OnInitialUpdate() override;
    void OnSize(UINT type, int cx, int cy);

    DECLARE_MESSAGE_MAP()

private:
    CPrintExpDlg& m_dialog;
    CSize m_idealSize;
};
