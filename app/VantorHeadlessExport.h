#pragma once
// The export run of the command line, which the exporters above the shell carry out: the shell opens
// the file and hands it over with the definitions file it was given. The run writes its own lines to
// the console log set and answers the process's exit code. app/main.cpp installs it.

#include "platform/mfc/values/String.h"

class CVantorDoc;

using CVantorHeadlessExport = int (*)(CVantorDoc& document, const CString& definitionsFile);

// Null takes it away again: the run then says that exports are not available.
void SetVantorHeadlessExport(CVantorHeadlessExport run);
CVantorHeadlessExport GetVantorHeadlessExport();
