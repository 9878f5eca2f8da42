#pragma once
// The task allocator: blocks that one side of an interface allocates and the other frees, as the shell
// hands out item lists and rich edits their pictures' data.

#include "platform/win/BaseTypes.h"

// Null when there is no room; zero bytes still give a block of its own.
LPVOID CoTaskMemAlloc(SIZE_T bytes);
// A null block is ignored.
void CoTaskMemFree(LPVOID block);
