/*
 * Answers what a time scale holds for and how its properties are read and set. That a kind is held
 * whole is kept only as the tag of that kind's list: SetPropertyValue writes the tag, and
 * HoldsAllOfKind reads it back for GetPropertyValue, IsRelatedTo and UpdateName. Any m_allObjects
 * other than kSpecificObjects overrides the lists. Properties with a field of their own go through
 * GetMemberPtr, and what is not handled here falls to CObj.
 */
#include "model/ObjObjectLessons.h"

#include "foundation/data/DataStringID.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/data/ObjTextFormat.h"
#include "foundation/text/JoinTexts.h"
#include "model/ObjDayLessons.h"
#include "model/ObjLesson.h"
#include "model/Objs.h"
#include "model/seams/ObjInstitution.h"
#include "model/seams/ObjUndoJournal.h"

namespace {

// A list that stands for every object of its kind, and one that does not.
constexpr WORD kTagAllOfKind = CDataObjs::kTagAll;
constexpr WORD kTagListed = CDataObjs::kTagComma;

constexpr int kPhraseTimeScale = 3834;
constexpr int kPhraseAllResources = 3869;

// The kinds in the order the name names them, with the phrase of all of each.
struct ScaleNamedKind {
    int kind;
    int allPhrase;
};
// A row's place is also its slot in the two six-text arrays of UpdateName, so another row needs
// larger arrays there.
constexpr ScaleNamedKind kScaleNamedKinds[] = {
    {kKindSubject, 2623}, {kKindGroup, 2622}, {kKindStudent, 2628},
    {kKindTeacher, 2621}, {kKindRoom, 2624},  {kKindEquipment, 3645},
};

bool IsAllOfKindProperty(int propId)
{
    return propId >= kPropScaleAllFirst && propId <= kPropScaleAllLast;
}

}  // namespace

CObjObjectLessons::CObjObjectLessons() : CObj(kKindTimeScale)
{
    m_treeExpanded = true;
}

void* CObjObjectLessons::GetMemberPtr(int propId)
{
    // The distance from the first id is the kind, so these ids and m_objects must keep the same
    // order.
    if (propId >= kPropScaleObjsFirst && propId <= kPropScaleObjsLast)
        return &m_objects[static_cast<std::size_t>(propId - kPropScaleObjsFirst)];
    switch (propId) {
    case kPropScaleContinuous:
        return &m_continuous;
    case kPropScaleAllObjects:
        return &m_allObjects;
    case kPropScaleTimeUnits:
        return &m_timeUnits;
    case kPropScalePeriodsColumn:
        return &m_periodsColumn;
    case kPropScalePeriodsSize:
        return &m_periodsSize;
    // A period's start and end ids reach the same fields as the scale's own, so a change through
    // one is seen through the other.
    case kPropPeriodStartTime:
    case kPropScaleStartTime:
        return &m_start;
    case kPropPeriodEndTime:
    case kPropScaleEndTime:
        return &m_end;
    case kPropScaleInterval:
        return &m_interval;
    case kPropScaleSubInterval:
        return &m_subInterval;
    case kPropScalePrecision:
        return &m_precision;
    default:
        return CObj::GetMemberPtr(propId);
    }
}

CObjProperty& CObjObjectLessons::GetPropertyValue(CObjProperty& out, int propId)
{
    // No field holds this answer, so the property gets a value of its own instead of a pointer to
    // lend.
    if (IsAllOfKindProperty(propId)) {
        out = CObjProperty(propId, CObjPropertyValue(HoldsAllOfKind(propId - kPropScaleAllFirst)));
        return out;
    }
    if (propId == kPropRangeLength) {
        // A start of 480 and an end of 1020 give 540; equal times give 0, which is a valid length.
        const bool valid = m_start != -1 && m_end != -1 && m_end >= m_start;
        out = CObjProperty(propId, CObjPropertyValue(valid ? m_end - m_start : -1));
        return out;
    }
    return CObj::GetPropertyValue(out, propId);
}

