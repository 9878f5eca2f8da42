#pragma once
// One resource page of the website export, filled but not yet written: the page's own file, its text
// and the clickable areas of its images.

#include "grid/cell/GridLink.h"
#include "platform/mfc/values/List.h"
#include "platform/mfc/values/String.h"

struct CPrintExpWebsiteIndexFile {
    CString m_path;
    CString m_page;
    CList<CGridLink> m_links;
};
