/*
 * Keeps a separate collection of activities that are marked as changes, with its own schema table
 * and its own reading and writing. The constructor turns the table into property rows, and
 * FindInfoForKind reaches them through the map shared with the ordinary activities. Loading
 * replaces the content from the part named by the collection's tag; writing filters and orders the
 * activities before it creates their elements.
 */
#include "model/collections/ObjsChangeActivities.h"

#include "foundation/container/DataContainerFile.h"
#include "foundation/data/DataObj.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/xml/DataMemoryXml.h"
#include "model/ObjActivity.h"
#include "model/ObjPropertyInfo.h"
#include "model/collections/ObjsActivitiesSchema.h"
#include "model/seams/ObjInstitution.h"

#include <memory>
#include <utility>
#include <vector>

namespace {

struct ChangeActivityRow {
    int propId;
    const wchar_t* key;
    const wchar_t* attr;  // empty: not stored in the activity element
    int caption;
    int refKind;
    int flags;
    const wchar_t* width;  // empty: no column in the default layout
};

// Every resource row takes a plain choice list: changes have no per-cell or role settings.
constexpr ChangeActivityRow kRows[] = {
    {250, L"short", L"k", 1773, -1, 0, L""},
    {40, L"set", L"Z", 3877, 7, 0x1, L""},
    {77, L"group", L"G", 2575, 1, 0x2, L"17%"},
    {80, L"students", L"S", 2486, 4, 0x2, L"16%"},
    {81, L"subject", L"u", 2576, 5, 0x2, L"17%"},
    {76, L"teacher", L"t", 2577, 0, 0x2, L"17%"},
    {82, L"teacher1", L"", 2577, 0, 0x2, L""},
    {83, L"teacher2", L"", 6537, 0, 0x2, L""},
    {84, L"teacher3", L"", 6538, 0, 0x2, L""},
    {78, L"room", L"R", 2581, 2, 0x2, L"17%"},
    {31, L"start-room", L"start-room", 5562, 2, 0x1, L"17%"},
    {32, L"end-room", L"end-room", 5563, 2, 0x1, L"17%"},
    {79, L"equip", L"Q", 2505, 3, 0x802, L"16%"},
    {272, L"lengthstr", L"n", 2580, -1, 0, L"50"},
    {273, L"spanstr", L"sp", 5934, -1, 0, L"50"},
    {274, L"quantitystr", L"K", 2578, -1, 0, L"50"},
    {275, L"scheduled", L"", 2579, -1, 0, L"50"},
    {276, L"remainingqtystr", L"", 5476, -1, 0, L"50"},
};

}  // namespace

CObjsChangeActivities::CObjsChangeActivities(CObjInstitution* school)
    : CObjs(school, kKindActivity, L"change-activities", L"a")
{
    m_bOwnItemsPart = true;
    for (const ChangeActivityRow& row : kRows) {
        m_infos.Add(std::make_unique<CObjPropertyInfo>(row.propId, kKindActivity, row.key, row.caption, row.attr,
                                                       row.refKind, row.flags, nullptr, row.width, false));
    }
}

// Two steps: the shared map turns the kind into a property id, then this schema is searched for
// it. Kind 4 gives 80, the students row here. An id that the map knows but kRows lacks would find
// nothing, so the two tables have to agree.
CObjPropertyInfo* CObjsChangeActivities::FindInfoForKind(int kind)
{
    const int propId = GetActivityRefRow(kind);
    return propId != 0 ? m_infos.Find(propId) : nullptr;
}

void CObjsChangeActivities::LoadXml(CDataContainerFile& container)
{
    RemoveAll();
    InitColumns(&m_tree);
    const CDataMemoryXml part = container.ReadXml(m_strTag);
    const CDataXml::xml_node root = part.GetRootElement();
    // Children with another name than the item tag are passed over.
    for (unsigned i = 0; i < root.child_count(); ++i) {
        const CDataXml::xml_node element = root.child_at(i);
        if (!element.name_equals(m_strItemTag))
            continue;
        auto activity = std::make_unique<CObjActivity>(CDataObj());
        // Marked before it reads or is added, so that nothing it names ever links back to it.
        activity->m_isChange = true;
        activity->ReadXml(element);
        // The pointer owns the activity until this point, so a throw while reading frees it; from
        // here the collection has it.
        Add(activity.release(), true, nullptr, true);
    }
    // Comes last, so that adding the activities does not leave a freshly loaded collection marked
    // as changed.
    SetModified(false);
}

// Persistent activities are gathered first and then sorted by InOrder, so the elements need not
// follow m_list. The elements are created without a name; WriteXml has to give them the item tag,
// or LoadXml would pass over them.
void CObjsChangeActivities::WriteXmlItems(CDataXml::xml_node root)
{
    std::vector<CObj*> items;
    for (POSITION pos = m_list.GetHeadPosition(); pos != nullptr;) {
        CObj* obj = m_list.GetNext(pos);
        if (obj->IsPersistent())
            items.push_back(obj);
    }
    for (CObj* obj : InOrder(std::move(items)))
        obj->WriteXml(root.append_child(CDataXml::node_element));
}
