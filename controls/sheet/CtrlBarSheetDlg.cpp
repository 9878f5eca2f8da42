/*
 * Assembles the dialog in OnInitDialog and keeps its button row fitted afterwards. The steps
 * depend on each other: the buttons are dressed, the sheet takes over its placeholder, the derived
 * dialog adds pages, their titles set the side width, and that width with the first page's
 * template sets the window size. Only then is the initial page activated, which makes its window.
 * Later, size changes go to RecalcLayout, and commands pass through OnCommand, which tries the
 * active page first.
 */
#include "controls/sheet/CtrlBarSheetDlg.h"

#include "document/VantorAppThread.h"
#include "graphics/GrfxFont.h"
#include "graphics/GrfxTextSize.h"
#include "graphics/GrfxUiMetrics.h"
#include "platform/mfc/DataExchange.h"
#include "platform/ui/dialogs/DialogManager.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/messages/WindowMessages.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>

namespace {

constexpr UINT kTemplate = 20916;
constexpr UINT kRightToLeftTemplate = 20906;
constexpr int kButtonFontWeight = 700;
constexpr int kSheetTop = 5;
// Below the sheet: the help margin and this much more hold the button row.
constexpr int kButtonBand = 5;
constexpr int kShortestTitle = 44;
constexpr int kTitleExtra = 30;
constexpr int kButtonGap = 5;
constexpr int kButtonMargin = 2;
constexpr int kButtonRowBottom = 10;

}  // namespace

BEGIN_MESSAGE_MAP(CCtrlBarSheetDlg, CBaseDialog)
    ON_WM_INITMENUPOPUP()
    ON_WM_MEASUREITEM()
    ON_WM_DRAWITEM()
    ON_WM_SIZE()
    ON_WM_EXITSIZEMOVE()
END_MESSAGE_MAP()

CCtrlBarSheetDlg::CCtrlBarSheetDlg(CWnd* parent, int initialPage)
    : CBaseDialog(g_bRightToLeft ? kRightToLeftTemplate : kTemplate, parent)
    , m_nInitialPage(initialPage)
{
    skin.ButtonState(SKIN_CLOSE) = SKIN_NORMAL;
}

void CCtrlBarSheetDlg::DoDataExchange(CDataExchange* exchange)
{
    CBaseDialog::DoDataExchange(exchange);
    DDX_Control(exchange, IDOK, m_okButton);
    DDX_Control(exchange, ID_SHEET_SAVE, m_saveButton);
    DDX_Control(exchange, IDCANCEL, m_cancelButton);
    DDX_Control(exchange, ID_SHEET_HELP, m_helpButton);
}

// The control id doubles as the phrase id, so each button finds its image under its own id.
void CCtrlBarSheetDlg::SetUpButton(CCtrlButton& button, UINT phrase)
{
    button.SetImageLayout(CCtrlButton::kImageLeading);
    button.SetImage(GetPhraseImage(phrase, 0), 0);
    // The weight makes the classic font bold.
    button.SetFont(GetPhrase(kPhraseUiFontFaces), kButtonFontWeight, 0);
    button.transparent = true;
}

