#include "reports/RepUserData.h"

#include "document/VantorDoc.h"
#include "reports/RepUserRow.h"

CRepUserData::CRepUserData(CVantorDoc* doc) : m_doc(doc)
{
}

CRepUserData::~CRepUserData() = default;

void CRepUserData::SetExcluded(const CString& key, bool excluded)
{
    if (key.IsEmpty())
        return;
    if (excluded)
        m_excludedKeys.insert(key);
    else
        m_excludedKeys.erase(key);
    MarkModified();
}

CRepUserRow* CRepUserData::AddUserRow(int category, std::unique_ptr<CRepUserRow> row)
{
    CRepUserRow* added = m_userRows.at(category).emplace_back(std::move(row)).get();
    MarkModified();
    return added;
}

void CRepUserData::RemoveUserRow(int category, const CRepUserRow* row)
{
    if (std::erase_if(m_userRows.at(category), [row](const auto& stored) { return stored.get() == row; }) != 0)
        MarkModified();
}

void CRepUserData::MarkModified()
{
    if (m_doc != nullptr)
        m_doc->MarkModified(CVantorDoc::kPartReportRows);
}
