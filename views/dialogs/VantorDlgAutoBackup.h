#pragma once
// Automatic Backup: whether a copy is made after each save, into which folder and another one, and
// how many megabytes the copies of one file may take, as rows 101 (Yes/No, its children greyed and
// collapsed while off), 103 and 104 (folders, with links that open them, and on 104 one that empties
// it) and 102 (the limit). While on, OK wants a folder and a limit above 0.

#include "app/VantorFrameDialogs.h"
#include "views/dialogs/VantorDlgProperties.h"

class CVantorDlgAutoBackup : public CVantorDlgProperties {
public:
    static constexpr DWORD kEnabledRow = 101;
    static constexpr DWORD kLimitRow = 102;
    static constexpr DWORD kFolderRow = 103;
    static constexpr DWORD kOtherFolderRow = 104;
    static constexpr int kDeleteColumn = 2;
    static constexpr int kOpenColumn = 3;

    explicit CVantorDlgAutoBackup(const CVantorAutoBackupSettings& start);

    void OnAnswer(int result) override;
    // The rows greyed, collapsed or not by the enabled flag.
    void UpdateStates();

    // In: the settings shown; out, after OK: those entered.
    CVantorAutoBackupSettings settings;

protected:
    BOOL OnInitDialog() override;
    void OnItemEdited(NMHDR* notification, LRESULT* result);
    void OnLinkClicked(NMHDR* notification, LRESULT* result);

    DECLARE_MESSAGE_MAP()

private:
    HTREEITEM AddRow(HTREEITEM parent, DWORD data, const CString& name, const CString& value, int editKind);
    void AddLink(HTREEITEM row, int column, UINT imagePhrase);
};
