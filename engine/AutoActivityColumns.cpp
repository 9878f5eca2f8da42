/*
 * Finds a property's column through an installed function pointer, and answers -1 while none is
 * installed.
 */
#include "engine/AutoActivityColumns.h"

namespace {

CAutoActivityColumnLookup g_activityColumnLookup = nullptr;

}  // namespace

void SetActivityColumnLookup(CAutoActivityColumnLookup lookup)
{
    g_activityColumnLookup = lookup;
}

int FindActivityColumn(int propId)
{
    return g_activityColumnLookup != nullptr ? g_activityColumnLookup(propId) : -1;
}
