/*
 * Answers which institution the calling thread works with: the innermost living scope's, else
 * whatever the installed lookup returns. The lookup is shared by all threads, while the scope
 * state is kept per thread.
 */
#include "model/seams/ObjInstitution.h"

namespace {

CObjInstitutionLookup g_institutionLookup = nullptr;
thread_local CObjInstitution* t_scopedInstitution = nullptr;
// Kept apart from the pointer so that a scope given null still hides the lookup.
thread_local bool t_scoped = false;

}  // namespace

void SetInstitutionLookup(CObjInstitutionLookup lookup)
{
    g_institutionLookup = lookup;
}

CObjInstitution* GetCurrentSchool()
{
    if (t_scoped)
        return t_scopedInstitution;
    return g_institutionLookup != nullptr ? g_institutionLookup() : nullptr;
}

CObjInstitutionScope::CObjInstitutionScope(CObjInstitution* institution)
    : m_previous(t_scopedInstitution), m_previousSet(t_scoped)
{
    t_scopedInstitution = institution;
    t_scoped = true;
}

CObjInstitutionScope::~CObjInstitutionScope()
{
    t_scopedInstitution = m_previous;
    t_scoped = m_previousSet;
}

bool ArePeriodsAllowed(const CObjInstitution* school)
{
    return school == nullptr || school->CountsInPeriods();
}
