#pragma once
// The export definition that a set names, as the definition files of the import layer give it: the
// files of the database export, and for a vault definition the vault and its login. The program
// installs the lookup; without one no set names a definition.

#include "options/export/PrintExpDatabaseDefinition.h"
#include "platform/mfc/values/String.h"

#include <optional>

class COptExport;

struct CPrintExpExportDefinition {
    bool vault = false;  // the vault exchange takes the files
    CString vaultId;
    CString userName;
    CString password;
    CPrintExpDatabaseDefinition files;
};

using CPrintExpExportDefinitionLookup = std::optional<CPrintExpExportDefinition> (*)(const COptExport& set);
// Null removes the lookup; the one it replaces comes back.
CPrintExpExportDefinitionLookup SetPrintExpExportDefinitionLookup(CPrintExpExportDefinitionLookup lookup);
// None when the set names no definition that the lookup knows.
std::optional<CPrintExpExportDefinition> FindPrintExpExportDefinition(const COptExport& set);
