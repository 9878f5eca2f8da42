// The main frame's caption strip beyond its menu buttons: the command buttons, the version and the
// institution's name, and where they stand.

#include "app/VantorMainFrame.h"

#include "app/ProgramVersion.h"
#include "app/VantorUIThread.h"
#include "graphics/theme/FontSizeOption.h"
#include "graphics/theme/ThemeColors.h"
#include "document/VantorDoc.h"
#include "model/institution/ObjSchool.h"
#include "platform/ui/painting/Redraw.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/controls/Button.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>

namespace {

// A command button: its command, whose phrase gives the image and the name, and its description.
struct CommandButton {
    UINT command;
    UINT phrase;
    UINT description;
};
constexpr std::array<CommandButton, 5> kCommandButtons{{
    {ID_TELEGRAM, 6471, 6494},
    {ID_EMAIL, 5780, 6493},
    {ID_WEBSITE, 5778, 6626},
    {ID_PRINT_EXPORT, 3914, 5650},
    {ID_NOTIFICATIONS, 5593, 5651},
}};
constexpr UINT kInstitutionPhrase = 5295;
constexpr int kNotificationFlashes = 9;

// The command buttons' width, and the gaps of their places.
constexpr int kCommandWidth = 33;
constexpr int kNameGap = 3;
constexpr int kVersionGap = 2;
constexpr int kVersionRightToLeft = 4;
constexpr int kMeasureLimit = 100000;

// The left edge of command button n (0 Telegram to 4 Notifications) for the client width.
int CommandButtonLeft(int index, int width, bool rightToLeft)
{
    const int fromEnd = 5 - index;  // Telegram is 5 buttons from the end
    return rightToLeft ? (fromEnd - 1) * kCommandWidth + 2 + 5 * fromEnd
                       : width - fromEnd * kCommandWidth - 2 - 5 * (fromEnd - 1);
}

// Transparent over the strip's background; its command goes to the frame.
void MakeCaptionButton(CCtrlButton& button, CWnd& strip, CWnd& frame, UINT command, DWORD style, const CString& text,
    UINT imagePhrase)
{
    button.commandWindow = &frame;
    button.transparent = true;
    button.Create(text, WS_CHILD | BS_OWNERDRAW | style, CRect(0, 0, 0, 0), &strip, command);
    button.SetImage(GetPhraseImage(imagePhrase, 2), 0);
}

}  // namespace

void CVantorMainFrame::CreateCaptionButtons()
{
    for (size_t index = 0; index < kCommandButtons.size(); ++index) {
        const CommandButton& command = kCommandButtons[index];
        CCtrlButton& button = m_commandButtons[index];
        button.textColor = GetThemeColor(THEME_FRAME);
        MakeCaptionButton(button, m_wndCaptionStrip, *this, command.command, 0, CString(), command.phrase);
        button.SetTip(CDataStringID(static_cast<int>(command.description), L"\r", static_cast<int>(command.phrase)));
    }

    CString version;
    version.Format(L"%d.%d", kProgramMajorVersion, kProgramMinorVersion);
    // Drawn as its text alone, in the link colour while pressed.
    m_btnVersion.painterMode = false;
    m_btnVersion.textColor = GetThemeColor(THEME_FRAME);
    m_btnVersion.pressedTextColor = GetThemeColor(THEME_LINK);
    MakeCaptionButton(m_btnVersion, m_wndCaptionStrip, *this, ID_VERSION, WS_VISIBLE, version, ID_VERSION);

    MakeCaptionButton(m_btnInstitution, m_wndCaptionStrip, *this, ID_INSTITUTION_NAME, 0, CString(),
        kInstitutionPhrase);
    const int fontSize = GetPhraseInt(kPhraseUiFontSize) + (IsFontSizeNormal() ? 10 : 20);
    m_btnInstitution.SetFont(GetPhrase(kPhraseUiFontFaces), fontSize, 0);
    m_btnInstitution.painter.m_fontSize = fontSize;
}

