#include "model/seams/ObjInstitution.h"

namespace {

CObjInstitutionLookup g_institutionLookup = nullptr;

}  // namespace

void SetInstitutionLookup(CObjInstitutionLookup lookup)
{
    g_institutionLookup = lookup;
}

CObjInstitution* GetCurrentSchool()
{
    return g_institutionLookup != nullptr ? g_institutionLookup() : nullptr;
}

bool ArePeriodsAllowed(const CObjInstitution* school)
{
    return school == nullptr || school->CountsInPeriods();
}