BOOL CCtrlBarSheetDlg::OnInitDialog()
{
    // The base call comes first because the data exchange it runs attaches the four button members
    // to their controls.
    CBaseDialog::OnInitDialog();
    SetUpButton(m_okButton, IDOK);
    SetUpButton(m_saveButton, ID_SHEET_SAVE);
    SetUpButton(m_cancelButton, IDCANCEL);
    SetUpButton(m_helpButton, ID_SHEET_HELP);
    RecalcLayout();

    // The sheet needs its window before Init, which reads the client area and makes the side lists
    // as children.
    m_sheet.SubclassDlgItem(IDC_SHEET_PLACEHOLDER, this);
    m_sheet.Init();
    m_sheet.SetSideFont(GetPhrase(kPhraseUiFontFaces), GetPhraseInt(kPhraseUiFontSize));
    m_sheet.SetItemGap(UiSheetRowHeight);
    CRect client;
    GetClientRect(&client);
    m_sheet.MoveWindow(client.left, client.top + kSheetTop, client.Width(),
        client.Height() - kSheetTop - (UiHelpMargin + kButtonBand));

    // Pages come after Init, as AddPage fills the side lists, and before the width is measured
    // from their titles.
    AddPages();
    const int sideWidth = SideWidthForTitles();
    m_sheet.SetSideWidth(sideWidth);

    m_resize.Init(this, false, 100);
    m_resize.Attach(true);
    m_resize.SetMinSizeToCurrent();
    const CCtrlResizeRow rows[] = {{IDC_SHEET_PLACEHOLDER, 0, 0, 100, 100}, {0, 0, 0, 0, 0}};
    m_resize.AddDlgItems(rows);

    SizeToFirstPage(sideWidth);
    CenterWindow(CWnd::FromHandle(GetThreadMainWnd()));
    SelectInitialPage();
    return TRUE;
}

// Takes the widest title, at least 44, adds 30 and caps the sum by the font size. At 100 percent
// the cap is 100: a title of 60 gives 90, one of 80 gives 100 instead of 110. At 150 percent the
// cap is 200.
int CCtrlBarSheetDlg::SideWidthForTitles()
{
    int widest = kShortestTitle;
    CFont* const font = GetUIFont(false)->GetFontForDC(nullptr);
    // The loop ends at the first null page; passing false keeps the measuring from making page
    // windows.
    for (int index = 0; const CCtrlBarSheetView* page = m_sheet.GetPage(index, false); ++index)
        widest = std::max(widest, static_cast<int>(CalcTextSize(font, page->m_title, -1, nullptr).cx));
    return std::min(widest + kTitleExtra, 2 * g_nFontSizePercent - 100);
}

SIZE CCtrlBarSheetDlg::FirstPageSize()
{
    const CCtrlBarSheetView* const first = m_sheet.GetPage(0, false);
    if (first == nullptr)
        return SIZE{};
    // The page's window is made only when the page is shown; its template alone gives the size.
    CBaseDialog measured;
    if (!measured.Create(first->templateId, this))
        return SIZE{};
    CRect client;
    measured.GetClientRect(&client);
    // The dialog exists only to be measured and is never shown by this method.
    measured.DestroyWindow();
    return SIZE{std::max(0, client.Width()), std::max(0, client.Height())};
}

void CCtrlBarSheetDlg::SizeToFirstPage(int sideWidth)
{
    const SIZE page = FirstPageSize();
    CRect window;
    GetWindowRect(&window);
    CRect client;
    GetClientRect(&client);
    // The frame is what the window has beyond its client area; it is added for the window size and
    // taken off again for the layout. A page 500 wide, a side of 90 and a frame of 16 give a
    // window of 500 + 91 + 16 = 607.
    const SIZE frame{window.Width() - client.Width(), window.Height() - client.Height()};
    const SIZE size{page.cx + (sideWidth + 1) + frame.cx, page.cy + UiHelpMargin + kButtonBand + frame.cy};
    m_resize.Layout(size.cx - frame.cx, size.cy - frame.cy);
    m_resize.SetMinSize(size);
    SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
    // The client area is read again because the window may not have taken exactly the requested
    // size.
    GetClientRect(&client);
    m_resize.Layout(client.Width(), client.Height());
}

void CCtrlBarSheetDlg::SelectInitialPage()
{
    // Runs after the dialog has its size, so the page window is made for the final page area.
    m_sheet.SetActivePage(m_nInitialPage);
}

