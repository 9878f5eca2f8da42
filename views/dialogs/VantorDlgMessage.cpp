/*
 * Runs a modal message box whose buttons, default button and icon all come from one style word.
 * The tables turn that word into controls and phrases, and the instance methods apply them.
 * Opening the box binds the controls, measures the text to find the height, resizes the window,
 * then captions and places the buttons. Later size changes repeat both layouts, and a pressed
 * button hands its result to the virtual OnAnswer. The style is looked up afresh at each step, so
 * it must not change while the box is open.
 */
#include "views/dialogs/VantorDlgMessage.h"

#include "graphics/GrfxFont.h"
#include "graphics/GrfxImageLists.h"
#include "graphics/GrfxTextSize.h"
#include "graphics/GrfxUiMetrics.h"
#include "platform/mfc/DataExchange.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/windows/WindowState.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>
#include <iterator>

namespace {

// Sets of one, two and three buttons use separate controls. Left and right are meant as in a
// left-to-right layout; for right-to-left, LayoutButtons swaps the places and leaves the ids
// alone.
constexpr int kLeft3 = 21413;
constexpr int kMiddle3 = 21415;
constexpr int kRight3 = 21414;
constexpr int kLeft2 = 21416;
constexpr int kRight2 = 21417;
constexpr int kSingle = 21418;

constexpr int kTextTop = 8;
constexpr int kIconWidth = 80;
constexpr int kIconLeast = 72;
// The text starts this far from the icon's side of the box, and wraps that much short of its width.
constexpr int kTextIndent = 100;
constexpr int kTextWrapLoss = 110;
constexpr int kButtonGap = 4;
constexpr int kButtonRowInset = 4;
constexpr int kButtonHeightLoss = 16;
constexpr int kNaturalLimit = 100000;

using Answer = CVantorDlgMessage::Answer;

// Each set's buttons, left to right in a left-to-right layout.
const std::vector<Answer>& AnswersOfSet(UINT set)
{
    // Indexed by the style's low four bits, so the order is fixed, and the empty entry has to stay
    // to keep the last two at 7 and 8. Style 0x61 masks to 1 and gives OK and Cancel. The lists
    // are static because the function returns a reference.
    static const std::vector<Answer> sets[] = {
        {{kSingle, 1, 1, IDOK, false}},
        {{kLeft2, 1, 1, IDOK, false}, {kRight2, 2, 2, IDCANCEL, false}},
        {{kLeft3, 2, 2617, IDABORT, false}, {kMiddle3, 2740, 2740, IDRETRY, false}, {kRight3, 2741, 3923, IDIGNORE, false}},
        {{kLeft3, 2616, 1, IDYES, false}, {kMiddle3, 2617, 2, IDNO, false}, {kRight3, 2, 2617, IDCANCEL, false}},
        {{kLeft2, 2616, 1, IDYES, false}, {kRight2, 2617, 2, IDNO, false}},
        {{kLeft2, 2740, 2740, IDRETRY, false}, {kRight2, 2, 2, IDCANCEL, false}},
        {},
        {{kLeft3, 2740, 2740, IDRETRY, false}, {kMiddle3, 5846, 5846, kAnswerSaveAs, false},
            {kRight3, 2, 2617, IDCANCEL, false}},
        {{kLeft2, 1, 1, IDOK, false}, {kRight2, 3912, 3912, kAnswerRestore, true}},
    };
    static const std::vector<Answer> none;
    return set < std::size(sets) ? sets[set] : none;
}

}  // namespace

BEGIN_MESSAGE_MAP(CVantorDlgMessage, CBaseDialog)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CVantorDlgMessage::CVantorDlgMessage(
    const CString& text, const CDataStringID& caption, UINT style, const CString& optionText)
    : CBaseDialog(g_bRightToLeft ? kRightToLeftTemplate : kTemplate)
    , text(text)
    , optionText(optionText)
    , style(style)
{
    titlePhrase = caption;
    skin.ButtonState(SKIN_CLOSE) = SKIN_NORMAL;
    if ((style & kMessageLogoButton) != 0)
        skin.ButtonState(SKIN_LOGO) = SKIN_NORMAL;
}

int CVantorDlgMessage::IconOfStyle(UINT style)
{
    // The position in this table is the image's index in the strip: style 0x61 masks to 0x60,
    // which stands sixth and gives 5.
    static constexpr UINT kIcons[] = {0x30, 0x40, 0x20, 0x50, 0x10, 0x60, 0x70, 0x80, 0x90, 0xA0, 0xB0, 0xC0, 0xD0,
        0xE0, 0xF0, 0x100};
    const auto found = std::ranges::find(kIcons, style & kMessageIconMask);
    return found == std::end(kIcons) ? 0 : static_cast<int>(found - std::begin(kIcons));
}

