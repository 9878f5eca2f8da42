#pragma once
// One item that contributed text to a formatted-text section: its key (the item's kind in the high 16
// bits, its identity within the kind in the low 16), its own text and what stands before and after it.

#include "platform/mfc/values/String.h"

struct CGrfxFormattedTextSubSection {
    int key = 0;
    CString text;
    CString prefix;
    CString suffix;

    bool operator==(const CGrfxFormattedTextSubSection& other) const = default;
};
