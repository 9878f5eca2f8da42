#pragma once
// The name of a new file, and with it a password entered twice: a property dialog of rows 1 (name),
// 2 (password) and 3 (retyped), with the notes on the password and the caller's own note. The name
// comes out trimmed of blanks at its ends and around backslashes, with doubled and leading
// backslashes dropped; an empty one, one that ends with a backslash and the unchanged starting name
// are refused at row 1, a weak password under the strength rule and a mismatched retype at row 2.

#include "views/dialogs/VantorDlgProperties.h"

class CVantorDlgFileName : public CVantorDlgProperties {
public:
    static constexpr DWORD kNameRow = 1;
    static constexpr DWORD kPasswordRow = 2;
    static constexpr DWORD kRetypeRow = 3;

    // An empty note shows none.
    CVantorDlgFileName(bool withPassword, bool strongPassword, const CString& note);

    // The name as entered, cleaned of the blanks and backslashes that cannot be meant.
    static CString NormalizeName(CString name);

    void OnAnswer(int result) override;

    // In: the name shown at the start; out, after 1: the name accepted.
    CString fileName;
    const bool withPassword;
    const bool strongPassword;
    // Out, after 1: the password entered, empty for none.
    CString password;

protected:
    BOOL OnInitDialog() override;
    // Enter that closes the name's editor accepts a dialog without password rows.
    void OnTreeItemEdited(NMHDR* notification, LRESULT* result);

    DECLARE_MESSAGE_MAP()

private:
    CString m_strStartName;
};