void CObjObjectLessons::SetPropertyValue(CObjProperty value)
{
    const int propId = value.GetPropertyId();
    if (!IsAllOfKindProperty(propId)) {
        CObj::SetPropertyValue(value);
        return;
    }
    CObjProperty current;
    if (GetPropertyValue(current, propId).IsEqual(value))
        return;
    // Recorded before SetFlags, while the list still has its old tag. An object outside a
    // collection records nothing.
    if (m_pObjs != nullptr) {
        if (CObjUndoJournal* undo = GetCurrentUndo())
            undo->RecordObject(*this, propId);
    }
    // Stays false when the value is empty, since CopyValueTo then leaves its target alone.
    bool allOfKind = false;
    value.CopyValueTo(&allOfKind);
    m_objects[static_cast<std::size_t>(propId - kPropScaleAllFirst)].SetFlags(allOfKind ? kTagAllOfKind : kTagListed);
    OnPropertyChanged(propId);
}

void CObjObjectLessons::OnPropertyChanged(int propId)
{
    // Only setting the mark reaches the children; clearing it brings none of them back here.
    if (propId == kPropDeleted && m_deleted)
        DeleteChildren();
    CObj::OnPropertyChanged(propId);
}

bool CObjObjectLessons::IsRelatedTo(const CDataObjs& list)
{
    if (m_allObjects != kSpecificObjects)
        return true;
    for (int i = 0; i < list.GetCount(); ++i) {
        const CDataObj& ref = *list.GetPtrAt(i);
        // A null reference gets kind -1 and is skipped below with the kinds that have no list,
        // which keeps the index into m_objects within its six entries.
        const int kind = ref.m_pObj != nullptr ? ref.m_pObj->m_kind : -1;
        if (kind < kKindTeacher || kind > kKindSubject)
            continue;
        if (HoldsAllOfKind(kind) || m_objects[static_cast<std::size_t>(kind)].Find(ref) >= 0)
            return true;
    }
    return false;
}

void CObjObjectLessons::UpdateName()
{
    CString selection;
    if (m_allObjects != kSpecificObjects) {
        selection = CDataStringID(kPhraseAllResources).GetText();
    } else {
        const CObjInstitution* school = m_pObjs != nullptr ? m_pObjs->m_pSchool : nullptr;
        // Without an institution every kind counts as used.
        const auto isUsed = [school](int kind) { return school == nullptr || school->IsKindUsed(kind); };
        CString allTexts[6];
        CString listTexts[6];
        for (std::size_t i = 0; i < std::size(kScaleNamedKinds); ++i) {
            const auto [kind, allPhrase] = kScaleNamedKinds[i];
            if (!isUsed(kind))
                continue;
            if (HoldsAllOfKind(kind))
                allTexts[i] = CDataStringID(allPhrase).GetText();
            else
                listTexts[i] = m_objects[static_cast<std::size_t>(kind)].Format(
                    CObjTextFormat().SetPropIds(kPropName, kPropName));
        }
        // Phrases for whole kinds come before listed names: with all rooms and one listed subject,
        // the rooms phrase stands first, although subjects lead the table.
        selection = JoinTexts({allTexts[0], allTexts[1], allTexts[2], allTexts[3], allTexts[4], allTexts[5],
                               listTexts[0], listTexts[1], listTexts[2], listTexts[3], listTexts[4], listTexts[5]});
    }
    m_noSelectionText = selection.IsEmpty();
    m_strName = NamePeriodHolder(kPhraseTimeScale, selection);
}

bool CObjObjectLessons::HoldsAllOfKind(int kind) const
{
    return m_objects[static_cast<std::size_t>(kind)].GetFlags() == kTagAllOfKind;
}

bool CObjObjectLessons::HasPeriods()
{
    const CDataObjs& lists = *GetChildren();
    for (int i = 0; i < lists.GetCount(); ++i) {
        // The cast gives null for a null pointer and for a child of another class, so both are
        // passed over.
        auto* list = dynamic_cast<CObjDayLessons*>(lists.GetPtrAt(i)->m_pObj);
        if (list != nullptr && !list->m_deleted && !list->GetLivePeriods().empty())
            return true;
    }
    return false;
}
