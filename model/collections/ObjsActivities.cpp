/*
 * Loads and saves two collections, the activities and their sets, as one part, and keeps the
 * per-cell settings as bits of the schema rows. A load empties both, makes the new-activities set
 * again and then reads each set before the activities inside it; WriteXmlItems writes that nesting
 * back. GetStoredSet decides in both directions which stored set an activity belongs to. A
 * per-cell setting has no field of its own: GetPropertyValue and SetPropertyValue translate it
 * from and to two bits of a row's flag word, found through PerCellKind and FindInfoForKind.
 */
#include "model/collections/ObjsActivities.h"

#include "foundation/color/ColorServices.h"
#include "foundation/container/DataContainerFile.h"
#include "foundation/data/DataTreeItem.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/text/DataPhraseServices.h"
#include "foundation/xml/DataMemoryXml.h"
#include "model/ObjActivity.h"
#include "model/ObjProperty.h"
#include "model/ObjPropertyInfo.h"
#include "model/ObjSet.h"
#include "model/seams/ViewOperationCodes.h"
#include "model/seams/ObjLoadProgress.h"
#include "model/seams/ObjUndoJournal.h"
#include "model/seams/ObjViewsNotifier.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <vector>

namespace {

// The two bits together give the setting: 0x10 alone is per cell, 0x30 is per cell but only one,
// and anything else, 0x20 alone included, reads as the same in every cell.
constexpr int kPerCell = 0x10;
constexpr int kOnlyOnePerCell = 0x20;
constexpr int kPerCellBits = kPerCell | kOnlyOnePerCell;
enum PerCellSetting : int { kSettingPerCell = 0, kSettingSame = 1, kSettingOnlyOne = 2 };

constexpr const wchar_t* kNewSetId = L"_newset_";
constexpr int kPhraseNewSet = 5821;
constexpr int kPhraseActivitiesLoad = 3606;
constexpr int kThemeSlotNewSet = 20;

constexpr std::array<int, 13> kTimeProperties = {85, 86, 87, 88, 142, 143, 144, 187, 196, 204, 226, 227, 290};

// The kind of a per-cell setting; -1 for any other property.
int PerCellKind(int propId)
{
    if (propId < kPropFirstPerCell || propId > kPropLastPerCell)
        return -1;
    // The properties run in two stretches: the first counts kinds up from 0, the second counts
    // roles up from kKindMainTeachers.
    return propId < kPropFirstRolePerCell ? propId - kPropFirstPerCell
                                          : propId - kPropFirstRolePerCell + kKindMainTeachers;
}

}  // namespace

CObjsActivities::CObjsActivities(CObjInstitution* school) : CObjs(school, kKindActivity, L"A", L"a")
{
    // Zeroed first, because InitRefFlagDefaults writes only some entries and leaves the others as
    // they are.
    CActivityRefFlags refFlags{};
    InitRefFlagDefaults(true, refFlags);
    AddActivityRows(m_infos, school, refFlags);
}

void CObjsActivities::InitRefFlagDefaults(bool schoolDefaults, CActivityRefFlags& table)
{
    constexpr int kChoiceList = 0x2;
    constexpr int kRoomRole = 0x1;
    std::fill_n(table.begin(), 6, kChoiceList);
    table[0] |= 0x40;
    table[4] |= 0x80;
    table[2] |= 0x50;
    table[3] |= 0x800;
    table[37] = kRoomRole;
    table[38] = kRoomRole;
    // Kind 2 stands at 0x52 here. The school defaults make it 0x72, which reads as only one, and
    // leave the other five without 0x10, so the same in every cell. Otherwise all six have 0x10
    // and kind 2 stays at 0x52, per cell.
    if (schoolDefaults) {
        table[2] |= kOnlyOnePerCell;
    } else {
        for (int kind = 0; kind < 6; ++kind)
            table[kind] |= kPerCell;
    }
    table[43] = 0x52;
    table[44] = 0x52;
}

CObjProperty& CObjsActivities::GetPropertyValue(CObjProperty& out, int propId)
{
    const int kind = PerCellKind(propId);
    if (kind < 0)
        return CObjs::GetPropertyValue(out, propId);
    const CObjPropertyInfo* row = FindInfoForKind(kind);
    const int bits = row != nullptr ? row->m_nRefFlags & kPerCellBits : 0;
    const int setting = bits == kPerCellBits ? kSettingOnlyOne : bits == kPerCell ? kSettingPerCell : kSettingSame;
    out = CObjProperty(propId, CObjPropertyValue(setting));
    return out;
}

