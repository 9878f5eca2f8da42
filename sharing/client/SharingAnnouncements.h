#pragma once
// The announcements a sharing server sends, as the start area's message markup.

#include "foundation/xml/DataXml.h"
#include "platform/mfc/values/String.h"

// One block a child of the node's first "announcements" element, in their order: the announcements
// icon, the title, and the text with its carriage returns taken out and a line feed after it. The
// server's texts are escaped, so that they add no markup of their own. Empty without announcements.
CString FormatAnnouncementsText(const CDataXml::xml_node& node);