CCtrlButton* CVantorMainFrame::GetCaptionButton(UINT command)
{
    for (CCtrlButton& button : m_commandButtons)
        if (static_cast<UINT>(button.GetDlgCtrlID()) == command)
            return &button;
    if (command == ID_VERSION)
        return &m_btnVersion;
    return command == ID_INSTITUTION_NAME ? &m_btnInstitution : nullptr;
}

CString CVantorMainFrame::GetInstitutionText() const
{
    const CVantorDoc* const document = m_thread.GetDocument();
    CObjSchool* const school = document != nullptr ? document->GetSchool() : nullptr;
    if (school == nullptr)
        return CString();
    CString department = school->GetCurrentDepartment();
    if (department.IsEmpty() && school->m_departments.GetCount() == 1)
        department = school->m_departments.GetAt(0).m_strText;
    CString text = school->m_strName;
    if (!department.IsEmpty())
        text += L" (" + department + L")";
    return text;
}

void CVantorMainFrame::LayoutCaptionStrip()
{
    CCtrlToolBar& strip = m_wndCaptionStrip;
    if (strip.m_hWnd == nullptr || strip.GetButtonCount() == 0)
        return;
    strip.SendMessage(WM_SETREDRAW, FALSE);
    CRect client;
    GetClientRect(&client);
    const CRect first = strip.GetItemRect(0);
    const CRect last = strip.GetItemRect(strip.GetButtonCount() - 1);
    const int width = client.Width();
    const bool rightToLeft = g_bRightToLeft;

    const CString name = GetInstitutionText();
    m_btnInstitution.SetWindowText(name);
    m_btnInstitution.painter.SetText(CDataStringID(name));
    m_btnInstitution.ShowWindow(name.IsEmpty() ? SW_HIDE : SW_SHOW);
    const int versionWidth = std::min(m_btnVersion.GetIdealSize().cx, kMeasureLimit);
    const int nameWidth = std::min(m_btnInstitution.GetIdealSize().cx, kMeasureLimit);

    for (size_t index = 0; index < m_commandButtons.size(); ++index)
        m_commandButtons[index].MoveWindow(CommandButtonLeft(static_cast<int>(index), width, rightToLeft), first.top,
            kCommandWidth, first.Height(), TRUE);
    m_btnVersion.MoveWindow(rightToLeft ? kVersionRightToLeft : width - versionWidth - kVersionGap, first.top,
        versionWidth, first.Height(), TRUE);

    const int telegram = CommandButtonLeft(0, width, rightToLeft);
    CRect area = rightToLeft ? CRect(telegram + kCommandWidth + kNameGap, last.top, last.left - kNameGap, last.bottom)
                             : CRect(last.right + kNameGap, last.top, telegram - kNameGap, last.bottom);
    if (nameWidth < area.Width()) {
        const int centred = client.CenterPoint().x - nameWidth / 2;
        area.left = rightToLeft ? std::min(area.right - nameWidth, centred + 4) : std::max(area.left, centred);
        area.right = area.left + nameWidth;
    }
    m_btnInstitution.MoveWindow(&area, TRUE);

    strip.SendMessage(WM_SETREDRAW, TRUE);
    strip.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
}

void CVantorMainFrame::ShowCommandButtons(bool shown)
{
    for (CCtrlButton& button : m_commandButtons)
        button.ShowWindow(shown ? SW_SHOW : SW_HIDE);
    m_btnVersion.ShowWindow(shown ? SW_HIDE : SW_SHOW);
}

void CVantorMainFrame::ShowDocumentButtons()
{
    m_connectionActivity = {};
    ShowCommandButtons(true);
    LayoutCaptionStrip();
    UpdateConnectionIndicator();
}

void CVantorMainFrame::FlashNotificationsButton()
{
    m_commandButtons.back().Flash(kNotificationFlashes);
}

void CVantorMainFrame::HideDocumentButtons()
{
    ShowCommandButtons(false);
    m_btnInstitution.ShowWindow(SW_HIDE);
}

LRESULT CVantorMainFrame::OnInstitutionChanged(WPARAM, LPARAM)
{
    LayoutCaptionStrip();
    return 0;
}
