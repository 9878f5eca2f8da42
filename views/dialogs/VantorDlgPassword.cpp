#include "views/dialogs/VantorDlgPassword.h"

#include "app/VantorFilePassword.h"
#include "controls/tree/CtrlTreeEditKinds.h"
#include "vocabulary/PhraseLookup.h"

namespace {

// OK and Cancel with the locked cloud.
constexpr UINT kPasswordStyle = 161;
constexpr UINT kWrongPassword = 2813;

}  // namespace

BEGIN_MESSAGE_MAP(CVantorDlgPassword, CVantorDlgProperties)
    ON_WM_TIMER()
    ON_NOTIFY(TREEN_ITEMEDITED, kTreeId, &CVantorDlgPassword::OnTreeItemEdited)
END_MESSAGE_MAP()

CVantorDlgPassword::CVantorDlgPassword(
    bool newPassword, const CString& text, const CString& caption, bool showWrongPasswordTip, bool strongRule)
    : CVantorDlgProperties(text, caption, kPasswordStyle, kFitRows)
    , newPassword(newPassword)
    , strongRule(strongRule)
    , showWrongPasswordTip(showWrongPasswordTip)
{
    m_bFormKeys = true;
    AddValueRow(kPasswordRow, kPasswordPhrase, CString(), kEditPassword);
    if (newPassword) {
        AddValueRow(kRetypeRow, kRetypePhrase, CString(), kEditPassword);
        AddPasswordNotes(strongRule);
    }
}

BOOL CVantorDlgPassword::OnInitDialog()
{
    CVantorDlgProperties::OnInitDialog();
    for (const DWORD row : {kPasswordRow, kRetypeRow})
        m_tree.SetItemText(FindRow(row), kValueColumn, password);
    SetForegroundWindow();
    if (showWrongPasswordTip)
        SetTimer(kWrongPasswordTimer, kWrongPasswordDelay, nullptr);
    m_tree.EditItem(FindRow(kPasswordRow), kValueColumn, false, 0);
    return FALSE;
}

void CVantorDlgPassword::OnTimer(UINT_PTR id)
{
    CVantorDlgProperties::OnTimer(id);
    if (id != kWrongPasswordTimer)
        return;
    KillTimer(kWrongPasswordTimer);
    ShowItemTip(GetPhrase(kWrongPassword), kPasswordRow, kTipTime, kValueColumn);
}

void CVantorDlgPassword::OnAnswer(int result)
{
    if (result != IDOK) {
        CVantorDlgProperties::OnAnswer(result);
        return;
    }
    const CString entered = GetValue(kPasswordRow);
    if (strongRule && !IsStrongPassword(entered)) {
        ShowItemTip(GetPhrase(kWeakPasswordPhrase), kPasswordRow, kTipTime, kValueColumn);
        return;
    }
    if (newPassword && GetValue(kRetypeRow) != entered) {
        ShowItemTip(GetPhrase(kMismatchPhrase), kPasswordRow, kTipTime, kValueColumn);
        return;
    }
    password = entered;
    CVantorDlgProperties::OnAnswer(IDOK);
}

void CVantorDlgPassword::OnTreeItemEdited(NMHDR* notification, LRESULT*)
{
    if (!newPassword && EndedWithEnter(notification, kPasswordRow))
        OnAnswer(IDOK);
}