void CObjsActivities::SetPropertyValue(CObjProperty value)
{
    const int propId = value.GetPropertyId();
    const int kind = PerCellKind(propId);
    if (kind < 0) {
        CObjs::SetPropertyValue(value);
        return;
    }
    // Recorded before the flags change, while the old setting can still be read.
    if (CObjUndoJournal* undo = GetCurrentUndo())
        undo->RecordObject(*this, propId);
    int setting = -1;
    value.CopyValueTo(&setting);
    if (CObjPropertyInfo* row = FindInfoForKind(kind)) {
        // Only the two setting bits move and the rest of the word is kept: from 0x72, setting 0
        // gives 0x52, setting 1 gives 0x42 and setting 2 leaves 0x72.
        int& flags = row->m_nRefFlags;
        switch (setting) {
        case kSettingPerCell:
            flags = (flags & ~kOnlyOnePerCell) | kPerCell;
            break;
        case kSettingSame:
            flags &= ~kPerCellBits;
            break;
        case kSettingOnlyOne:
            flags |= kPerCellBits;
            break;
        default:
            break;
        }
    }
    OnPropertyChanged(propId);
}

CObjPropertyInfo* CObjsActivities::FindInfoForKind(int kind)
{
    const int propId = GetActivityRefRow(kind);
    return propId != 0 ? m_infos.Find(propId) : nullptr;
}

bool CObjsActivities::KeepsOutOfTree(const CObj& obj) const
{
    return &obj == m_pNewSet;
}

void CObjsActivities::RefreshTree(CDataTree* tree)
{
    CObjs::RefreshTree(tree);
    if (tree == &m_tree)
        NotifyViews(kOpActivityTreeRefreshed, {});
}

void CObjsActivities::LoadXml(CDataContainerFile& container)
{
    RemoveAll();
    // m_sets owns the set, so the pointer is cleared before the set goes. AddNewSet must fill it
    // again before any element is read, because ReadSet uses it without a null test.
    m_pNewSet = nullptr;
    m_sets.RemoveAll();
    InitColumns(&m_tree);
    m_sets.InitColumns(&m_sets.m_tree);
    AddNewSet();
    const CDataMemoryXml part = container.ReadXml(m_strTag);
    const CDataXml::xml_node root = part.GetRootElement();
    // The frame stays open: the load of the whole file closes it.
    CObjLoadProgress progress(CountElements(root), GetDataPhrase(kPhraseActivitiesLoad));
    for (unsigned i = 0; i < root.child_count(); ++i) {
        const CDataXml::xml_node element = root.child_at(i);
        if (element.kind() != CDataXml::node_element)
            continue;
        progress.Step();
        if (element.name_equals(m_strItemTag)) {
            ReadActivity(element, CDataObj());
        } else if (element.name_equals(m_sets.m_strItemTag)) {
            ReadSet(element);
        }
    }
    // A load is no change: with both flags off, SaveXml returns early until something is edited.
    SetModified(false);
    m_sets.SetModified(false);
}

void CObjsActivities::ReadSet(CDataXml::xml_node element)
{
    CObjSet* set = m_pNewSet;
    // Only a damaged part stores a set under the new set's identifier: its activities join the new set.
    const CObjPropertyInfo* idRow = m_sets.m_infos.Find(kPropId);
    const LPCTSTR id =
        idRow != nullptr ? element.find_attribute(idRow->m_strAttr).value_or_null() : nullptr;
    if (id == nullptr || m_pNewSet->m_strId != id) {
        set = new CObjSet();
        set->ReadXml(element);
        // The set joins m_sets before its activities are read, since GetStoredSet accepts only
        // parents that belong to m_sets.
        m_sets.Add(set, true, nullptr, true);
    }
    for (unsigned i = 0; i < element.child_count(); ++i) {
        if (element.child_at(i).kind() == CDataXml::node_element)
            ReadActivity(element.child_at(i), set->m_selfRef);
    }
}

// Settles the parent before the activity is added. GetStoredSet's answer comes first, then the
// enclosing set, then, if several parents are left, the one GetParent gives. Activities read into
// the new-activities set take the second way unless they name a stored set, because GetStoredSet
// passes the new one over.
void CObjsActivities::ReadActivity(CDataXml::xml_node element, const CDataObj& set)
{
    auto* activity = new CObjActivity(set);
    activity->ReadXml(element);
    // One set, the one it would be written in: a set attribute that names no stored set is damage, and
    // the enclosing element still tells the set.
    if (const CObjSet* stored = GetStoredSet(*activity))
        activity->SetParent(stored->m_selfRef, false);
    else if (set.IsSet())
        activity->SetParent(set, false);
    else if (activity->GetParents()->GetCount() > 1)
        activity->SetParent(activity->GetParent(), false);
    Add(activity, true, nullptr, true);
}

void CObjsActivities::SaveXml(CDataContainerFile& container)
{
    if (!IsModified() && !m_sets.IsModified())
        return;
    WriteItemsPart(container);
    // Without this, one change to the sets would make each later save write the part again.
    m_sets.SetModified(false);
}

