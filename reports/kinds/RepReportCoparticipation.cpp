/*
 * Gathers the people each selected object meets and writes them out as rows. For each object Build
 * starts with empty lists, lets CollectMet add to them day by day, and only then has AddMetRow
 * turn them into rows, since the counts need the complete lists. The room type doubles as the
 * index into the lists and into the table of looks, with one more list at the end for everybody.
 */
#include "reports/kinds/RepReportCoparticipation.h"

#include "document/VantorDoc.h"
#include "foundation/data/DataTree.h"
#include "foundation/data/DataTreeItem.h"
#include "foundation/data/DataTreeNode.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/Obj.h"
#include "model/ObjRoom.h"
#include "model/seams/ObjInstitution.h"
#include "schedule/SchedSchedules.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedCellPtr.h"

namespace {

// By room type: its glyph, status colour and place in the sort.
struct RoomTypeLook {
    const wchar_t* glyph;
    int colorRole;
    int sortNumber;
};
// Indexed by room type, so the entries must keep the order of the types. The sort differs from it:
// types 0, 1 and 2 sort as 0, 2 and 1.
constexpr std::array<RoomTypeLook, 3> kRoomTypeLooks = {{
    {L"Wingdings:\xF072", 1, 0},
    {L"Wingdings:\xF038", 3, 2},
    {L"Wingdings:\xF052", 2, 1},
}};

// Searches the school's location type choices for the entry whose data equals the type. The name
// is empty without a school, without choices or without a match.
CString RoomTypeName(std::size_t type)
{
    CObjInstitution* school = GetCurrentSchool();
    CDataTree* types = school != nullptr ? school->GetLocationTypeChoices() : nullptr;
    if (types == nullptr)
        return CString();
    for (const CDataTreeNode* node = types->GetRoot()->GetFirstChild(); node != nullptr;
         node = node->GetNextNode(nullptr, true, false)) {
        if (node->GetItem().GetData() == type)
            return node->GetItem().GetText();
    }
    return CString();
}

// The students of the cell and of its groups.
CDataObjs Participants(const CSchedCell& cell)
{
    CDataObjs people = cell.GetObjects(kKindStudent);
    people.AddArray(cell.GetObjects(kKindGroupStudents));
    return people;
}

}  // namespace

void CRepReportCoparticipation::GetObjectKinds(std::map<int, int>& kinds) const
{
    // Clearing first leaves students and teachers as the only kinds, whatever the map held before.
    kinds.clear();
    kinds[kKindStudent] = 2;
    kinds[kKindTeacher] = 1;
}

void CRepReportCoparticipation::DefineColumns()
{
    if (const int kindColumn = GetColumnIdOfKind(GetObjKind(), false); kindColumn >= 0)
        AddColumn(kindColumn, 3, 0, 3, -1, 10, false, false);
    AddColumn(kColumnCount, 0, 0, 2, -1, 10, false, false);
    AddColumn(CRepColumn::kColumnCoparticipants, 3, 0, 0, -1, 10, true, false);
    AddColumn(kColumnRoomType, 0, 0, 1, -1, 10, true, false);
}

bool CRepReportCoparticipation::Build()
{
    PrepareFilter();
    if (!CRepReport::Build())
        return false;
    if (GetDocument() == nullptr)
        return true;
    const CRepColumn* typeColumn = FindColumn(kColumnRoomType);
    // The split follows the Type column: hiding it gives one row per object instead of up to
    // three.
    const bool byRoomType = typeColumn != nullptr && !typeColumn->hidden;
    ForEachSelectedObject([this, byRoomType](CObj& item) {
        MetLists met;
        const CDataObjs& days = GetFilter().m_days;
        for (int d = 0; d < days.GetCount(); ++d)
            CollectMet(item, days.GetAt(d), byRoomType, met);
        // By room type the indexes run from 0 to 2. Otherwise they run from 0 to 3, but CollectMet
        // has left lists 0 to 2 empty, so only index 3 makes a row.
        for (std::size_t index = 0; index <= (byRoomType ? kEverybody - 1 : kEverybody); ++index)
            AddMetRow(item, index, met, byRoomType);
    });
    return true;
}

void CRepReportCoparticipation::CollectMet(CObj& item, const CDataObj& day, bool byRoomType, MetLists& met) const
{
    CVantorDoc& document = *GetDocument();
    const CSchedCellPtr cells = document.GetSchedules().GetCells(item.m_selfRef, GetDayRange(day, GetFilter()), CSchedCellQuery());
    for (const CSchedCell* cell = cells.GetFirst(); cell != nullptr; cell = cell->m_next) {
        const CDataObjs rooms = cell->GetObjects(kKindRoom);
        // A lesson without a room has no type to count under, so its own participants go to
        // everybody alone. In a split report they show only in the second number of the count.
        if (rooms.IsEmpty()) {
            met[kEverybody].AddArray(Participants(*cell));
            continue;
        }
        for (int r = 0; r < rooms.GetCount(); ++r) {
            const auto* room = dynamic_cast<const CObjRoom*>(rooms.GetAt(r).m_pObj);
            // An object that is not a room gets the index of everybody, which fails the test for a
            // typed list below. A location type above 2 fails it too, and its people are still
            // added to everybody.
            const std::size_t type = room != nullptr ? static_cast<std::size_t>(room->m_locationType) : kEverybody;
            // Whoever is in the room at the time meets the item, from this lesson or another.
            const CSchedCellPtr inRoom = document.GetSchedules().GetCells(rooms.GetAt(r), cell->m_time, CSchedCellQuery());
            for (const CSchedCell* other = inRoom.GetFirst(); other != nullptr; other = other->m_next) {
                const CDataObjs people = Participants(*other);
                if (byRoomType && type < kEverybody)
                    met[type].AddArray(people);
                met[kEverybody].AddArray(people);
            }
        }
    }
}

void CRepReportCoparticipation::AddMetRow(CObj& item, std::size_t index, const MetLists& met, bool byRoomType)
{
    CDataObjs people = met[index];
    // The object takes part in its own lessons and so is in its own lists; it must go before the
    // test for an empty list, or a student who met nobody would get a row.
    people.Remove(item.m_selfRef);
    people.RemoveDeleted();
    if (people.IsEmpty())
        return;
    CDataObjs everybody = met[kEverybody];
    everybody.Remove(item.m_selfRef);
    CString key;
    key.Format(L"%ld\n%s\n%d", static_cast<long>(kCategory), static_cast<LPCTSTR>(item.m_selfRef.GetTextFor(kPropId)),
               static_cast<int>(index));
    CRepRow* row = CRepReport::AddRow(key);
    row->SetCellObjects(GetColumnIdOfKind(GetObjKind(), false), CDataObjs(item.m_selfRef), false);
    CString count;
    // Split by type, 5/12 means 5 people met in rooms of this type out of 12 met at all. Someone
    // met in two types is in both rows, so the first numbers can add up to more than the second.
    if (byRoomType)
        count.Format(L"%d/%d", people.CountLive(), everybody.CountLive());
    else
        count.Format(L"%d", people.CountLive());
    row->SetCellText(kColumnCount, count, false);
    row->SetCellObjects(CRepColumn::kColumnCoparticipants, people, false);
    if (!byRoomType)
        return;
    // The index is in range here: when split by type, Build passes only 0 to 2.
    const RoomTypeLook& look = kRoomTypeLooks[index];
    row->SetCellText(kColumnRoomType, RoomTypeName(index), false)
        ->SetColorRole(look.colorRole)
        .AddFlags(CRepCellValue::kBold)
        .SetGlyph(look.glyph)
        .SetSortNumber(look.sortNumber);
}
