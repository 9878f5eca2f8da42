#pragma once

#include "options/export/PrintExpDatabaseDefinition.h"
#include "platform/mfc/values/String.h"

#include <map>

class CDataTree;
class CImpExpVault;

// Fills the database export's empty file records, passed by their names, from the "files" entries of
// the definition's file: each output file's report, object kind and columns, a column named by a
// catalogue path ("kind:property:part") or by a name the export knows. The field tree is the mapping
// catalogue, built first when it is empty. A file of a report, kind or mode that does not apply here
// (changes: the export covers the daily changes), and a column that names nothing, are left out.
void ApplyExportDefinition(const CImpExpVault& definition, CDataTree& fieldTree,
                           std::map<CString, CPrintExpDatabaseFile>& files, bool changes);
