/*
 * Holds the one installed object, not owned; callers must check for null.
 */
#include "model/seams/ObjTreeControls.h"

namespace {

CObjTreeControls* g_treeControls = nullptr;

}  // namespace

void SetTreeControls(CObjTreeControls* controls)
{
    g_treeControls = controls;
}

CObjTreeControls* GetTreeControls()
{
    return g_treeControls;
}
