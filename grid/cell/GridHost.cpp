/*
 * Keeps one process-wide lookup in an atomic pointer, so threads can ask for their host while it
 * is replaced.
 */
#include "grid/cell/GridHost.h"

#include <atomic>

namespace {

std::atomic<CGridHostLookup*> g_gridHostLookup{nullptr};

}  // namespace

void SetGridHostLookup(CGridHostLookup* lookup)
{
    g_gridHostLookup.store(lookup);
}

CGridHost* GetThreadGridHost()
{
    CGridHostLookup* const lookup = g_gridHostLookup.load();
    return lookup != nullptr ? lookup->GetThreadGridHost() : nullptr;
}
