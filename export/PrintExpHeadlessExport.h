#pragma once
// The export run of the command line: one database export for each definition of the export
// definitions file, on a dialog without a window, each writing its files where the definition says.
// The definitions of the file answer the sets' lookup while the run lasts.

#include "platform/mfc/values/String.h"

class CVantorDoc;

// The process's exit code: 0 when every definition wrote its files (and a vault acknowledged them);
// else 1, with a line for each failure in the console log set.
int RunPrintExpHeadlessExport(CVantorDoc& document, const CString& definitionsFile);
