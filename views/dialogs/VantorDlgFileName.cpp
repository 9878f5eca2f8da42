#include "views/dialogs/VantorDlgFileName.h"

#include "app/VantorFilePassword.h"
#include "controls/tree/CtrlTreeEditKinds.h"
#include "vocabulary/PhraseLookup.h"

namespace {

constexpr UINT kNamePrompt = 5460;
constexpr UINT kPasswordPrompt = 5494;
constexpr UINT kCaption = 3415;
// OK and Cancel with the server's picture.
constexpr UINT kFileNameStyle = 145;
constexpr UINT kNamePhrase = 3415;

CString PromptOf(bool withPassword)
{
    return withPassword ? GetPhrase(kNamePrompt) + L" " + GetPhrase(kPasswordPrompt) : GetPhrase(kNamePrompt);
}

// Until none is left, as one pass may make a new one.
void ReplaceAll(CString& text, const wchar_t* from, const wchar_t* to)
{
    while (text.Replace(from, to) != 0) {
    }
}

}  // namespace

BEGIN_MESSAGE_MAP(CVantorDlgFileName, CVantorDlgProperties)
    ON_NOTIFY(TREEN_ITEMEDITED, kTreeId, &CVantorDlgFileName::OnTreeItemEdited)
END_MESSAGE_MAP()

CVantorDlgFileName::CVantorDlgFileName(bool withPassword, bool strongPassword, const CString& note)
    : CVantorDlgProperties(PromptOf(withPassword), GetPhrase(kCaption), kFileNameStyle, kFitRows)
    , withPassword(withPassword)
    , strongPassword(strongPassword)
{
    m_bFormKeys = true;
    const HTREEITEM name = AddValueRow(kNameRow, kNamePhrase, CString(), kEditText);
    if (withPassword) {
        m_tree.SetItemBold(name, 0, true, false, kValueColumn);
        AddValueRow(kPasswordRow, kPasswordPhrase, CString(), kEditPassword);
        AddValueRow(kRetypeRow, kRetypePhrase, CString(), kEditPassword);
        AddPasswordNotes(strongPassword);
    }
    if (!note.IsEmpty()) {
        if (!withPassword)
            AddNoteRow(CString(), 0);
        AddNoteRow(note, kNoteImagePhrase);
    }
}

CString CVantorDlgFileName::NormalizeName(CString name)
{
    name.Trim();
    ReplaceAll(name, L" \\", L"\\");
    ReplaceAll(name, L"\\ ", L"\\");
    ReplaceAll(name, L"\\\\", L"\\");
    name.TrimLeft(L'\\');
    return name;
}

BOOL CVantorDlgFileName::OnInitDialog()
{
    CVantorDlgProperties::OnInitDialog();
    m_strStartName = fileName;
    const HTREEITEM name = FindRow(kNameRow);
    m_tree.SetItemText(name, kValueColumn, fileName);
    if (m_tree.EditItem(name, kValueColumn, false, 0)) {
        const int end = fileName.GetLength();
        m_tree.GetVisibleEdit().SetSel(end, end);
    }
    return FALSE;
}

void CVantorDlgFileName::OnAnswer(int result)
{
    if (result != IDOK) {
        CVantorDlgProperties::OnAnswer(result);
        return;
    }
    const CString name = NormalizeName(GetValue(kNameRow));
    if (name.IsEmpty() || name == m_strStartName || name.Right(1) == L"\\") {
        ShowItemTip(GetPhrase(kNamePrompt), kNameRow, kTipTime, kValueColumn);
        return;
    }
    CString entered;
    if (withPassword) {
        entered = GetValue(kPasswordRow);
        if (strongPassword && !IsStrongPassword(entered)) {
            ShowItemTip(GetPhrase(kWeakPasswordPhrase), kPasswordRow, kTipTime, kValueColumn);
            return;
        }
        if (GetValue(kRetypeRow) != entered) {
            ShowItemTip(GetPhrase(kMismatchPhrase), kPasswordRow, kTipTime, kValueColumn);
            return;
        }
    }
    fileName = name;
    password = entered;
    CVantorDlgProperties::OnAnswer(IDOK);
}

void CVantorDlgFileName::OnTreeItemEdited(NMHDR* notification, LRESULT*)
{
    if (!withPassword && EndedWithEnter(notification, kNameRow))
        OnAnswer(IDOK);
}
