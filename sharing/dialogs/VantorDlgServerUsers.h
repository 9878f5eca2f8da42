#pragma once
// The server's user accounts: name, password, e-mail, permission and department, read from and
// written back to the settings' "users" element. A password is never kept: an account keeps its
// length, a salt and the digest. A password row the user did not edit keeps its salt and digest; an
// edited one gets new ones, whatever it holds.

#include "sharing/dialogs/VantorDlgServerSettings.h"

#include <set>

class CVantorDlgServerUsers : public CVantorDlgServerSettings {
public:
    static constexpr DWORD kAccountRow = 5;
    static constexpr DWORD kPasswordRow = 6;
    static constexpr DWORD kEmailRow = 7;
    static constexpr DWORD kSaltRow = 8;
    static constexpr DWORD kDigestRow = 9;
    static constexpr DWORD kPermissionRow = 10;
    static constexpr DWORD kDepartmentRow = 11;
    // The permission choices' data words.
    static constexpr DWORD kModifyChoice = 12;
    static constexpr DWORD kViewOnlyChoice = 13;
    static constexpr DWORD kAdministrateChoice = 14;
    // The permission codes as the servers read them, bit by bit.
    static constexpr int kPermissionModify = 1;
    static constexpr int kPermissionViewOnly = 2;
    static constexpr int kPermissionAdministrate = 4;
    // How long the department's explanation stays.
    static constexpr int kDepartmentTipTime = 7000;

    explicit CVantorDlgServerUsers(CVantorRemoteServerSettings* settings);
    ~CVantorDlgServerUsers() override;

    // One account's rows after the others; the password shows as `length` asterisks when above 0.
    HTREEITEM AddUserRow(const CString& name, int length, int permission, const CString& department, bool expanded,
        const CString& salt, const CString& digest, const CString& password, const CString& email);

    CDataTree& GetPermissionChoices() { return m_permissions; }

    // The dialog's own rows' drop page: the permission choices, the cell's one checked.
    void OnBeginEdit(CCtrlTree* control, CDataTreeNode* item, CCtrlDrop* drop) override;
    void OnItemEdited(CCtrlTree* control, CDataTreeNode* item, int column) override;

protected:
    void FillFromSettings() override;
    void SaveToSettings() override;
    void OnAddClicked() override;
    void OnRecordDeleting(HTREEITEM record) override;

    void OnRowClicked(NMHDR* notification, LRESULT* result);

    DECLARE_MESSAGE_MAP()

private:
    static CString PermissionText(int permission);
    static int PermissionCode(const CString& text);

    CDataTree m_permissions;
    // The password rows whose text the user edited.
    std::set<HTREEITEM> m_editedPasswords;
};
