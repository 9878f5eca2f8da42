/*
 * Edits a server's announcements as rows of a tree, with the tree as the working copy.
 * FillFromSettings turns the XML elements into rows, the user edits, adds or deletes them there,
 * and SaveToSettings builds the element anew from the rows that are left. Both loading and the Add
 * link go through AddAnnouncementRow, so all announcements have the same row structure, which
 * saving relies on.
 */
#include "sharing/dialogs/VantorDlgServerAnnouncements.h"

#include "controls/tree/CtrlTreeEditKinds.h"
#include "sharing/client/VantorRemoteServerSettings.h"
#include "vocabulary/PhraseLookup.h"

namespace {

constexpr UINT kAnnouncementsTextPhrase = 6562;
constexpr UINT kAnnouncementsPhrase = 6561;
constexpr UINT kDeleteAnnouncementPhrase = 6563;
constexpr UINT kNewTitlePhrase = 3595;
// OK and Cancel.
constexpr UINT kAnnouncementsStyle = 241;

}  // namespace

CVantorDlgServerAnnouncements::CVantorDlgServerAnnouncements(CVantorRemoteServerSettings* settings)
    : CVantorDlgServerSettings(
          kAnnouncementsTextPhrase, kAnnouncementsPhrase, kAnnouncementsStyle, kDeleteAnnouncementPhrase, settings)
{
}

CVantorDlgServerAnnouncements::~CVantorDlgServerAnnouncements() = default;

HTREEITEM CVantorDlgServerAnnouncements::AddAnnouncementRow(
    const CString& title, const CString& text, bool expanded, bool first)
{
    // The Add link is itself a row under the header, so inserting after it puts a new announcement
    // ahead of those already there, while loaded ones are appended and keep their order.
    const HTREEITEM addLink = m_rows.FindItemByData(kAddRow, m_header, false);
    const HTREEITEM titleRow = AddSpanningRow(title, kTitleRow, m_header, first ? addLink : TVI_LAST, false);
    m_tree.SetItemBold(titleRow, kNameColumn, true);
    m_tree.SetItemEditKind(titleRow, kNameColumn, kEditText);
    const HTREEITEM textRow = AddSpanningRow(text, kTextRow, titleRow, TVI_LAST, false);
    m_tree.SetItemEditKind(textRow, kNameColumn, kEditText);
    // The filler rows carry the data 0, so a search for the text row cannot find them. They are
    // added before the merge that covers them: the text row and its 3 fillers make the 4 rows of
    // the text field.
    for (int i = 0; i < kTextFillerRows; ++i)
        AddSpanningRow(CString(), 0, titleRow, TVI_LAST, false);
    m_tree.SetItemMergeCount(textRow, kTextFillerRows);
    AddDeleteRow(titleRow);
    m_rows.SetExpanded(CCtrlTree::GetNode(titleRow), expanded);
    return titleRow;
}

void CVantorDlgServerAnnouncements::FillFromSettings()
{
    const CDataXml::xml_node announcements(GetSettings().GetSettingsNode().find_child_record(L"announcements"));
    for (unsigned i = 0; i < announcements.child_count(); ++i) {
        const CDataXml::xml_node announcement = announcements.child_at(i);
        // Children that are not elements, such as comments, get no row and so are not written back
        // on saving.
        if (announcement.kind() == CDataXml::node_element)
            AddAnnouncementRow(
                AttributeText(announcement, L"title"), AttributeText(announcement, L"text"), false, false);
    }
}

void CVantorDlgServerAnnouncements::SaveToSettings()
{
    CDataXml::xml_node announcements = ReplaceSettingsChild(L"announcements");
    ForEachRecord(kTitleRow, [&](HTREEITEM titleRow) {
        CDataXml::xml_node announcement = announcements.append_child(CDataXml::node_element);
        announcement.set_name(L"announcement");
        // Title and text come from the cells, so edits are included; the text row is looked up
        // under its own title row, which keeps each pair together.
        announcement.append_attribute(L"title", m_tree.GetItemText(titleRow, kNameColumn));
        announcement.append_attribute(
            L"text", m_tree.GetItemText(m_rows.FindItemByData(kTextRow, titleRow, false), kNameColumn));
    });
}

void CVantorDlgServerAnnouncements::OnAddClicked()
{
    // Opened at once and placed first, with a stock title and an empty text for the user to
    // replace.
    AddAnnouncementRow(GetPhrase(kNewTitlePhrase), CString(), true, true);
}
