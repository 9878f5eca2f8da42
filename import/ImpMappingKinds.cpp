#include "import/ImpMappingKinds.h"

#include "foundation/data/ObjKinds.h"
#include "vocabulary/KindNames.h"

#include <algorithm>

int CompareKindsByPhraseOrder(int a, int b)
{
    if (a < kKindTeacher || a > kKindSubject || b < kKindTeacher || b > kKindSubject)
        return a - b;
    return GetKindOrder(a) - GetKindOrder(b);
}

std::vector<int> GetMappingKindOrder()
{
    std::vector<int> kinds{kKindGroup, kKindStudent, kKindTeacher, kKindRoom, kKindEquipment, kKindSubject};
    // Stable, so that kinds of equal numbers keep the order above whatever the sort's algorithm.
    std::ranges::stable_sort(kinds, [](int a, int b) { return CompareKindsByPhraseOrder(a, b) < 0; });
    kinds.insert(kinds.end(), {kKindActivity, kKindSet, kKindTerm, kKindDay, kKindPeriod, kKindHoliday,
                               kKindInstitution});
    return kinds;
}