std::vector<Answer> CVantorDlgMessage::AnswersOfStyle(UINT style)
{
    return AnswersOfSet(style & kMessageButtonSetMask);
}

int CVantorDlgMessage::DefaultButtonOfStyle(UINT style)
{
    const std::vector<Answer>& answers = AnswersOfSet(style & kMessageButtonSetMask);
    if (answers.empty())
        return 0;
    // The bit counts in the Yes/No set alone: 0x104 gives that set's second control, 21417, while
    // 0x101 still gives the first of its own set, 21416.
    const bool second = (style & kMessageButtonSetMask) == MB_YESNO && (style & kMessageSecondDefault) != 0;
    return answers[second ? 1 : 0].control;
}

void CVantorDlgMessage::DoDataExchange(CDataExchange* exchange)
{
    CBaseDialog::DoDataExchange(exchange);
    // Button n is bound to id n of kButtonIds; ButtonOf relies on this pairing to turn an id back
    // into an index.
    for (size_t at = 0; at < m_buttons.size(); ++at)
        DDX_Control(exchange, kButtonIds[at], m_buttons[at]);
    DDX_Control(exchange, kTextId, m_textLabel);
    DDX_Control(exchange, kOptionId, m_optionCheck);
    DDX_Control(exchange, kIconId, m_iconLabel);
    DDX_Check(exchange, kOptionId, optionChecked);
}

CCtrlButton& CVantorDlgMessage::ButtonOf(int control)
{
    // The id must be one of kButtonIds, since for any other the index would be 6, one past the
    // last button.
    const auto found = std::ranges::find(kButtonIds, control);
    return m_buttons[static_cast<size_t>(found - kButtonIds.begin())];
}

CRect CVantorDlgMessage::ControlRect(const CWnd& control) const
{
    CRect rect;
    control.GetWindowRect(&rect);
    ScreenToClient(&rect);
    return rect;
}

BOOL CVantorDlgMessage::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    m_textLabel.SetText(text);

    if (CGrfxImageList* const strip = FindImageList(kIconStrip))
        m_iconLabel.SetImage(CGrfxImage(strip, IconOfStyle(style), kIconSizeClass));
    m_iconLabel.SetHCenter(true);
    m_iconLabel.SetVCenter(true);

    CRect window;
    GetWindowRect(&window);
    const int width = window.Width() + UiMessageExtraWidth;
    // The text is laid out for the new width before the window takes it, because the height to set
    // depends on where the lines break at that width.
    const int growth = LayoutText(width);

    for (CCtrlButton& button : m_buttons)
        SetUpButton(button);
    if (!optionText.IsEmpty()) {
        m_optionCheck.SetWindowText(optionText);
        m_optionCheck.ShowWindow(SW_SHOW);
    }
    // A changed size sends WM_SIZE, so OnSize can run here while the buttons still lack their
    // captions and m_nVisibleButtons is 1. The buttons therefore need the second layout below,
    // after ApplyButtonSet.
    SetWindowPos(nullptr, 0, 0, width, window.Height() + growth, SWP_NOMOVE | SWP_NOZORDER);
    ApplyButtonSet();

    LayoutButtons();
    BringWindowToTop();
    SetActiveWindow();
    SetFocus();
    UpdateData(FALSE);
    // FALSE keeps the dialog manager from moving the focus that was set above.
    return FALSE;
}

void CVantorDlgMessage::SetUpButton(CCtrlButton& button)
{
    button.ModifyStyle(0, BS_OWNERDRAW);
    button.SetImageLayout(CCtrlButton::kImageLeading);
    button.SetFont(GetPhrase(kPhraseUiFontFaces), GetPhraseInt(kPhraseUiFontSize), 0);
    // The default button's bold caption keeps every button's width.
    button.painter.m_measureBold = true;
}

void CVantorDlgMessage::ApplyButtonSet()
{
    const std::vector<Answer> answers = AnswersOfStyle(style);
    const int defaultButton = DefaultButtonOfStyle(style);
    for (const Answer& answer : answers) {
        CCtrlButton& button = ButtonOf(answer.control);
        button.SetWindowText(GetPhrase(answer.textPhrase) + (answer.ellipsis ? L"..." : L""));
        button.SetImage(GetPhraseImage(answer.imagePhrase, 0), 0);
        button.painter.m_selected = answer.control == defaultButton;
        button.ShowWindow(SW_SHOW);
    }
    // An empty set leaves the count at 1, so LayoutButtons takes its single-button branch.
    if (!answers.empty())
        m_nVisibleButtons = static_cast<int>(answers.size());
    // Enter presses the default button; without one it does nothing (OnOK).
    if (defaultButton != 0)
        SetDefID(static_cast<UINT>(defaultButton));
}

