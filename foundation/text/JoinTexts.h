#pragma once
// One text of several, leaving out the empty ones.

#include "platform/mfc/values/String.h"

#include <initializer_list>

// No separator when it is null.
CString JoinTextsWith(const wchar_t* separator, std::initializer_list<CString> texts);
CString JoinTexts(std::initializer_list<CString> texts);  // joined by ", "
