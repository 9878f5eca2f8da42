#include "import/ImpFields.h"

#include <algorithm>
#include <tuple>

bool CImpFields::HasMappedField() const
{
    for (POSITION position = m_fields.GetStartPosition(); position != nullptr;) {
        CString id;
        CImpField* field = nullptr;
        m_fields.GetNextAssoc(position, id, field);
        if (!field->m_targets.IsEmpty())
            return true;
    }
    return false;
}

void CImpFields::RemoveAll()
{
    m_sorted.RemoveAll();
    m_fields.RemoveAll();
    m_remembered.RemoveAll();
}

void CImpFields::SortFields()
{
    m_sorted.RemoveAll();
    for (POSITION position = m_fields.GetStartPosition(); position != nullptr;) {
        CString id;
        CImpField* field = nullptr;
        m_fields.GetNextAssoc(position, id, field);
        field->m_targets.Sort(true);
        m_sorted.Add(field);
    }
    std::stable_sort(m_sorted.GetData(), m_sorted.GetData() + m_sorted.GetSize(),
                     [](const CImpField* a, const CImpField* b) {
                         return std::tie(a->m_nY, a->m_nX) < std::tie(b->m_nY, b->m_nX);
                     });
}
