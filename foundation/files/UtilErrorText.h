#pragma once
// The texts shown to the user for a failed file operation or a system error code.

#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

class CException;

// The system's message for the code, or "Unknown Error %x" for a code it has none for. A sharing
// violation (32) is followed by two line breaks and the UI language's advice to close the other program.
CString GetSystemErrorText(DWORD code);
// The exception's own message, with the same advice after a file exception of the sharing-violation
// cause; the text of the calling thread's last error when the exception has no message.
CString GetFileErrorText(const CException& exception);
