#include "app/VantorAboutBox.h"

#include "app/ProgramVersion.h"
#include "controls/ControlMessages.h"
#include "controls/message/IntelliHelpView.h"
#include "foundation/data/DataStringID.h"
#include "platform/ui/dialogs/DialogManager.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTree.h"
#include "vocabulary/GrfxImage.h"
#include "vocabulary/PhraseLookup.h"

namespace {

constexpr UINT kProductPhrase = 128;
constexpr UINT kVersionPhrase = 1765;
constexpr UINT kReleaseDatePhrase = 1766;
constexpr UINT kOkPhrase = 1;
constexpr int kAboutIconSizeClass = 2;
constexpr int kAboutSize = 300;
constexpr int kAboutImageSize = 48;

// The acknowledgements that the libraries the program is built with ask for.
constexpr wchar_t kLibraryNotices[] =
    L"This product includes cryptographic software of the OpenSSL Project for use in the OpenSSL Toolkit "
    L"(https://www.openssl.org/).\n"
    L"This software is based in part on the work of the Independent JPEG Group.";
constexpr wchar_t kCopyingWarning[] =
    L"This program is protected by copyright law. Copying or distributing it, or any part of it, without "
    L"the permission of its makers is not allowed.";

}  // namespace

CString GetAboutText()
{
    const CString icon = GetPhraseImage(kProductPhrase, kAboutIconSizeClass).GetKeyText();
    CString text;
    text.Format(L"|{%s}+{}+{%s: %s\n%s: %s}", icon.IsEmpty() ? CString() : L"[" + icon + L"]", GetPhrase(kVersionPhrase),
                GetProgramVersion(false), GetPhrase(kReleaseDatePhrase), CString(__DATE__));
    text.AppendFormat(L"|{}+{}+{%s, the Vantor project. All rights reserved.\n\n%s}", GetPhrase(kProductPhrase), kLibraryNotices);
    text.AppendFormat(L"|{}+{Warning:}+{%s}", kCopyingWarning);
    return text;
}

namespace {

// The message window has no button of its own.
CString OkLink()
{
    const CString ok = GetPhraseImage(kOkPhrase, kAboutIconSizeClass).GetKeyText();
    CString link;
    link.Format(L"@{}+{%s>%s}+{%d}", ok.IsEmpty() ? CString() : L"[" + ok + L"]", GetPhrase(kOkPhrase), IDOK);
    return link;
}

void (*g_aboutBoxShower)() = nullptr;

}  // namespace

void SetAboutBoxShower(void (*shower)())
{
    g_aboutBoxShower = shower;
}

CVantorAboutBox::CVantorAboutBox()
    : CIntelliHelpDlg(GetAboutText() + OkLink(), nullptr)
{
    titlePhrase = CDataStringID(kProductPhrase);
    width = kAboutSize;
    height = kAboutSize;
    closeAnswer = IDCANCEL;
    CIntelliHelpView& view = *GetView();
    view.m_sectionPictureSize = kAboutImageSize;
    view.m_enterAnswer = IDOK;
    view.m_escapeAnswer = IDCANCEL;
}

BOOL CVantorAboutBox::OnInitDialog()
{
    // A dialog of its own rather than a tip: the window manager gives it the keyboard.
    ModifyStyleEx(WS_EX_TOOLWINDOW, 0);
    const BOOL focusSet = CIntelliHelpDlg::OnInitDialog();
    // The modal run disabled the frame; the window manager keeps the box above it as its owner's.
    if (const HWND owner = ::GetWindow(m_hWnd, GW_OWNER))
        ::EnableWindow(owner, TRUE);
    return focusSet;
}

LRESULT CVantorAboutBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_APP_HELP_FOCUS_LOST) {
        const HWND focus = reinterpret_cast<HWND>(wParam);
        if (focus != m_hWnd && !::IsChild(m_hWnd, focus))
            EndDialog(IDCANCEL);
        return 0;
    }
    return CIntelliHelpDlg::WindowProc(message, wParam, lParam);
}

void ShowAboutBox()
{
    // The press on the Version button may still hold the mouse.
    ::ReleaseCapture();
    if (g_aboutBoxShower != nullptr) {
        g_aboutBoxShower();
        return;
    }
    CVantorAboutBox box;
    box.DoModal();
}
