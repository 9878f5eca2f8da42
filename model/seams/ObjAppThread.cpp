/*
 * Keeps one process-wide function pointer and answers requests for the calling thread's
 * application thread through it.
 */
#include "model/seams/ObjAppThread.h"

namespace {

CObjAppThreadLookup g_appThreadLookup = nullptr;

}  // namespace

void SetAppThreadLookup(CObjAppThreadLookup lookup)
{
    g_appThreadLookup = lookup;
}

CObjAppThread* GetCurrentAppThread()
{
    return g_appThreadLookup != nullptr ? g_appThreadLookup() : nullptr;
}
