#pragma once
// Whole files as narrow texts, for the transfers' small files.

#include "platform/mfc/values/String.h"

// The file's bytes up to its first zero byte; empty when it cannot be read.
CStringA LoadFileText(const CString& path);
// The file created or emptied with the text's bytes; a file that cannot be written is left unreported.
void SaveFileText(const CString& path, const CStringA& text);
