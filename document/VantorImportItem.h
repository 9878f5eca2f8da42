#pragma once

#include "foundation/xml/DataMemoryXml.h"
#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

#include <optional>
#include <vector>

// One source of an import as the sharing server receives it: its type (0 in a cancellation), its path
// or the name it was fetched under, its settings document and, unless left out, its bytes.
struct CVantorImportItem {
    int type = 0;
    CString path;
    CDataMemoryXml settings;
    std::optional<std::vector<BYTE>> data;
};
