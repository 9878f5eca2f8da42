/*
 * Sets up the schema of the rooms, loads them from their part and gives their trees the columns.
 * The constructor appends tables and the base's shared properties in a fixed order and then
 * adjusts single rows by id, so a row has to be added before it is adjusted. Loading and the
 * columns both rely on that schema.
 */
#include "model/collections/ObjsRooms.h"

#include "foundation/container/DataContainerFile.h"
#include "foundation/data/DataTree.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/xml/DataMemoryXml.h"
#include "model/ObjPropertyInfo.h"
#include "model/collections/ObjsNestedItems.h"
#include "model/collections/ObjsSchemaRows.h"
#include "model/seams/ObjInstitution.h"
#include "model/seams/ObjTreeControls.h"

namespace {

constexpr int kMaxCaption = 3516;

constexpr CObjsSchemaRow kRoomRows[] = {
    {kPropName, L"name", 1772, 0, 5946, L"N", -1, 0, L"100%"},
    {kPropShortName, L"short", 1773, 0, 5947, L"k", -1, 0, L""},
    {kPropColor, L"color", 2043, 0, 5949, L"z", -1, 0, L""},
    {kPropLocationType, L"online", 3617, 0, 6323, L"on", -1, 0x400, L""},
    {kPropParents, L"building", 5324, 0, 6002, L"j", kKindRoom, 0, L""},
    {kPropRoomSubjects, L"subjects", 2500, 0, 6003, L"U", kKindSubject, 0x2, L""},
    {kPropRoomEquipment, L"equipment", 2505, 0, 6004, L"Q", kKindEquipment, 0x802, L""},
    {kPropRoomDistances, L"distances", 5245, 0, 6005, L"di", kKindRoom, 0x2002, L"100"},
};

// After the quantity rows.
constexpr CObjsSchemaRow kRoomLimitRows[] = {
    {kPropRoomMaxStudents, L"maxstudents", kMaxCaption, 2486, 6006, L"ms", -1, 0, L""},
    {kPropRoomMaxPeople, L"maxpeople", kMaxCaption, 6207, 6007, L"mp", -1, 0, L""},
    {kPropRoomMaxGroups, L"maxgroups", kMaxCaption, 2501, 6008, L"mg", -1, 0, L""},
    {kPropRoomMaxActivities, L"maxactivities", kMaxCaption, 2507, 6009, L"ma", -1, 0, L""},
};

// A table of its own, because this row follows the properties that the base class adds.
constexpr CObjsSchemaRow kRoomTelegramRow[] = {
    {kPropTelegramChannel, L"telegram-channel", 6487, 0, 6488, L"Tc", -1, 0, L""},
};

}  // namespace

CObjsRooms::CObjsRooms(CObjInstitution* school) : CObjs(school, kKindRoom, L"R", L"r")
{
    m_bOwnItemsPart = true;
    AddSchemaRows(*this, kRoomRows);
    AddQuantityProperties();
    AddSchemaRows(*this, kRoomLimitRows);
    AddActivitiesProperty();
    AddOverlapProperty();
    AddNoteProperty();
    AddDepartmentProperty();
    AddSchemaRows(*this, kRoomTelegramRow);

    // These rows exist but start switched off. Find's result is used unchecked here and below, so
    // an id taken out of the tables must be taken out of these lists too.
    for (const int propId : {kPropLocationType, kPropRoomSubjects, kPropRoomDistances, kPropRoomMaxGroups,
                             kPropTelegramChannel})
        m_infos.Find(propId)->m_bEnabled = false;
    // For these four limits a 0 means no limit, not that nobody fits. The limit on groups is in
    // both lists: switched off, and unlimited at 0.
    for (const int propId : {kPropRoomMaxStudents, kPropRoomMaxPeople, kPropRoomMaxGroups, kPropRoomMaxActivities})
        m_infos.Find(propId)->m_bZeroIsInfinite = true;
    m_infos.Find(kPropRoomDistances)->m_bHidden = true;
    // The number of items beside an equipment reference has a property of its own, while the
    // distances row names itself as the property of its quantity.
    m_infos.Find(kPropRoomEquipment)->m_nQuantityProperty = kPropEquipmentCount;
    m_infos.Find(kPropRoomDistances)->m_nQuantityProperty = kPropRoomDistances;
    // Without an institution the row simply has no choices.
    m_infos.Find(kPropLocationType)->m_pChoices = school != nullptr ? school->GetLocationTypeChoices() : nullptr;
}

void CObjsRooms::LoadXml(CDataContainerFile& container)
{
    // The equipment's rooms are rebuilt from the part, which changes nothing of what the equipment
    // stores.
    CObjs* equipment = m_pSchool != nullptr ? m_pSchool->GetObjs(kKindEquipment) : nullptr;
    // Read before RemoveAll, because emptying and rereading the rooms may both touch the equipment
    // and its mark.
    const bool equipmentModified = equipment != nullptr && equipment->IsModified();
    RemoveAll();
    const CDataMemoryXml part = container.ReadXml(m_strTag);
    ReadNestedItems(*this, part.GetRootElement());
    SetModified(false);
    // Equipment that was already modified keeps its mark; clearing it would hide changes that are
    // not yet saved.
    if (equipment != nullptr && !equipmentModified)
        equipment->SetModified(false);
}

void CObjsRooms::InitColumns(CDataTree* tree)
{
    CObjs::InitColumns(tree);
    // The base may have added the column already, and a second one for the same property must not
    // appear.
    if (tree->FindColumn(kPropRoomDistances, -1) >= 0)
        return;
    const CObjPropertyInfo& row = *m_infos.Find(kPropRoomDistances);
    const CObjPropertyColWidth& width = row.m_defaultWidth;
    // The column takes over the row's hidden flag, which the constructor sets, so it is present
    // without being shown. A percentage of 0 or less is passed as -1.
    tree->AddColumn(kPropRoomDistances, row.GetCaption().GetText(), row.m_nColumnStyle, width.m_nWidth,
                    width.m_nPercent > 0 ? width.m_nPercent : -1, 0, CDataColor(), row.m_bHidden, row.m_bComputed,
                    row.m_nRefKind);
}

void CObjsRooms::OnDropStateChange(CCtrlTree* control, int page, int)
{
    CObjTreeControls* controls = GetTreeControls();
    if (control != nullptr && controls != nullptr && (page == 0 || page == 1))
        controls->SetDataTree(*control, page == 0 ? &m_tree : nullptr);
}
