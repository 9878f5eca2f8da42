#pragma once

#include "platform/mfc/values/Array.h"
#include "platform/mfc/values/String.h"

// The fixed choices of a delimited text source: the names of its encoding and line-end codes, and the
// characters that may enclose a field.

// "" for a code without a name; the name of the automatic encoding follows the current language.
CString GetEncodingName(int code);
CString GetLineEndName(int code);

// Beginnings and endings pair up by index; each list ends with the text "end", which is no choice.
// "None" is read in the language current at the first call and kept.
const CStringArray& GetFieldBeginningChoices();
const CStringArray& GetFieldEndingChoices();
