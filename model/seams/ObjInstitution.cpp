#include "model/seams/ObjInstitution.h"

namespace {

CObjInstitutionLookup g_lookup = nullptr;

}  // namespace

void SetInstitutionLookup(CObjInstitutionLookup lookup)
{
    g_lookup = lookup;
}

CObjInstitution* GetCurrentSchool()
{
    return g_lookup != nullptr ? g_lookup() : nullptr;
}
