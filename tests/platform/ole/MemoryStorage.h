#pragma once
// The OLE tests' storages: new and empty, on lock bytes of memory.

#include "platform/win/com/Storage.h"

IStorage* NewMemoryStorage();
