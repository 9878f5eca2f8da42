#include "sharing/dialogs/VantorDlgServerUsers.h"

#include "controls/TipBalloons.h"
#include "controls/drop/CtrlDrop.h"
#include "controls/tree/CtrlTreeEditKinds.h"
#include "controls/tree/CtrlTreeNotify.h"
#include "sharing/client/SharingLoginDigest.h"
#include "sharing/client/VantorRemoteServerSettings.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>

namespace {

constexpr UINT kUsersTextPhrase = 5446;
constexpr UINT kUsersPhrase = 5447;
constexpr UINT kDeleteUserPhrase = 6554;
// OK and Cancel.
constexpr UINT kUsersStyle = 129;
constexpr UINT kEmailPhrase = 5780;
constexpr UINT kPermissionsPhrase = 5449;
constexpr UINT kAdministratePhrase = 5463;
constexpr UINT kModifyPhrase = 5450;
constexpr UINT kViewOnlyPhrase = 5451;
constexpr UINT kDepartmentPhrase = 6256;
constexpr UINT kDepartmentNotePhrase = 6553;
constexpr int kPermissionsModel = 2;
constexpr int kPermissionsWidth = 100;
constexpr int kLongestShownPassword = 105;
constexpr LPCTSTR kNewUserName = L"Username";

CString Number(long value)
{
    CString text;
    text.Format(L"%ld", value);
    return text;
}

}  // namespace

BEGIN_MESSAGE_MAP(CVantorDlgServerUsers, CVantorDlgServerSettings)
    ON_NOTIFY(TREEN_ITEMCLICK, kTreeId, &CVantorDlgServerUsers::OnRowClicked)
END_MESSAGE_MAP()

CVantorDlgServerUsers::CVantorDlgServerUsers(CVantorRemoteServerSettings* settings)
    : CVantorDlgServerSettings(kUsersTextPhrase, kUsersPhrase, kUsersStyle, kDeleteUserPhrase, settings)
    , m_permissions(this, kPermissionsModel)
{
    m_permissions.AddColumn(0, CDataStringID(static_cast<int>(kPermissionsPhrase)), 0, kPermissionsWidth);
    for (const auto& [phrase, data] : {std::pair{kAdministratePhrase, kAdministrateChoice},
             std::pair{kModifyPhrase, kModifyChoice}, std::pair{kViewOnlyPhrase, kViewOnlyChoice}}) {
        CDataTreeNode* const entry =
            m_permissions.InsertItem(CDataStringID(static_cast<int>(phrase)), TVI_ROOT, TVI_LAST, nullptr, false);
        entry->GetItem().SetData(data);
        entry->GetItem().SetStyle(CCtrlTree::kAltCheck | CCtrlTree::kRadioKind);
    }
}

CVantorDlgServerUsers::~CVantorDlgServerUsers() = default;

CString CVantorDlgServerUsers::PermissionText(int permission)
{
    if ((permission & kPermissionAdministrate) != 0)
        return GetPhrase(kAdministratePhrase);
    if ((permission & kPermissionModify) != 0)
        return GetPhrase(kModifyPhrase);
    return GetPhrase(kViewOnlyPhrase);
}

int CVantorDlgServerUsers::PermissionCode(const CString& text)
{
    if (text == GetPhrase(kAdministratePhrase))
        return kPermissionAdministrate;
    if (text == GetPhrase(kModifyPhrase))
        return kPermissionModify;
    return kPermissionViewOnly;
}

HTREEITEM CVantorDlgServerUsers::AddUserRow(const CString& name, int length, int permission,
    const CString& department, bool expanded, const CString& salt, const CString& digest, const CString& password,
    const CString& email)
{
    const HTREEITEM account = AddSpanningRow(name, kAccountRow, m_header, TVI_LAST, false);
    m_tree.SetItemBold(account, kNameColumn, true);
    m_tree.SetItemEditKind(account, kNameColumn, kEditText);
    const auto addValue = [&](HTREEITEM parent, DWORD data, const CString& label, const CString& value, int kind) {
        const HTREEITEM row = m_tree.InsertItem(label, parent, TVI_LAST);
        m_tree.SetItemText(row, kValueColumn, value);
        m_tree.SetItemEditKind(row, kValueColumn, kind);
        m_tree.SetItemData(row, data);
        return row;
    };
    const CString shownPassword =
        length > 0 ? CString(L'*', std::min(length, kLongestShownPassword)) : password;
    addValue(account, kPasswordRow, GetPhrase(kPasswordPhrase), shownPassword, kEditPassword);
    addValue(account, kEmailRow, GetPhrase(kEmailPhrase), email, kEditText);
    const HTREEITEM permissionRow =
        addValue(account, kPermissionRow, GetPhrase(kPermissionsPhrase), PermissionText(permission), kEditTreeChoice);
    addValue(permissionRow, kDepartmentRow, GetPhrase(kDepartmentPhrase), department, kEditText);
    m_rows.SetExpanded(CCtrlTree::GetNode(permissionRow), true);
    for (const auto& [data, value] : {std::pair{kSaltRow, salt}, std::pair{kDigestRow, digest}})
        m_tree.HideItem(addValue(account, data, CString(), value, kEditNone), true, false);
    AddDeleteRow(account);
    m_rows.SetExpanded(CCtrlTree::GetNode(account), expanded);
    return account;
}