int CVantorDlgMessage::LayoutText(int width)
{
    CRect icon = ControlRect(m_iconLabel);
    CRect label = ControlRect(m_textLabel);
    label.MoveToY(kTextTop);
    const CSize measured = CalcTextSize(GetUIFont(false)->GetFontForDC(nullptr), text, width - kTextWrapLoss, nullptr);
    int growth = 0;
    // The growth is measured against the label's present height, so it counts on the first call.
    // Once the label has its measured height, a repeat at the same width finds no difference, and
    // OnSize drops the result.
    if (measured.cy != label.Height()) {
        growth = measured.cy - label.Height();
        label.bottom = label.top + measured.cy;
    }
    growth = std::max(growth, UiHelpMarginExtra);

    // In a box 400 wide the icon spans 15 to 95, or 305 to 385 when right-to-left.
    const int iconLeft = g_bRightToLeft ? width - (kMargin + kIconWidth) : kMargin;
    // The icon's area is as high as the text, so the centred image stands level with its middle. A
    // text 40 high still gets 72, from 8 to 80; one of 200 gets 8 to 208.
    icon = CRect(iconLeft, label.top, iconLeft + kIconWidth, label.top + std::max(kIconLeast, label.Height()));
    if (g_bRightToLeft) {
        label.left = kMargin;
        label.right = width - kTextIndent - kMargin;
    } else {
        label.left = kTextIndent;
        label.right = width - kMargin;
    }
    m_iconLabel.MoveWindow(&icon);
    m_textLabel.MoveWindow(&label);
    return growth;
}

void CVantorDlgMessage::LayoutButtons()
{
    CRect client;
    GetClientRect(&client);
    const int centre = client.Width() / 2;
    const int top = client.bottom - UiHelpMargin + kButtonRowInset;
    const int height = UiHelpMargin - kButtonHeightLoss;

    const std::vector<Answer> answers = AnswersOfStyle(style);
    int width = 0;
    // Buttons shown together share the width of the widest one.
    for (const Answer& answer : answers)
        width = std::max(width, static_cast<int>(ButtonOf(answer.control).painter.CalcSize(kNaturalLimit, kNaturalLimit).cx));
    const auto place = [&](int control, int left, int buttonWidth) {
        ButtonOf(control).MoveWindow(left, top, buttonWidth, height);
    };
    if (m_nVisibleButtons == 3) {
        // With a client width of 400 and buttons 90 wide, the three start at 61, 155 and 249,
        // which leaves 4 between neighbours.
        place(g_bRightToLeft ? kRight3 : kLeft3, centre - width / 2 - kButtonGap - width, width);
        place(kMiddle3, centre - width / 2, width);
        place(g_bRightToLeft ? kLeft3 : kRight3, centre + width / 2 + kButtonGap, width);
    } else if (m_nVisibleButtons == 2) {
        place(g_bRightToLeft ? kRight2 : kLeft2, centre - width - kButtonGap / 2, width);
        place(g_bRightToLeft ? kLeft2 : kRight2, centre + kButtonGap / 2, width);
    } else {
        CCtrlButton& single = ButtonOf(kSingle);
        // Measured separately because the common width is 0 for a set without buttons.
        const int own = single.painter.CalcSize(kNaturalLimit, kNaturalLimit).cx;
        place(kSingle, centre - own / 2, own);
    }
}

BOOL CVantorDlgMessage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int control = LOWORD(wParam);
    if (std::ranges::find(kButtonIds, control) == kButtonIds.end())
        return CBaseDialog::OnCommand(wParam, lParam);
    // A button the set does not show answers nothing.
    for (const Answer& answer : AnswersOfStyle(style)) {
        if (answer.control == control) {
            // The check box is read first, so that an override of OnAnswer already finds
            // optionChecked up to date.
            UpdateData(TRUE);
            OnAnswer(answer.result);
        }
    }
    return TRUE;
}

void CVantorDlgMessage::OnAnswer(int result)
{
    // An override that returns without coming here keeps the box open, which is how
    // CVantorDlgMoveAll refuses input.
    EndDialog(result);
}

void CVantorDlgMessage::OnSize(UINT type, int cx, int cy)
{
    CBaseDialog::OnSize(type, cx, cy);
    // WM_SIZE can arrive during creation, before DoDataExchange has attached the controls, when
    // there is nothing to move yet.
    if (m_buttons[0].m_hWnd == nullptr)
        return;
    LayoutButtons();
    CRect client;
    GetClientRect(&client);
    LayoutText(client.Width());
    Invalidate();
}

int ShowVantorDlgMessage(const CString& text, const CDataStringID& caption, UINT style)
{
    CVantorDlgMessage box(text, caption, style, CString());
    return static_cast<int>(box.DoModal());
}
