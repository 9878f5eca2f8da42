#pragma once
// The key of a report row at one sort level, and of the group that rows of equal keys form: numbers
// where both have one, else values where both hold one, else the texts in natural order.

#include "model/ObjProperty.h"
#include "platform/mfc/values/String.h"

class CRepSortKey {
public:
    CRepSortKey() = default;

    // Negative, 0 or positive.
    static int Compare(const CRepSortKey& a, const CRepSortKey& b);
    bool operator==(const CRepSortKey& other) const { return Compare(*this, other) == 0; }
    bool operator<(const CRepSortKey& other) const { return Compare(*this, other) < 0; }
    bool operator>(const CRepSortKey& other) const { return Compare(*this, other) > 0; }

    int kind = -1;
    int order = -1;  // -1: none
    CString text;
    CObjProperty value;
};
