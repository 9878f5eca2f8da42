#include "options/export/OptExportVaults.h"

#include <atomic>

namespace {

std::atomic<COptExportVaultsLookup> g_lookup{nullptr};

}  // namespace

void SetExportVaultsLookup(COptExportVaultsLookup lookup)
{
    g_lookup = lookup;
}

COptExportVaults* GetExportVaults()
{
    const COptExportVaultsLookup lookup = g_lookup;
    return lookup != nullptr ? lookup() : nullptr;
}
