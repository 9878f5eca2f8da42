/*
 * Keeps one process-wide lookup function and calls it anew for each request; nothing is cached,
 * and null means no browse.
 */
#include "quantities/QuantityBrowseFilter.h"

namespace {

CQuantityBrowseFilterLookup g_browseFilterLookup = nullptr;

}  // namespace

void SetQuantityBrowseFilterLookup(CQuantityBrowseFilterLookup lookup)
{
    g_browseFilterLookup = lookup;
}

std::optional<CSchedFilter> GetQuantityBrowseFilter()
{
    return g_browseFilterLookup != nullptr ? g_browseFilterLookup() : std::nullopt;
}
