#include "reports/RepUserData.h"

#include "document/VantorDoc.h"
#include "reports/RepRow.h"

CRepUserData::~CRepUserData() = default;

void CRepUserData::SetExcluded(const CString& key, bool excluded)
{
    if (key.IsEmpty())
        return;
    if (excluded)
        m_excludedKeys.insert(key);
    else
        m_excludedKeys.erase(key);
    if (m_doc != nullptr)
        m_doc->MarkModified(CVantorDoc::kPartReportRows);
}