void CCtrlBarSheetDlg::RecalcLayout()
{
    // Redrawing is off while these two buttons are resized and moved, so that they do not paint in
    // between.
    m_okButton.SetRedraw(FALSE);
    m_cancelButton.SetRedraw(FALSE);
    const auto sizeToText = [this](CCtrlButton& button, int maxWidth) {
        // The image plus 6 pixels is the lower bound in both directions: a 16-pixel image gives
        // 22.
        const int least = button.GetImageSize() + 6;
        return SizeControlToTextInFont(button.GetDlgCtrlID(), button.painter.m_fontFace, button.painter.m_fontSize,
            50, 22, least, least, maxWidth, -1);
    };
    sizeToText(m_saveButton, -1);
    const SIZE cancel = sizeToText(m_cancelButton, -1);
    sizeToText(m_helpButton, -1);
    CRect client;
    GetClientRect(&client);
    // OK is sized last because its limit is what Cancel leaves over: a client of 600 and a Cancel
    // of 90 allow 500.
    sizeToText(m_okButton, client.Width() - cancel.cx - 10);

    ArrangeButtonRow(this, 0, kButtonGap, kButtonMargin, kButtonRowBottom, {ID_SHEET_SAVE, ID_SHEET_HELP, IDCANCEL});
    ArrangeButtonRow(this, 2, kButtonGap, kButtonMargin, kButtonRowBottom, {IDOK});

    m_okButton.SetRedraw(TRUE);
    m_cancelButton.SetRedraw(TRUE);
    for (CCtrlButton* const button : {&m_okButton, &m_saveButton, &m_cancelButton, &m_helpButton})
        button->Invalidate();
    CRect ok;
    m_okButton.GetWindowRect(&ok);
    ScreenToClient(&ok);
    // The strip from OK's top down to the client's bottom is repainted too, which clears the
    // places the buttons have left.
    const CRect band(client.left, ok.top, client.right, client.bottom);
    InvalidateRect(&band);
    UpdateWindow();
}

BOOL CCtrlBarSheetDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const bool ownButton = id == IDOK || id == IDCANCEL || id == ID_SHEET_HELP || id == ID_SHEET_SAVE;
    if (!ownButton) {
        // With no active page the number is -1 and GetPage gives null, so the command goes
        // straight to the dialog. A page that answers 0 has not handled it, and the dialog gets
        // its turn.
        CCtrlBarSheetView* const page = m_sheet.GetPage(m_sheet.GetActivePage(), true);
        if (page != nullptr && page->m_hWnd != nullptr && page->SendMessage(WM_COMMAND, wParam, lParam) != 0)
            return TRUE;
    }
    return CBaseDialog::OnCommand(wParam, lParam);
}

void CCtrlBarSheetDlg::OnInitMenuPopup(CMenu* popup, UINT position, BOOL windowMenu)
{
    CBaseDialog::OnInitMenuPopup(popup, position, windowMenu);
    // The window's system menu is left to Windows; other popups are switched to the dialog's own
    // drawing.
    if (!windowMenu)
        m_menu.MakeOwnerDraw(popup);
}

void CCtrlBarSheetDlg::OnMeasureItem(int controlId, LPMEASUREITEMSTRUCT item)
{
    // Items that the menu object does not take, such as those of owner-drawn controls, go on to
    // the base.
    if (!m_menu.MeasureItem(item))
        CBaseDialog::OnMeasureItem(controlId, item);
}

void CCtrlBarSheetDlg::OnDrawItem(int controlId, LPDRAWITEMSTRUCT item)
{
    if (!m_menu.DrawItem(item))
        CBaseDialog::OnDrawItem(controlId, item);
}

void CCtrlBarSheetDlg::OnSize(UINT type, int cx, int cy)
{
    CBaseDialog::OnSize(type, cx, cy);
    // Sizes can arrive before the buttons are attached. While the border is being dragged the row
    // is left alone, and OnExitSizeMove lays it out once at the end.
    if (m_okButton.m_hWnd != nullptr && !m_resize.IsDraggingBorder())
        RecalcLayout();
}

void CCtrlBarSheetDlg::OnExitSizeMove()
{
    CBaseDialog::OnExitSizeMove();
    if (m_okButton.m_hWnd != nullptr)
        RecalcLayout();
}
