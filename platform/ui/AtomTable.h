#pragma once
// Names registered for the life of the process, window classes and window messages alike, each
// numbered from 0xC000 up; the same name, whatever its case, always gets the same number.

#include "platform/win/BaseTypes.h"

#include <string_view>

class AtomTable {
public:
    // 0 when the name is empty (ERROR_INVALID_PARAMETER) or every number is taken
    // (ERROR_NOT_ENOUGH_MEMORY).
    static ATOM Add(std::wstring_view name);
};

// A message number private to the process that every caller naming the message shares.
UINT RegisterWindowMessage(LPCTSTR name);
