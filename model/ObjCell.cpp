#include "model/ObjCell.h"

namespace {

constexpr int kKindCell = 30;
constexpr int kPropTerms = 90;
constexpr int kPropWeeks = 91;
constexpr int kPropDays = 92;
constexpr int kPropPeriods = 93;
constexpr int kPropFirstChoice = 94;
constexpr int kPropLastChoice = 99;
constexpr int kPropType = 294;
constexpr int kPropNote = 295;
constexpr int kPropLink = 296;

}  // namespace

CObjCell::CObjCell() : CObj(kKindCell) {}

void* CObjCell::GetMemberPtr(int propId)
{
    if (propId >= kPropFirstChoice && propId <= kPropLastChoice)
        return m_cellChoices.Lookup(propId - kPropFirstChoice);
    switch (propId) {
    case kPropTerms:
        return &m_cellFilter.m_terms;
    case kPropWeeks:
        return &m_cellFilter.m_weeks;
    case kPropDays:
        return &m_cellFilter.m_days;
    case kPropPeriods:
        return &m_cellFilter.m_periods;
    case kPropType:
        return &m_cellType;
    case kPropNote:
        return &m_cellNote;
    case kPropLink:
        return &m_cellLink;
    default:
        return CObj::GetMemberPtr(propId);
    }
}