void CVantorDlgServerUsers::FillFromSettings()
{
    const CDataXml::xml_node users(GetSettings().GetSettingsNode().find_child_record(L"users"));
    for (unsigned i = 0; i < users.child_count(); ++i) {
        const CDataXml::xml_node user = users.child_at(i);
        if (user.kind() != CDataXml::node_element)
            continue;
        AddUserRow(AttributeText(user, L"name"), user.find_attribute(L"len").value_as_long(),
            user.find_attribute(L"permission").value_as_long(), AttributeText(user, L"department"), false, AttributeText(user, L"salt"),
            AttributeText(user, L"hash"), CString(), AttributeText(user, L"email"));
    }
}

void CVantorDlgServerUsers::SaveToSettings()
{
    CDataXml::xml_node users = ReplaceSettingsChild(L"users");
    ForEachRecord(kAccountRow, [&](HTREEITEM account) {
        const auto value = [&](DWORD data) { return m_tree.GetItemText(FindBelow(account, data), kValueColumn); };
        const HTREEITEM passwordRow = FindBelow(account, kPasswordRow);
        const CString password = m_tree.GetItemText(passwordRow, kValueColumn);
        CString salt = value(kSaltRow);
        CString digest = value(kDigestRow);
        if (m_editedPasswords.count(passwordRow) != 0) {
            const SharingPasswordDigest made = MakePasswordDigest(password);
            salt = Number(made.salt);
            digest = made.digest;
        }
        CDataXml::xml_node user = users.append_child(CDataXml::node_element);
        user.set_name(L"user");
        user.append_attribute(L"name", m_tree.GetItemText(account, kNameColumn));
        user.append_attribute(L"len", Number(password.GetLength()));
        user.append_attribute(L"email", value(kEmailRow));
        user.append_attribute(L"permission", Number(PermissionCode(value(kPermissionRow))));
        user.append_attribute(L"department", value(kDepartmentRow));
        user.append_attribute(L"salt", salt);
        user.append_attribute(L"hash", digest);
    });
}

void CVantorDlgServerUsers::OnAddClicked()
{
    AddUserRow(kNewUserName, 0, kPermissionModify, CString(), true, CString(), CString(), CString(), CString());
}

void CVantorDlgServerUsers::OnRecordDeleting(HTREEITEM record)
{
    m_editedPasswords.erase(FindBelow(record, kPasswordRow));
}

void CVantorDlgServerUsers::OnRowClicked(NMHDR* notification, LRESULT*)
{
    const auto* const record = reinterpret_cast<const CCtrlTreeNotify*>(notification);
    if (record->column != kNameColumn || m_tree.GetItemData(record->item) != kDepartmentRow)
        return;
    const CRect anchor = TipAnchor(record->item, kNameColumn);
    ShowTipEx(GetPhrase(kDepartmentPhrase) + L'\r' + GetPhrase(kDepartmentNotePhrase), &anchor, kDepartmentTipTime, 0,
        0, m_hWnd, 0, {}, 0, {}, 0);
}

void CVantorDlgServerUsers::OnBeginEdit(CCtrlTree* control, CDataTreeNode* item, CCtrlDrop* drop)
{
    CCtrlTree* const page = drop != nullptr ? drop->GetDropTree() : nullptr;
    if (control != &m_tree || page == nullptr || item->GetItem().GetData() != kPermissionRow)
        return;
    page->SetDataTree(&m_permissions, true, false, true);
    const CString current = control->GetItemText(item, kValueColumn);
    if (current.IsEmpty())
        return;
    if (const HTREEITEM entry = page->FindItemByText(current, 0, TVI_ROOT, true))
        page->SetCheck(entry, true, 1, false);
}

void CVantorDlgServerUsers::OnItemEdited(CCtrlTree* control, CDataTreeNode* item, int column)
{
    if (control == &m_tree && column == kValueColumn && item->GetItem().GetData() == kPasswordRow)
        m_editedPasswords.insert(item);
}
