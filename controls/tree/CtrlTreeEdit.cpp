#include "controls/tree/CtrlTreeEdit.h"

#include "controls/ControlMessages.h"
#include "controls/CtrlTip.h"
#include "controls/TipBalloons.h"
#include "controls/tree/TreeEditorNotices.h"
#include "platform/mfc/WindowMessageEntries.h"
#include "platform/ui/dialogs/DialogNavigation.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/input/KeyboardLayout.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/controls/Edit.h"
#include "platform/win/Locale.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

namespace {

constexpr UINT kCapsLockNotePhrase = 5598;
constexpr UINT kInputLanguageNotePhrase = 6304;
constexpr int kNoteMilliseconds = 4000;
constexpr WORD kEnglish = 9;

// The language of the calling thread's keyboard layout, named in that language.
CString KeyboardLanguageName(LANGID language)
{
    wchar_t name[128] = L"";
    ::GetLocaleInfoW(MAKELCID(language, SORT_DEFAULT), LOCALE_SNATIVELANGNAME, name, 128);
    return name;
}

}  // namespace

BEGIN_MESSAGE_MAP(CCtrlTreeEdit, CCtrlEdit)
    ON_CONTROL_REFLECT(EN_KILLFOCUS, &CCtrlTreeEdit::OnKillFocusReflect)
    ON_CONTROL_REFLECT(EN_CHANGE, &CCtrlTreeEdit::OnChangeReflect)
    ON_WM_GETDLGCODE()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_MESSAGE(WM_APP_TREE_EDIT_KEY, &CCtrlTreeEdit::OnEditKey)
    ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

void CCtrlTreeEdit::OnKillFocusReflect()
{
    TellTree(*this, WM_APP_TREE_EDIT_KILLFOCUS, reinterpret_cast<LPARAM>(m_hWnd));
}

void CCtrlTreeEdit::OnChangeReflect()
{
    m_bModified = true;
}

UINT CCtrlTreeEdit::OnGetDlgCode()
{
    return CCtrlEdit::OnGetDlgCode() | DLGC_WANTALLKEYS;
}

void CCtrlTreeEdit::OnKeyDown(UINT key, UINT repeats, UINT flags)
{
    if (!IsMultiLine()) {
        if (key == VK_UP || key == VK_DOWN) {
            TellTree(*this, WM_APP_TREE_EDIT_KEY, key);
            return;
        }
        if (key == VK_LEFT || key == VK_RIGHT) {
            const bool rightAligned = (GetExStyle() & WS_EX_RIGHT) != 0;
            const UINT towardsStart = rightAligned ? VK_RIGHT : VK_LEFT;
            // Text aligned against the layout runs the other way on the screen than the tree's cells.
            const UINT reported = rightAligned != g_bRightToLeft ? (key == VK_LEFT ? VK_RIGHT : VK_LEFT) : key;
            int start = 0;
            int end = 0;
            GetSel(start, end);
            const bool leaves = key == towardsStart ? start == 0 && end == 0
                                                    : start == GetWindowTextLength() && end == start;
            if (leaves) {
                TellTree(*this, WM_APP_TREE_EDIT_KEY, reported);
                return;
            }
        }
    }
    CCtrlEdit::OnKeyDown(key, repeats, flags);
}

void CCtrlTreeEdit::OnChar(UINT character, UINT repeats, UINT flags)
{
    switch (character) {
    case VK_TAB: TellTree(*this, WM_APP_TREE_EDIT_KEY, VK_TAB); return;
    case VK_RETURN:
        if (IsMultiLine())
            break;
        TellTree(*this, WM_APP_TREE_EDIT_RETURN, reinterpret_cast<LPARAM>(m_hWnd));
        return;
    case VK_ESCAPE: TellTree(*this, WM_APP_TREE_END_EDIT, reinterpret_cast<LPARAM>(m_hWnd)); return;
    default: break;
    }
    CCtrlEdit::OnChar(character, repeats, flags);
    if (GetStyle() & ES_PASSWORD)
        UpdatePasswordNotes();
}

void CCtrlTreeEdit::UpdatePasswordNotes()
{
    const bool noteShown = m_bCapsLockWarned || m_bLanguageWarned;
    if (GetWindowTextLength() == 0) {
        if (noteShown) {
            m_bCapsLockWarned = false;
            m_bLanguageWarned = false;
            HideTip();
        }
        return;
    }
    if ((::GetKeyState(VK_CAPITAL) & 1) && !m_bCapsLockWarned) {
        m_bCapsLockWarned = true;
        ShowTipAtWindow(GetPhrase(kCapsLockNotePhrase), m_hWnd, kNoteMilliseconds, CCtrlTip::kAbove, 0);
        return;
    }
    const LANGID language = LOWORD(reinterpret_cast<DWORD_PTR>(::GetKeyboardLayout(0)));
    if ((language & 0x3FF) == kEnglish) {
        // Only a note of ours: the current tip may be another window's.
        if (noteShown)
            HideTip();
    } else if (!m_bLanguageWarned) {
        m_bLanguageWarned = true;
        ShowTipAtWindow(GetPhrase(kInputLanguageNotePhrase) + L" " + KeyboardLanguageName(language) + L".", m_hWnd,
            kNoteMilliseconds, CCtrlTip::kAbove, 0);
    }
}

LRESULT CCtrlTreeEdit::OnEditKey(WPARAM, LPARAM key)
{
    TellTree(*this, WM_APP_TREE_EDIT_KEY, key);
    return 0;
}

void CCtrlTreeEdit::OnCaptureChanged(CWnd* capturing)
{
    CCtrlEdit::OnCaptureChanged(capturing);
    TellTreeOfCapture(*this, capturing);
}

bool CCtrlTreeEdit::IsMultiLine() const
{
    return (GetStyle() & ES_MULTILINE) != 0;
}
