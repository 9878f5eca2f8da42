#include "platform/win/TaskMemory.h"

#include <cstdlib>

LPVOID CoTaskMemAlloc(SIZE_T bytes)
{
  return std::malloc(bytes == 0 ? 1 : bytes);
}

void CoTaskMemFree(LPVOID block)
{
  std::free(block);
}
