#include "sharing/client/SharingAnnouncements.h"

#include "controls/message/markup/IntelliHelpMarkup.h"
#include "vocabulary/PhraseLookup.h"

namespace {

constexpr UINT kAnnouncementsPhrase = 6561;
// The markup's images are of this size.
constexpr int kMarkupImageSizeClass = 2;

CString AttributeText(const CDataXml::xml_node& node, LPCTSTR name)
{
    const LPCTSTR value = node.find_attribute(name).value_or_null();
    return value != nullptr ? CString(value) : CString();
}

}  // namespace

CString FormatAnnouncementsText(const CDataXml::xml_node& node)
{
    const CDataXml::xml_node announcements(node.find_child_record(L"announcements"));
    if (announcements.empty())
        return CString();
    const int icon = GetPhraseImage(kAnnouncementsPhrase, kMarkupImageSizeClass).GetIndex();
    CString markup;
    for (unsigned i = 0; i < announcements.child_count(); ++i) {
        const CDataXml::xml_node announcement = announcements.child_at(i);
        if (announcement.kind() != CDataXml::node_element)
            continue;
        CString text = AttributeText(announcement, L"text");
        text.Remove(L'\r');
        CString block;
        block.Format(L"@{%d}+{%s}|{}+{}+{%s\n}", icon, static_cast<LPCTSTR>(EscapeMarkup(AttributeText(announcement, L"title"))),
                     static_cast<LPCTSTR>(EscapeMarkup(text)));
        markup += block;
    }
    return markup;
}
