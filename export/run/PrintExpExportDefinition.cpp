/*
 * Keeps one lookup for the whole process; setting it hands back the previous one.
 */
#include "export/run/PrintExpExportDefinition.h"

#include <atomic>

namespace {

std::atomic<CPrintExpExportDefinitionLookup> g_lookup{nullptr};

}  // namespace

CPrintExpExportDefinitionLookup SetPrintExpExportDefinitionLookup(CPrintExpExportDefinitionLookup lookup)
{
    return g_lookup.exchange(lookup);
}

std::optional<CPrintExpExportDefinition> FindPrintExpExportDefinition(const COptExport& set)
{
    // Loaded once, so the null test and the call use the same pointer.
    const CPrintExpExportDefinitionLookup lookup = g_lookup.load();
    return lookup != nullptr ? lookup(set) : std::nullopt;
}
