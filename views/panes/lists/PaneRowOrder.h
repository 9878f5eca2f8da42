#pragma once
// The three-way order of references that the side pane's lists sort their rows by: by kind (empty
// references first), then roles, then the objects' own order.

#include "foundation/data/DataObj.h"

inline int ComparePaneRefs(const CDataObj& first, const CDataObj& second)
{
    return first.Compare(second) ? -1 : second.Compare(first) ? 1 : 0;
}
