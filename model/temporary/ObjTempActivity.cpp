/*
 * Copies an activity's values and, between temporary activities, also the link to the source, the
 * day mark and the resolved activity.
 */
#include "model/temporary/ObjTempActivity.h"

CObjTempActivity::CObjTempActivity() : CObjActivity(CDataObj()) {}

// Leaves m_source as a default object, so the caller has to set it.
CObjTempActivity::CObjTempActivity(const CObjActivity& activity) : CObjActivity(activity) {}

CObjTempActivity::CObjTempActivity(const CObjTempActivity& other)
    : CObjActivity(other), m_source(other.m_source), m_bChangesDay(other.m_bChangesDay), m_resolved(other.m_resolved)
{
}

CObjTempActivity& CObjTempActivity::operator=(const CObjTempActivity& other)
{
    CopyFrom(other);
    m_bChangesDay = other.m_bChangesDay;
    m_source = other.m_source;
    m_resolved = other.m_resolved;
    return *this;
}
