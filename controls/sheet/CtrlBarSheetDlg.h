#pragma once
// The base of the large multi-page dialogs: a resizable dialog holding a bar sheet with one side
// list over a row of four image buttons, OK at the leading edge and Save, Help and Cancel at the
// trailing edge. A derived dialog adds its pages; the first page's template sizes the dialog, and
// every command but the four buttons' is offered to the page shown before the dialog's own handlers.

#include "controls/BaseDialog.h"
#include "controls/sheet/CtrlBarSheet.h"
#include "controls/CtrlButton.h"
#include "controls/menu/CtrlMenu.h"
#include "controls/views/CtrlResize.h"
#include "controls/fields/CtrlStatic.h"

// The buttons' control ids besides IDOK and IDCANCEL, and the control that becomes the sheet.
inline constexpr int ID_SHEET_SAVE = 3647;
inline constexpr int ID_SHEET_HELP = 2879;
inline constexpr int IDC_SHEET_PLACEHOLDER = 21690;

class CCtrlBarSheetDlg : public CBaseDialog {
public:
    CCtrlBarSheetDlg(CWnd* parent, int initialPage);

    // Derived dialogs call it after they change the buttons' texts.
    void RecalcLayout();

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnInitDialog() override;

    // Each page goes to the sheet here (CCtrlBarSheet::AddPage).
    virtual void AddPages() = 0;
    virtual void SelectInitialPage();

    void OnInitMenuPopup(CMenu* popup, UINT position, BOOL windowMenu);
    void OnMeasureItem(int controlId, LPMEASUREITEMSTRUCT item);
    void OnDrawItem(int controlId, LPDRAWITEMSTRUCT item);
    void OnSize(UINT type, int cx, int cy);
    void OnExitSizeMove();

    DECLARE_MESSAGE_MAP()

    // Destroyed in the reverse order: the resizer first, the buttons last.
    CCtrlButton m_okButton;
    CCtrlButton m_saveButton;
    CCtrlButton m_cancelButton;
    CCtrlButton m_helpButton;
    // Held for derived dialogs; the base never gives it a window.
    CCtrlStatic m_label;
    CCtrlMenu m_menu;
    int m_nInitialPage;
    CCtrlBarSheet m_sheet{1};
    CCtrlResize m_resize;

private:
    void SetUpButton(CCtrlButton& button, UINT phrase);
    int SideWidthForTitles();
    // The client size of the first page's template; nothing when there is no first page.
    SIZE FirstPageSize();
    void SizeToFirstPage(int sideWidth);
};
