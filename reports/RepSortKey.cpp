/*
 * Compares two sort keys by the first content that both have: a key with order 5 and one without
 * fall through to values, then texts.
 */
#include "reports/RepSortKey.h"

#include "foundation/text/UtilString.h"

int CRepSortKey::Compare(const CRepSortKey& a, const CRepSortKey& b)
{
    if (a.order != -1 && b.order != -1)
        return a.order < b.order ? -1 : (a.order > b.order ? 1 : 0);
    if (a.value.HasValue() && b.value.HasValue())
        return a.value.Compare(b.value);
    return CompareNaturalText(a.text, b.text);
}
