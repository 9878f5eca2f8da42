/*
 * Binds a reading to the installed services and the institution they answer at construction, then
 * passes look-ups and prefetches on to them.
 */
#include "foundation/data/DataObjReading.h"

#include "foundation/data/DataObjServices.h"

// m_services must stay declared before m_institution, whose initialiser calls through it.
CDataObjReading::CDataObjReading()
    : m_services(GetDataObjServices()), m_institution(m_services.GetCurrentInstitution())
{
}

CObj* CDataObjReading::FindObjectById(std::wstring_view id, int kind) const
{
    return m_services.FindObjectIn(m_institution, id, kind);
}

void CDataObjReading::Prefetch(LPCTSTR reference) const
{
    if (reference != nullptr)
        m_services.PrefetchObjectIn(m_institution, IdOf(reference));
}