void CObjsActivities::WriteXmlItems(CDataXml::xml_node root)
{
    // Activities are grouped by the set that GetStoredSet gives, null for none. It refuses the
    // new-activities set and sets that are not persistent, the same ones left out of the list of
    // sets below, so their activities are not lost: they fall under null and come last, straight
    // under the root.
    std::map<CObjSet*, std::vector<CObj*>> bySet;
    for (POSITION pos = m_list.GetHeadPosition(); pos != nullptr;) {
        CObj* activity = m_list.GetNext(pos);
        if (activity->IsPersistent())
            bySet[GetStoredSet(*activity)].push_back(activity);
    }
    std::vector<CObj*> sets;
    for (POSITION pos = m_sets.m_list.GetHeadPosition(); pos != nullptr;) {
        CObj* set = m_sets.m_list.GetNext(pos);
        if (set != m_pNewSet && set->IsPersistent())
            sets.push_back(set);
    }
    for (CObj* set : InOrder(std::move(sets))) {
        CDataXml::xml_node element = root.append_child(CDataXml::node_element);
        set->WriteXml(element);
        // A set without activities gets an empty group from the map and is still written.
        for (CObj* activity : InOrder(std::move(bySet[static_cast<CObjSet*>(set)])))
            WriteActivity(element, *activity);
    }
    for (CObj* activity : InOrder(std::move(bySet[nullptr])))
        WriteActivity(root, *activity);
}

CObjSet* CObjsActivities::GetStoredSet(CObj& activity)
{
    const CDataObjs& parents = *activity.GetParents();
    for (int i = 0; i < parents.GetCount(); ++i) {
        CObj* parent = parents.GetPtrAt(i)->m_pObj;
        if (parent != m_pNewSet && parent->m_pObjs == &m_sets && parent->IsPersistent())
            return static_cast<CObjSet*>(parent);
    }
    return nullptr;
}

void CObjsActivities::WriteActivity(CDataXml::xml_node parent, CObj& activity)
{
    CDataXml::xml_node element = parent.append_child(CDataXml::node_element);
    if (m_pNewSet == nullptr || activity.GetParents()->Find(m_pNewSet->m_selfRef) < 0) {
        activity.WriteXml(element);
        return;
    }
    // The activity writes itself into a scratch element first, as its own WriteXml would include
    // the set attribute; the name and the other attributes are then copied over.
    CDataMemoryXml scratch;
    const CDataXml::xml_node written = scratch.CreateRoot(m_strItemTag);
    activity.WriteXml(written);
    element.set_name(written.name_or_empty());
    const CObjPropertyInfo* setRow = m_infos.Find(kPropActivitySet);
    for (unsigned i = 0; i < written.attribute_count(); ++i) {
        const CDataXml::xml_attribute attribute = written.attribute_at(i);
        if (setRow == nullptr || setRow->m_strAttr != attribute.name_or_null())
            element.append_attribute(attribute.name_or_null(), attribute.value_or_null());
    }
}

void CObjsActivities::ReadXmlSchema(CDataXml::xml_node parent)
{
    CObjs::ReadXmlSchema(parent);
    // Done after the base has read the stored schema, which could have switched the name off.
    if (CObjPropertyInfo* name = m_infos.Find(kPropName))
        name->m_bEnabled = true;
}

void CObjsActivities::InitColumns(CDataTree* tree)
{
    CObjs::InitColumns(tree);
    if (!m_infos.IsShownInView(kPropAssistants, -1) && !m_infos.IsShownInView(kPropObservers, -1))
        return;
    for (int i = 0; i < tree->GetColumnCount(); ++i) {
        CDataTreeColumn& column = *tree->GetColumn(i);
        if (column.property == kPropActivityTeachers)
            column.property = kPropMainTeachers;
    }
}

void CObjsActivities::UpdateItem(CDataTree* tree, CDataTreeNode* node)
{
    CObjs::UpdateItem(tree, node);
    const CObj* obj = node->GetItem().GetObject();
    if (obj != nullptr && obj->m_kind == kKindSet)
        node->GetItem().SetCellBold(true, 0);
}

void CObjsActivities::OnAfterSort(CDataTree* tree, int column, CDataTreeCompare compare, bool ascending, bool quiet,
                                  const RECT* questionRect)
{
    CObjs::OnAfterSort(tree, column, compare, ascending, quiet, questionRect);
    if (tree == &m_tree)
        NotifyViews(kOpActivityTreeSorted, {});
    // Runs for whichever tree was sorted, while the views hear only of this collection's own.
    m_sets.m_tree.SortItems(0, nullptr, &CDataTree::CompareByOrder, true, ascending, quiet, questionRect);
}

void CObjsActivities::AddNewSet()
{
    auto set = std::make_unique<CObjSet>();
    set->m_strId = kNewSetId;
    set->m_strName = GetDataPhrase(kPhraseNewSet);
    // The color service may be absent, and the set then keeps the color it was made with.
    if (const auto themeColor = GetDataColorServices().getThemeColor)
        set->m_color = static_cast<int>(themeColor(kThemeSlotNewSet, 0));
    m_pNewSet = set.release();
    m_sets.Add(m_pNewSet, true, nullptr, true);
}

// Looks the id up in kTimeProperties, so a new property about time counts as one only once it is
// listed there.
bool IsTimeProperty(int propId)
{
    return std::ranges::find(kTimeProperties, propId) != kTimeProperties.end();
}
