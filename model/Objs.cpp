#include "model/Objs.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kKindCollection = 39;
constexpr int kKindActivity = 6;
constexpr int kPropName = 246;
constexpr int kPropShortName = 250;

// Weeks, changes weeks, days, changes days, periods, periods lists, time scales, schema rows, terms
// and holidays: their names are their places in time or in the schema.
constexpr std::array kOrderedKinds = {9, 10, 11, 12, 13, 14, 15, 21, 22, 25};

}  // namespace

CObjs::CObjs(CObjInstitution* school, int itemKind) : CObj(kKindCollection), m_pSchool(school), m_nItemKind(itemKind)
{
}

void CObjs::SetModified(bool modified)
{
    m_bModified = modified;
    if (modified)
        ++m_nChangeCount;
}

bool CObjs::KeepsOwnOrder(int propId, bool ignoreCustomOrder)
{
    if (m_nSortBy == kSortCustom && !ignoreCustomOrder)
        return true;
    if (m_nItemKind == kKindActivity)
        return propId == kPropName;
    if (propId != kPropName && propId != kPropShortName)
        return false;
    return std::ranges::find(kOrderedKinds, m_nItemKind) != kOrderedKinds.end();
}
