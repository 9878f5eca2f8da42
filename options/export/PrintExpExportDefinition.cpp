#include "options/export/PrintExpExportDefinition.h"

#include <atomic>

namespace {

std::atomic<CPrintExpExportDefinitionLookup> g_definitionLookup{nullptr};

}  // namespace

CPrintExpExportDefinitionLookup SetPrintExpExportDefinitionLookup(CPrintExpExportDefinitionLookup lookup)
{
    return g_definitionLookup.exchange(lookup);
}

std::optional<CPrintExpExportDefinition> FindPrintExpExportDefinition(const COptExport& set)
{
    const CPrintExpExportDefinitionLookup lookup = g_definitionLookup.load();
    return lookup != nullptr ? lookup(set) : std::nullopt;
}
