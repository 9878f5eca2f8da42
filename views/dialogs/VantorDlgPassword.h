#pragma once
// A file's password: that of a protected file being opened, or a new one entered twice (rows 1 and 2)
// with the notes on what it must hold. Asked again after a wrong one, it points at row 1 with the
// wrong-password balloon a moment after it opens. A weak password under the strength rule and a
// mismatched retype are shown at row 1.

#include "views/dialogs/VantorDlgProperties.h"

class CVantorDlgPassword : public CVantorDlgProperties {
public:
    static constexpr DWORD kPasswordRow = 1;
    static constexpr DWORD kRetypeRow = 2;
    static constexpr UINT_PTR kWrongPasswordTimer = 100;
    static constexpr UINT kWrongPasswordDelay = 250;

    CVantorDlgPassword(bool newPassword, const CString& text, const CString& caption, bool showWrongPasswordTip,
        bool strongRule);

    void OnAnswer(int result) override;

    const bool newPassword;
    const bool strongRule;
    const bool showWrongPasswordTip;
    // In: the cells' starting text; out, after 1: the password entered.
    CString password;

protected:
    BOOL OnInitDialog() override;
    void OnTimer(UINT_PTR id);
    // Enter that closes the password's editor submits when nothing is to be retyped.
    void OnTreeItemEdited(NMHDR* notification, LRESULT* result);

    DECLARE_MESSAGE_MAP()
};
