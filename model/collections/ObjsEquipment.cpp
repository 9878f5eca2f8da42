/*
 * Defines the equipment's schema, reads its items from their own part and limits the number that
 * can be entered for an item. The stock links these: its row treats 0 as unlimited, and the edit
 * limit follows the same rule.
 */
#include "model/collections/ObjsEquipment.h"

#include "foundation/container/DataContainerFile.h"
#include "foundation/data/DataTreeItem.h"
#include "foundation/data/DataTreeT.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/xml/DataMemoryXml.h"
#include "model/ObjEquipment.h"
#include "model/ObjPropertyInfo.h"
#include "model/collections/ObjsSchemaRows.h"

namespace {

constexpr CObjsSchemaRow kEquipmentRows[] = {
    {kPropName, L"name", 1772, 0, 5946, L"N", -1, 0, L"70%"},
    {kPropShortName, L"short", 1773, 0, 5947, L"k", -1, 0, L""},
    {kPropColor, L"color", 2043, 0, 5949, L"z", -1, 0, L""},
    {kPropEquipmentCount, L"quantity", 2578, 0, 6010, L"K", -1, 0, L"30%"},
    {kPropEquipmentRooms, L"rooms", 2502, 0, 6011, L"", kKindRoom, 0x802, L""},
};

}  // namespace

CObjsEquipment::CObjsEquipment(CObjInstitution* school) : CObjs(school, kKindEquipment, L"Q", L"q")
{
    m_bOwnItemsPart = true;
    AddSchemaRows(*this, kEquipmentRows);
    m_infos.Find(kPropEquipmentCount)->m_bZeroIsInfinite = true;
    AddQuantityProperties();
    AddActivitiesProperty();
    AddOverlapProperty();
    AddNoteProperty();
    AddDepartmentProperty();
}

// The old items go before the new ones are read, and the mark is cleared last so that reading does
// not count as a change.
void CObjsEquipment::LoadXml(CDataContainerFile& container)
{
    RemoveAll();
    const CDataMemoryXml part = container.ReadXml(m_strTag);
    ReadItems(part.GetRootElement(), nullptr);
    SetModified(false);
}

// The base sets all the limits and this override touches the maximum alone. With a stock of 5 the
// maximum becomes 5, whether the base gave more or less; with 0 the base value stays.
void CObjsEquipment::GetEditLimits(CCtrlTree* control, CDataTreeNode* item, int& minimum, int& maximum,
                                   CString& format, int& decimals, bool& zeroIsInfinite, bool& negativeIsInfinite,
                                   bool& zeroIsEmpty)
{
    CObjs::GetEditLimits(control, item, minimum, maximum, format, decimals, zeroIsInfinite, negativeIsInfinite,
                         zeroIsEmpty);
    // A missing row, or one whose object is not equipment, gives null here and keeps the base
    // limits.
    const auto* equipment = item != nullptr ? dynamic_cast<const CObjEquipment*>(item->GetItem().GetObject()) : nullptr;
    if (equipment != nullptr && equipment->m_quantity > 0)
        maximum = equipment->m_quantity;
}
