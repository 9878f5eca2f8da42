/*
 * Keeps the objects of one kind in m_list, which owns them, together with the property rows in
 * m_infos that describe their columns. Objects come in through Add and go through Remove or
 * RemoveAll, and these keep the institution's id and name indexes, the trees and the modified flag
 * in step with the list. Trees are filled from the parent and child links between objects: the top
 * level first, then each row's children recursively, pruned to a kept set when one is given.
 * UpdateItem then turns property values into cells, so the columns must be built before it runs.
 * Sorting m_tree is written back into m_order. Items are saved as nested elements, and the
 * property rows go separately into a schema element.
 */
#include "model/Objs.h"

#include "foundation/color/DistinctColors.h"
#include "foundation/container/DataContainerFile.h"
#include "foundation/data/CtrlTreeChoices.h"
#include "foundation/data/DataObjStr.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/data/ObjTextFormat.h"
#include "foundation/xml/DataMemoryXml.h"
#include "model/ObjProperty.h"
#include "model/ObjsObjsLists.h"
#include "model/seams/ObjInstitution.h"
#include "model/seams/ObjLoadProgress.h"
#include "model/seams/ObjQuantityView.h"
#include "model/seams/ObjTreeDocument.h"
#include "model/seams/ObjUndoJournal.h"
#include "vocabulary/KindNames.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

namespace {

// The bits of a reference row's flag word that let its resources differ per cell.
constexpr int kPerCell = 0x10;
constexpr int kOnlyOnePerCell = 0x20;

// Weeks, changes weeks, days, changes days, periods, periods lists, time scales, schema rows, terms
// and holidays: their names are their places in time or in the schema.
constexpr std::array kOrderedKinds = {9, 10, 11, 12, 13, 14, 15, 21, 22, 25};
// The same as bits by kind, for the test at every comparison of two objects.
constexpr std::uint32_t kOrderedKindBits = [] {
    // Each kind must lie below 32 to have a bit here. Kinds 9 to 15 give 0xFE00, and 21, 22 and 25
    // add 0x2600000, so the result is 0x260FE00.
    std::uint32_t bits = 0;
    for (const int kind : kOrderedKinds)
        bits |= std::uint32_t{1} << kind;
    return bits;
}();

constexpr int kComputedColumnWidth = 50;
constexpr int kColumnStyleQuantity = 2;

constexpr UINT kPhraseSort = 3939;
constexpr UINT kPhrasePeriods = 2503;
constexpr UINT kPhraseTimeScales = 5514;
constexpr UINT kPhraseDays = 3765;
constexpr UINT kPhraseTerms = 3887;

// COLORREF keeps red in its lowest byte, so the value reads the other way round from an RGB hex
// code.
constexpr COLORREF kDeletedColor = 0x0000FF;  // red
constexpr int kSwatchWidth = 24;
// A row that is only the way to kept objects below it is not checked itself.
constexpr CDataTreeItem::Flag kPathOnly = CDataTreeItem::kReadOnlyCheck;

// The quantity columns whose texts the view gives, with the counting mode each hands on: the
// activities' resource and time columns count over the view's terms, the others as the objects say.
constexpr std::array kTermCountedColumns = {76,  77,  78,  79,  80,  81,  82,  83,  84,  85,  86,
                                            87,  88,  142, 187, 196, 204, 226, 227, 289};
constexpr std::array kSelfCountedColumns = {57, 67, 68, 267, 268, 269, 271, 275, 276, 283};
constexpr int kCountOverTerms = 2;
constexpr int kCountAsObjectsSay = -1;

// No value means the column has no quantity text, and GetComputedText then leaves its result
// empty. Column 76 gives 2, column 57 gives -1 and column 58 gives no value.
std::optional<int> CountingModeOf(int propId)
{
    if (std::ranges::find(kTermCountedColumns, propId) != kTermCountedColumns.end())
        return kCountOverTerms;
    if (std::ranges::find(kSelfCountedColumns, propId) != kSelfCountedColumns.end())
        return kCountAsObjectsSay;
    return std::nullopt;
}

// The header of a row's column; the name column is named after the objects.
CString ColumnCaption(const CObjPropertyInfo& row, int kind, const CObjInstitution* school)
{
    if (row.GetPropertyId() != kPropName)
        return row.GetCaption().GetText();
    // Without an institution the second phrase of each pair is used, the same as when the mode is
    // off.
    const bool schoolType = school != nullptr && school->IsCurrentMode();
    if (kind == kKindPeriod)
        return CDataStringID(schoolType ? kPhrasePeriods : kPhraseTimeScales).GetText();
    if (kind == kKindDay)
        return CDataStringID(schoolType ? kPhraseDays : kPhraseTerms).GetText();
    return GetKindPluralPhrase(kind).GetText();
}

// A share of zero or less means none is set and is handed to the tree as -1; 30 stays 30.
int WidthShare(const CObjPropertyColWidth& width)
{
    return width.m_nPercent > 0 ? width.m_nPercent : -1;
}

// A choices tree that exists but holds no rows counts as no choices.
bool HasChoices(const CObjPropertyInfo& row)
{
    return row.m_pChoices != nullptr && row.m_pChoices->GetRoot()->GetFirstChild() != nullptr;
}

CObj* ObjectOf(const CDataTreeNode* node)
{
    return node->GetItem().GetItemObject();
}

// Each node of the tree in pre-order, into every subtree.
template <class Visit>
void ForEachNode(CDataTree& tree, Visit&& visit)
{
    // The next node is looked up from the current one after the visit, so a visitor must not
    // delete the node it is given.
    for (CDataTreeNode* node = tree.GetRoot()->GetFirstChild(); node != nullptr;
         node = node->GetNextNode(nullptr, true, false))
        visit(node);
}

bool IsRealNode(const CDataTreeNode* node)
{
    // TVI_FIRST and TVI_LAST are marker values, not addresses of nodes; following them as pointers
    // would crash.
    return node != nullptr && node != TVI_FIRST && node != TVI_LAST;
}

bool HasOwnColor(const CObj& obj)
{
    // A colour of 0 counts as unset just like kNoColor, so an object holding it gets no swatch and
    // does not pass for a coloured neighbour.
    return obj.m_color != CObj::kNoColor && obj.m_color != 0;
}

// The object that one added after the node follows: the node's, or at the top of its tree the
// institution; none without a real node.
CObj* ObjectBeforeAdded(const CDataTreeNode* after, CObjInstitution* school)
{
    if (!IsRealNode(after))
        return nullptr;
    // Top-level rows have the tree's root as their parent and so give their own object; the root
    // itself has no parent and leads to the institution.
    if (after->GetParent() != nullptr)
        return after->GetItem().GetObject();
    return school != nullptr ? &school->GetInstitutionObject() : nullptr;
}

}  // namespace

// Takes the vector by value so that callers can move theirs in. The sort is stable: objects that
// compare equal stay in the order they came, which keeps their order steady from one save to the
// next.
std::vector<CObj*> CObjs::InOrder(std::vector<CObj*> objs)
{
    std::ranges::stable_sort(objs, [](CObj* a, CObj* b) { return a->m_selfRef.Compare(b->m_selfRef); });
    return objs;
}

CObjs::CObjs(CObjInstitution* school, int itemKind, const CString& tag, const CString& itemTag)
    : CObj(kKindCollection), m_pSchool(school), m_nItemKind(itemKind), m_strTag(tag), m_strItemTag(itemTag)
{
    m_trees.Add(&m_tree);
    m_infos.Add(std::make_unique<CObjPropertyInfo>(kPropId, itemKind, L"id", 3513, L"i", -1, 0, nullptr, L"", false));
    m_infos.Add(std::make_unique<CObjPropertyInfo>(kPropDeleted, itemKind, L"del", 3809, L"x", -1, 0, nullptr, L"",
                                                   false));
    m_strId = L"objslist-" + tag;
    // A collection is itself an object in the collection of collections. The pointer stays null
    // without an institution, and SetPropertyValue relies on that null to know it must record
    // changes itself.
    m_pObjs = school != nullptr ? school->GetObjs(kKindCollection) : nullptr;
}

// RemoveAll still calls into the institution to clear its indexes, so the institution has to be
// alive when a collection is destroyed.
CObjs::~CObjs()
{
    RemoveAll();
}

void* CObjs::GetMemberPtr(int propId)
{
    switch (propId) {
    case kPropSortBy:
        return &m_nSortBy;
    case kPropQtySum:
        return &m_nQtySum;
    case kPropTimeQtySum:
        return &m_nTimeQtySum;
    case kPropQtyCells:
        return &m_nQtyCells;
    default:
        // The identifier among them: the schema element carries it.
        return CObj::GetMemberPtr(propId);
    }
}

// The journal is told before the base class stores the new value, while the old one can still be
// read. A value equal to the current one is not recorded, so setting it again adds nothing to the
// undo step.
void CObjs::SetPropertyValue(CObjProperty value)
{
    // The base records objects that are in a collection; the saved list settings are in none.
    if (m_pObjs == nullptr) {
        CObjProperty current;
        CObjUndoJournal* undo = GetCurrentUndo();
        if (undo != nullptr && !GetPropertyValue(current, value.GetPropertyId()).IsEqual(value))
            undo->RecordObject(*this, value.GetPropertyId());
    }
    CObj::SetPropertyValue(value);
}

// Switching to the custom order numbers the objects as the rows of m_tree stand at that moment, so
// the list does not jump. Any changed property marks the schema as changed, since the collection's
// own properties are written there.
void CObjs::OnPropertyChanged(int propId)
{
    if (propId == kPropSortBy && m_nSortBy == kSortCustom)
        RenumberOrder();
    m_bSchemaChanged = true;
}

void CObjs::RefreshTreeNodes()
{
    for (POSITION pos = m_list.GetHeadPosition(); pos != nullptr;)
        m_list.GetNext(pos)->RefreshTreeNodes();
}

bool CObjs::PurgeDeletedReferences()
{
    bool purged = false;
    // The call stands to the left of ||, so it runs for each object; the other way round, the
    // first success would skip all the objects after it.
    for (POSITION pos = m_list.GetHeadPosition(); pos != nullptr;)
        purged = m_list.GetNext(pos)->PurgeDeletedReferences() || purged;
    if (purged)
        SetModified(true);
    return purged;
}

// Adds the row disabled, so UpdateOverlapMode yields kOverlapAll until someone enables it. The
// choices are shared from the collection of list settings and stay null when there is no
// institution or that collection does not exist yet.
void CObjs::AddOverlapProperty()
{
    CDataTree* choices = nullptr;
    // The collection of the saved list settings is always of its own class.
    if (CObjs* lists = m_pSchool != nullptr ? m_pSchool->GetObjs(kKindCollection) : nullptr)
        choices = &static_cast<CObjsObjsLists*>(lists)->m_overlapChoices;
    CObjPropertyInfo* row = m_infos.Add(std::make_unique<CObjPropertyInfo>(
        kPropCheckConflicts, m_nItemKind, L"conf", 5588, CDataStringTipID(5989), L"f", -1, 0, choices, L"", false));
    row->m_bEnabled = false;
}

void CObjs::UpdateOverlapMode()
{
    // The mode is derived from the row's enabled state, so it must be worked out again whenever
    // that state may have changed, as ReadXmlSchema does after reading the rows.
    m_nOverlapMode = m_infos.IsEnabled(kPropCheckConflicts) ? kOverlapPerObject : kOverlapAll;
}

CObjPropertyInfo* CObjs::FindInfoForKind(int kind)
{
    return m_infos.FindForKind(kind, true);
}

// Adds one row for a maximum that can be entered and four rows whose figures are worked out. All
// five start disabled, and BuildColumns gives disabled rows no column.
void CObjs::AddQuantityProperties()
{
    CObjPropertyInfo* maximum = m_infos.Add(std::make_unique<CObjPropertyInfo>(
        kPropMaxPlannedQty, m_nItemKind, L"plannedqty", 5474, CDataStringTipID(5984), L"e", -1, 0, nullptr, L"", false));
    maximum->m_bEnabled = false;
    // A maximum of 0 stands for no limit, not for a limit of nothing.
    maximum->m_bZeroIsInfinite = true;
    struct Computed {
        int propId;
        const wchar_t* key;
        int caption;
        int tip;
        int columnStyle;
    };
    static constexpr std::array<Computed, 4> kComputed = {{
        {kPropUnassignedQty, L"remplannedqty", 5475, 5986, kColumnStyleQuantity},
        {kPropTotalPlannedQty, L"quantity", 2578, 5985, 0},
        {kPropScheduled, L"scheduled", 2579, 5987, kColumnStyleQuantity},
        {kPropUnscheduled, L"unscheduled", 5476, 5988, kColumnStyleQuantity},
    }};
    for (const Computed& computed : kComputed) {
        CObjPropertyInfo* row = m_infos.Add(std::make_unique<CObjPropertyInfo>(
            computed.propId, m_nItemKind, computed.key, computed.caption, CDataStringTipID(computed.tip), L"", -1, 0, nullptr, L"", false));
        row->m_bEnabled = false;
        // Besides marking the figure as calculated, this flag makes IsUndoableSort refuse the
        // column, so sorting by it opens no undo step.
        row->m_bComputed = true;
        row->m_bReadOnly = true;
        row->m_nColumnStyle = computed.columnStyle;
        row->m_defaultWidth.m_nWidth = kComputedColumnWidth;
    }
}

void CObjs::AddNoteProperty()
{
    m_infos
        .Add(std::make_unique<CObjPropertyInfo>(kPropNote, m_nItemKind, L"note", 3882, CDataStringTipID(6338), L"h", -1, 0, nullptr, L"",
                                                false))
        ->m_bEnabled = false;
}

// The choices come from the institution; without one the row is still added, with no choices.
void CObjs::AddDepartmentProperty()
{
    CDataTree* departments = m_pSchool != nullptr ? m_pSchool->GetDepartmentChoices() : nullptr;
    m_infos
        .Add(std::make_unique<CObjPropertyInfo>(kPropDepartments, m_nItemKind, L"department", 6256, CDataStringTipID(6257), L"dp", -1,
                                                1024, departments, L"", false))
        ->m_bEnabled = false;
}

// The row is read-only because the links to activities are not edited from this side.
void CObjs::AddActivitiesProperty()
{
    CObjPropertyInfo* row = m_infos.Add(std::make_unique<CObjPropertyInfo>(
        kPropActivities, m_nItemKind, L"activities", 2507, CDataStringTipID(6372), L"", kKindActivity, 2, nullptr, L"", false));
    row->m_bEnabled = false;
    row->m_bReadOnly = true;
}

bool CObjs::KeepsOutOfTree(const CObj&) const
{
    return false;
}

// True as soon as the per-cell bit is set, whether or not the one-per-cell bit is set too;
// IsPerCellMulti is the stricter test.
bool CObjs::HasFlag(int kind)
{
    return (GetPerCellBits(kind) & kPerCell) != 0;
}

// The comparison is exact: bits 0x10 alone pass, while 0x30 fails because the second bit allows
// one resource per cell.
bool CObjs::IsPerCellMulti(int kind)
{
    return GetPerCellBits(kind) == kPerCell;
}

// Main teachers have no row of their own here and share the teachers' row. A kind without a row
// gives 0, so both tests above answer false.
int CObjs::GetPerCellBits(int kind)
{
    const CObjPropertyInfo* row = FindInfoForKind(kind == kKindMainTeachers ? kKindTeacher : kind);
    return row != nullptr ? row->m_nRefFlags & (kPerCell | kOnlyOnePerCell) : 0;
}

// The change count rises with each call that sets the flag and is not reset when the flag is
// cleared, so comparing two counts shows whether anything changed in between, even across a save.
void CObjs::SetModified(bool modified)
{
    m_bModified = modified;
    if (modified)
        ++m_nChangeCount;
}

// Takes ownership of the object, which is later freed by Remove or RemoveAll. The object should
// already hold its id, name and order, because they are indexed and tested here. With asNew it
// also joins the open undo step and gets its starting values.
void CObjs::Add(CObj* obj, bool insertInTrees, CDataTreeNode* after, bool asNew)
{
    obj->m_pObjs = this;
    obj->m_posInObjs = m_list.AddTail(obj);
    CObj* previous = ObjectBeforeAdded(after, m_pSchool);
    // An order of 0 counts as not yet given. Behind an object with order 4 the new one gets 5,
    // which may equal its successor's number until RenumberOrder runs. With no predecessor the
    // count already includes the new object, so the third in the list gets 2.
    if (obj->m_order == 0)
        obj->m_order = previous != nullptr ? previous->m_order + 1 : static_cast<int>(m_list.GetCount()) - 1;
    if (m_pSchool != nullptr) {
        // A deleted object normally still gets its id registered, except while the institution is
        // dropping deleted objects. The name index takes live objects only, so a deleted name
        // cannot be found there.
        if (!obj->IsDeleted() || !m_pSchool->IsDroppingDeleted())
            m_pSchool->SetObjectId(*obj, obj->m_strId);
        if (!obj->IsDeleted())
            m_pSchool->AddToNameIndex(*obj);
    }
    if (obj->IsPersistent())
        SetModified(true);
    if (asNew) {
        // The starting values are set after the object is marked as added and before it appears in
        // the step, so they belong to its creation. They are skipped when marking answers false.
        if (obj->MarkAddedInOpenStep(previous, IsRealNode(after) ? static_cast<CDataTree*>(after->GetTree()) : nullptr))
            InitNewObject(obj);
        obj->AppearInUndoStep();
    }
    // A new object's rows are made once it has appeared, not made and then refreshed.
    if (insertInTrees)
        obj->InsertInTrees(after, false, false);
    // Tested last so that a colour given by InitNewObject counts as well.
    if (HasOwnColor(*obj) && m_pSchool != nullptr)
        m_pSchool->MarkColorsUsed();
}

// Gives a new object values that suit its surroundings. It must run after MarkAddedInOpenStep,
// because it reads the object's m_pUndoAfterObj.
void CObjs::InitNewObject(CObj* obj)
{
    // Only kinds from 0 to kKindLastResource take part, and a colour the object already has is
    // left alone.
    if (obj->m_kind >= 0 && obj->m_kind <= kKindLastResource && obj->m_color == kNoColor) {
        const CDataTreeNode* first = m_tree.GetRoot()->GetFirstChild();
        const CObj* neighbour = obj->m_pUndoAfterObj != nullptr ? obj->m_pUndoAfterObj
            : first != nullptr                                 ? first->GetItem().GetObject()
                                                               : nullptr;
        // The neighbour is the object it was added after, or else the first in the tree. A colour
        // is generated only if that one has its own, so a list without colours stays without.
        if (neighbour != nullptr && HasOwnColor(*neighbour)) {
            CObjPropertyValue color;
            color.m_color = GenerateDistinctColor(true, 0);
            obj->SetPropertyValue(CObjProperty(kPropColor, color));
        }
    }
    // While a department filter is on, the new object takes over the filter's departments, passed
    // as formatted text through the normal property path.
    if (m_pSchool != nullptr && !m_pSchool->GetDepartmentFilter().IsEmpty()) {
        const CString departments = m_pSchool->GetDepartmentFilter().Format(g_DefaultTextFormat);
        obj->SetPropertyValue(CObjProperty(kPropDepartments, CObjPropertyValue(departments)));
    }
}

// Unlinks the object from its parents and children, takes it out of the indexes, list and trees,
// and frees it. The pointer is invalid afterwards. Children are not deleted with it: they lose
// this parent and keep any others.
void CObjs::Remove(CObj* obj, bool removeFromTrees)
{
    obj->SetParents(CDataObjs(), false);
    // The loop ends because SetParents on the child also shortens this object's list of children,
    // so index 0 is a new child each time. The parents are copied first; a child under A and B
    // that loses A is set back to B alone.
    while (!obj->GetChildren()->IsEmpty()) {
        CObj* child = obj->GetChildren()->GetPtrAt(0)->m_pObj;
        CDataObjs parents = *child->GetParents();
        parents.RemoveAt(parents.Find(obj->m_selfRef), false);
        child->SetParents(parents, removeFromTrees);
    }
    LeaveIndexes(*obj);
    // The position is null for an object that is not in the list, and removing a null position is
    // not allowed.
    if (obj->m_posInObjs != nullptr) {
        m_list.RemoveAt(obj->m_posInObjs);
        obj->m_posInObjs = nullptr;
    }
    if (removeFromTrees)
        obj->RemoveFromTrees(true);
    // Asked before the object is freed. Losing an object that is not stored gives no reason to
    // save.
    if (obj->IsPersistent())
        SetModified(true);
    CObj::DeleteObj(obj);
}

// GetNext moves the position on before Remove frees the current object, so the walk survives the
// deletion. Live children of a deleted object stay in the list.
void CObjs::RemoveDeleted(bool removeFromTrees)
{
    bool removed = false;
    for (POSITION pos = m_list.GetHeadPosition(); pos != nullptr;) {
        CObj* obj = m_list.GetNext(pos);
        if (obj->IsDeleted()) {
            Remove(obj, removeFromTrees);
            removed = true;
        }
    }
    if (removed) {
        SetModified(true);
        m_tree.UpdateControls(false, false);
    }
}

// Runs while the object still exists, because both indexes are given the object itself to find its
// entry. Without an institution there are no indexes to leave.
void CObjs::LeaveIndexes(CObj& obj)
{
    if (m_pSchool == nullptr)
        return;
    m_pSchool->RemoveObjectId(obj);
    m_pSchool->RemoveFromNameIndex(obj);
}

// Empties the collection in one sweep instead of calling Remove for each object, so parent and
// child links are not undone one by one.
void CObjs::RemoveAll()
{
    m_tree.ClearAll(true);
    for (POSITION pos = m_list.GetHeadPosition(); pos != nullptr;) {
        CObj* obj = m_list.GetNext(pos);
        // Neither the rows of other collections' trees nor the institution's indexes may outlive
        // their objects.
        obj->RemoveFromTrees(false);
        LeaveIndexes(*obj);
        CObj::DeleteObj(obj);
    }
    m_list.RemoveAll();
    // Emptying does not count as an edit; SaveXml would not write the items part because of it.
    SetModified(false);
}

// Finds the object at zero-based position n among those that match; a negative n finds none.
// Deleted objects and the excluded one do not count, and without withParents neither do objects
// that have children.
CObj* CObjs::FindObj(int n, bool inTreeOrder, CObj* exclude, bool withParents)
{
    if (n < 0)
        return nullptr;
    const auto matches = [&](CObj* obj) {
        return obj != nullptr && !obj->IsDeleted() && obj != exclude && (withParents || obj->GetChildren()->IsEmpty());
    };
    if (!inTreeOrder) {
        for (POSITION pos = m_list.GetHeadPosition(); pos != nullptr;) {
            CObj* obj = m_list.GetNext(pos);
            // The counter drops only at a match. With n = 1 and a list of A (deleted), B and C, A
            // leaves it at 1, B takes it to 0 and C is returned.
            if (matches(obj) && n-- == 0)
                return obj;
        }
        return nullptr;
    }
    const CDataTreeNode* node = m_tree.GetRoot()->GetFirstChild();
    // Skips any rows that stand before the first row of the item kind.
    while (node != nullptr && node->GetItem().GetData() != static_cast<DWORD>(m_nItemKind))
        node = node->GetNextNode(nullptr, true, false);
    for (; node != nullptr; node = node->GetNextNode(nullptr, true, false)) {
        CObj* obj = node->GetItem().GetObject();
        // In tree order a row counts only while it is shown, so the position matches what the user
        // sees. An object under two parents counts at each of its rows.
        if (node->IsShown(true) && obj != nullptr && obj->m_kind == m_nItemKind && matches(obj) && n-- == 0)
            return obj;
    }
    return nullptr;
}

CObj* CObjs::FindFirstObj(bool inTreeOrder, CObj* exclude, bool withParents)
{
    return FindObj(0, inTreeOrder, exclude, withParents);
}

// Counts in the row order of m_tree, not in the order of the child links. Deleted children are
// passed over without using up a number; a parent without a row there gives null.
CObj* CObjs::GetNthChild(CObj* parent, int n)
{
    const CDataTreeNode* node = parent != nullptr && n >= 0 ? parent->FindTreeNode(&m_tree) : nullptr;
    if (node == nullptr)
        return nullptr;
    for (const CDataTreeNode* child = node->GetFirstChild(); child != nullptr; child = child->GetNext()) {
        CObj* obj = ObjectOf(child);
        if (obj != nullptr && !obj->IsDeleted() && n-- == 0)
            return obj;
    }
    return nullptr;
}

int CObjs::CountInDepartments()
{
    int count = 0;
    for (POSITION pos = m_list.GetHeadPosition(); pos != nullptr;) {
        CObj* obj = m_list.GetNext(pos);
        if (!obj->IsDeleted() && !obj->CheckOutsideDepartment(CString()))
            ++count;
    }
    return count;
}

// One visible row is enough. An object that has no row in m_tree counts as visible, so a tree that
// is not filled does not make the collection look empty.
bool CObjs::HasVisibleObjs()
{
    for (POSITION pos = m_list.GetHeadPosition(); pos != nullptr;) {
        CObj* obj = m_list.GetNext(pos);
        if (obj->IsDeleted())
            continue;
        const CDataTreeNode* node = m_tree.FindItemByObject(obj, nullptr, true);
        if (node == nullptr || node->IsVisible())
            return true;
    }
    return false;
}

void CObjs::GetAllRefs(CDataObjs& out)
{
    // Takes live objects whatever their department, and adds to what the caller's list already
    // holds.
    CollectRefs(out, false, false, false, false, false, false);
}

// Copies the plain list, deleted objects included, unlike CollectRefs. Any earlier contents of the
// array are overwritten.
void CObjs::GetObjArray(CArray<CObj*>& out)
{
    out.SetSize(m_list.GetCount());
    INT_PTR i = 0;
    for (POSITION pos = m_list.GetHeadPosition(); pos != nullptr;)
        out[i++] = m_list.GetNext(pos);
}

// Deleted objects are left out whatever the flags say, and each further flag narrows the result.
// Results are appended unless clearFirst is set. Asking for both skipWithParents and
// onlyWithParents leaves nothing.
void CObjs::CollectRefs(CDataObjs& out, bool skipWithChildren, bool skipWithParents, bool skipBelowSecondLevel,
                        bool onlyWithParents, bool clearFirst, bool onlyInDepartments)
{
    if (clearFirst)
        out.RemoveAll(false);
    out.Reserve(static_cast<int>(m_list.GetCount()));
    for (POSITION pos = m_list.GetHeadPosition(); pos != nullptr;) {
        CObj* obj = m_list.GetNext(pos);
        // The second-level test looks at the parents of the parents: with A above B above C, it
        // leaves out C and keeps A and B.
        const bool hasParents = !obj->GetParents()->IsEmpty();
        const bool excluded = obj->IsDeleted() || (skipWithChildren && !obj->GetChildren()->IsEmpty())
            || (skipWithParents && hasParents) || (onlyWithParents && !hasParents)
            || (skipBelowSecondLevel && !obj->GetParents()->CollectParents(false).IsEmpty())
            || (onlyInDepartments && obj->CheckOutsideDepartment(CString()));
        if (!excluded)
            out.Add(CDataObj(obj));
    }
}

void CObjs::CollectAllRefs(CDataObjs& out)
{
    // Despite its name this is narrower than GetAllRefs: the last flag leaves out objects outside
    // the departments.
    CollectRefs(out, false, false, false, false, false, true);
}

bool CObjs::AnyHasContent()
{
    for (POSITION pos = m_list.GetHeadPosition(); pos != nullptr;) {
        CObj* obj = m_list.GetNext(pos);
        if (!obj->IsDeleted() && obj->HasContent())
            return true;
    }
    return false;
}

// Adds the objects without parents, deleted ones included, since there is no test for that here.
// The rest enter the tree through ExpandRefNode.
void CObjs::AddRootRefs(CDataTreeT<CDataObj>& tree)
{
    for (POSITION pos = m_list.GetHeadPosition(); pos != nullptr;) {
        CObj* obj = m_list.GetNext(pos);
        if (obj->GetParents()->IsEmpty())
            tree.LinkNode(std::make_unique<CDataTreeTNode<CDataObj>>(&tree), TVI_ROOT, TVI_LAST)->GetItem() = obj->m_selfRef;
    }
}

// Adds the children of one node, expands them, and then decides whether the node itself may stay.
// The node may be gone when this returns, so a caller must fetch its next sibling beforehand.
void CObjs::ExpandRefNode(CDataTreeT<CDataObj>& tree, CDataTreeTNode<CDataObj>* node, const CDataObjs* keep,
                          const CDataArrMap<int>* allowed)
{
    const CDataObj ref = node->GetItem();
    const CDataObjs children = *ref.GetChildren();
    for (int i = 0; i < children.GetCount(); ++i) {
        const CDataObj& child = *children.GetPtrAt(i);
        if (allowed != nullptr && allowed->Find(child.GetKind()) < 0)
            continue;
        // Links damaged into a cycle end where they meet an object already above.
        bool above = false;
        for (const CDataTreeTNode<CDataObj>* up = node; up != nullptr && up != tree.GetRoot(); up = up->GetParent())
            above = above || up->GetItem().m_pObj == child.m_pObj;
        if (!above)
            tree.LinkNode(std::make_unique<CDataTreeTNode<CDataObj>>(&tree), node, TVI_LAST)->GetItem() = child;
    }
    // The levels below are finished first, so pruning works from the bottom up. With A above B
    // above C and only B kept, C goes as an unwanted leaf, B stays because it is kept, and A stays
    // because B is still below it.
    if (node->GetFirstChild() != nullptr)
        BuildRefTree(tree, keep, node->GetFirstChild(), allowed);
    if (node->GetFirstChild() == nullptr && keep != nullptr && keep->Find(ref) < 0)
        tree.DeleteNode(node, true);
}

// A null first means the whole tree: the roots are added and expanded in turn. ExpandRefNode calls
// back here for each lower level.
void CObjs::BuildRefTree(CDataTreeT<CDataObj>& tree, const CDataObjs* keep, CDataTreeTNode<CDataObj>* first,
                         const CDataArrMap<int>* allowed)
{
    if (first == nullptr) {
        AddRootRefs(tree);
        first = tree.GetRoot()->GetFirstChild();
    }
    while (first != nullptr) {
        // Fetched now because ExpandRefNode may delete the node it is given.
        CDataTreeTNode<CDataObj>* next = first->GetNext();
        ExpandRefNode(tree, first, keep, allowed);
        first = next;
    }
}

void CObjs::InitColumns(CDataTree* tree)
{
    BuildColumns(tree, true, nullptr);
}

// Rewrites the whole row from the object's current values, so it serves new rows and refreshed
// ones alike. The tree's columns must already be in place, as they set the number of cells.
void CObjs::UpdateItem(CDataTree* tree, CDataTreeNode* node)
{
    CObj* obj = node != nullptr ? ObjectOf(node) : nullptr;
    if (obj == nullptr)
        return;
    CDataTreeItem& item = node->GetItem();
    item.SetCellCount(tree->GetColumnCount());
    item.SetColorSwatch(static_cast<COLORREF>(obj->m_color), HasOwnColor(*obj) ? kSwatchWidth : 0);
    // The old links are dropped once for the row, and each column holding references then adds its
    // own; otherwise links to objects no longer named would pile up.
    tree->RemoveObjectLinks(node);
    for (int i = 0; i < tree->GetColumnCount(); ++i) {
        const CDataTreeColumn& column = *tree->GetColumn(i);
        if (column.property == 0)
            continue;
        CObjProperty value;
        obj->GetPropertyValue(value, column.property);
        // The cell is blanked, not skipped, so that text from an earlier value does not remain.
        if (!value.HasValue()) {
            item.SetCellText(i, CString());
            continue;
        }
        if (value.GetValueType() == PROP_TYPE_OBJ || value.GetValueType() == PROP_TYPE_OBJS)
            value.WithRefs([tree, node](const CDataObjs& refs) { tree->AddObjectLinks(node, refs); });
        if (value.GetValueType() == PROP_TYPE_INT) {
            int number = 0;
            value.CopyValueTo(&number);
            item.SetCellNumber(i, number);
        } else {
            item.SetCellText(i, value.FormatWith(this, column.subProperty, nullptr, CObjTextFormat::kShowQuantities, 0));
        }
    }
    const bool deleted = obj->IsDeleted();
    // Bold marks an object with at least one live child. This makes a parent's look depend on its
    // children, which is why OnItemHidden updates the parent's row.
    item.SetCellBold(obj->GetChildren()->HasLiveObj(), 0);
    item.SetCellItalic(deleted, 0);
    item.SetCellColor(deleted ? kDeletedColor : kTreeNoColor, 0);
    tree->SetHidden(node, deleted || obj->CheckOutsideDepartment(CString()));
    tree->CountChange();
}

// Hiding or showing a row can change how its parent should look, so the parent is updated through
// the tree's owner. A top-level row's parent is the root, which shows no object.
void CObjs::OnItemHidden(CDataTree* tree, CDataTreeNode* node, bool)
{
    CDataTreeNode* parent = node->GetParent();
    if (parent != nullptr && parent != tree->GetRoot() && tree->GetOwner() != nullptr)
        tree->GetOwner()->UpdateItem(tree, parent);
}

// Asked both before and after a sort, so that the undo step is opened and closed under the same
// condition. Other trees, quiet sorts and computed columns are excluded; a column whose property
// has no row passes.
bool CObjs::IsUndoableSort(CDataTree* tree, int column, bool quiet)
{
    const CDataTreeColumn* shown = tree->GetColumn(column);
    const CObjPropertyInfo* row = shown != nullptr ? m_infos.Find(shown->property) : nullptr;
    return shown != nullptr && tree == &m_tree && !quiet && (row == nullptr || !row->m_bComputed);
}

// False stops the sort. A custom order is protected that way, while a sort that cannot be undone
// still goes ahead, only without an undo step.
bool CObjs::OnBeforeSort(CDataTree* tree, int column, CDataTreeCompare, bool*, bool quiet, const RECT* questionRect)
{
    if (m_nSortBy == kSortCustom)
        return false;
    CObjTreeDocument* document = GetCurrentTreeDocument();
    if (document == nullptr || GetCurrentUndo() == nullptr || !IsUndoableSort(tree, column, quiet))
        return true;
    return document->BeginUndoDepth(CDataStringID(kPhraseSort).GetText(), document->IsSharedWritable(),
                                    questionRect);
}

// Remembers the last sort for whichever tree was sorted, but only a sort of m_tree goes on to
// change the objects' order and the modified flag.
void CObjs::OnAfterSort(CDataTree* tree, int column, CDataTreeCompare compare, bool ascending, bool quiet,
                        const RECT*)
{
    const CDataTreeColumn* shown = tree->GetColumn(column);
    m_nLastSortProperty = shown != nullptr ? shown->property : 0;
    m_bLastSortAscending = ascending;
    if (tree != &m_tree)
        return;
    RenumberOrder();
    CObjTreeDocument* document = GetCurrentTreeDocument();
    const bool undoable = document != nullptr && IsUndoableSort(tree, column, quiet);
    // What is sent is the property, the direction and the subproperty. A sort with its own
    // comparison function cannot be repeated from these, so only sorts by cell text are passed on.
    const bool byTexts = compare == nullptr || compare == &CDataTree::CompareItems;
    if (undoable && byTexts && document->IsSharedWritable())
        document->SendListSort(m_nItemKind, shown->property, ascending, shown->subProperty);
    SetModified(true);
    // Closed last, so that the renumbering and the sent sort fall inside the step that
    // OnBeforeSort opened.
    if (undoable && GetCurrentUndo() != nullptr)
        document->EndUndoDepth();
}

// Answers false for a tree that is not one of this collection's. A maxCount of -1 sets no limit;
// with a limit of 3, three choices are listed by name, while five give a text with the count.
bool CObjs::GetChoicesText(CCtrlTree*, CDataTree* tree, const CCtrlTreeChoices& choices, int maxCount,
                           CString& text)
{
    if (m_trees.Find(tree) < 0)
        return false;
    if (maxCount == -1 || choices.GetCount() <= maxCount) {
        CDataObjs chosen;
        chosen.SetFromCountedList(choices, -1);
        chosen.Sort(true);
        text = chosen.Format(CObjTextFormat().SetPropIds(kPropName, kPropName));
    } else {
        text = FormatKindCount(choices.GetCount(), m_nItemKind, false, CString(), CString());
    }
    return true;
}

CString CObjs::GetCellText(CCtrlTree*, CDataTree* tree, CDataTreeNode* node, int column, bool drawing)
{
    const CDataTreeColumn* shown = tree->GetColumn(column);
    if (shown == nullptr || node == nullptr)
        return CString();
    CDataObjStr text;
    // Text that is not meant for drawing is asked for in its plain form.
    GetComputedText(text, ObjectOf(node), shown->property, !drawing);
    return text.m_strText;
}

bool CObjs::DrawCellText(CCtrlTree*, CDataTree* tree, CDataTreeNode* node, int column, const CString& text,
                         CGrfxDC* dc, const RECT& cell, int alignment)
{
    const CDataTreeColumn* shown = tree->GetColumn(column);
    if (shown == nullptr || node == nullptr)
        return false;
    return DrawComputedCell(ObjectOf(node), shown->property, text, dc, cell, alignment);
}

// The key is the object's address, so it has to belong to an object that still exists; a key of 0
// gives no row.
CDataTreeNode* CObjs::GetItemForKey(CDataTree* tree, DWORD_PTR key)
{
    CObj* obj = reinterpret_cast<CObj*>(key);
    return obj != nullptr ? obj->FindTreeNode(tree) : nullptr;
}

// Makes one column per enabled row, followed by the columns of the objects it refers to. With
// clear unset the columns are added behind those already there, and onlyIds limits them to certain
// properties.
void CObjs::BuildColumns(CDataTree* tree, bool clear, const CDataArrMap<int>* onlyIds)
{
    if (clear)
        tree->RemoveAllColumns();
    for (int i = 0; i < m_infos.GetCount(); ++i) {
        const CObjPropertyInfo& row = *m_infos.GetAt(i);
        const int propId = row.GetPropertyId();
        // The colour gets no column because UpdateItem shows it as a swatch. Rows that refer to a
        // kind the institution does not use are left out as well.
        if (row.m_deleted || !row.m_bEnabled || propId == kPropColor || !row.HasColWidth(-1)
            || (onlyIds != nullptr && onlyIds->Find(propId) < 0)
            || (m_pSchool != nullptr && !m_pSchool->IsKindUsed(row.m_nRefKind)))
            continue;
        // Noted before the row's own column is added, so that AddSubColumns can place leading
        // columns in front of it.
        const int ownColumn = tree->GetColumnCount();
        if (row.m_defaultWidth.IsSet()) {
            tree->AddColumn(propId, ColumnCaption(row, m_nItemKind, m_pSchool), row.m_nColumnStyle,
                            row.m_defaultWidth.m_nWidth, WidthShare(row.m_defaultWidth), 0, CDataColor(),
                            row.m_bHidden, row.m_bComputed, row.m_nRefKind, HasChoices(row) ? 1 : 0, -1);
        }
        AddSubColumns(tree, row, ownColumn);
    }
}

// Does nothing for rows that refer to no other collection. Widths that are not set, or whose
// property the other collection no longer has, give no column.
void CObjs::AddSubColumns(CDataTree* tree, const CObjPropertyInfo& row, int ownColumn)
{
    CObjs* referenced = m_pSchool != nullptr && row.m_nRefKind >= 0 ? m_pSchool->GetObjs(row.m_nRefKind) : nullptr;
    if (referenced == nullptr)
        return;
    int before = ownColumn;
    for (int i = 0; i < row.m_colWidths.GetCount(); ++i) {
        const CObjPropertyColWidth& width = *row.m_colWidths.GetPtrAt(i);
        const CObjPropertyInfo* shown = width.IsSet() ? referenced->m_infos.Find(width.m_nPropertyId) : nullptr;
        if (shown == nullptr)
            continue;
        // The parents and the short names lead the row's own column.
        const bool leading = shown->GetPropertyId() == kPropParents || shown->GetPropertyId() == kPropShortName;
        // Each leading column pushes the row's own one to the right. With the own column at 3 and
        // widths for parents, name and short name, the result is parents at 3, short name at 4,
        // own column at 5 and name at 6.
        tree->InsertColumn(leading ? before++ : tree->GetColumnCount(), row.GetPropertyId(),
                           shown->GetCaption().GetText(), row.m_nColumnStyle, width.m_nWidth, WidthShare(width), 0,
                           CDataColor(), row.m_bHidden, row.m_bComputed, row.m_nRefKind, 0, shown->GetPropertyId(),
                           shown->m_nRefKind);
    }
}

// Fills one level only, and only with objects that have no parents; FillChildItems adds the rest.
// A null parent means a fresh start that clears the tree and rebuilds its columns, while a null
// refs means the whole list.
void CObjs::FillTreeItems(CDataTree* tree, const CDataObjs* refs, bool link, CDataTreeNode* parent)
{
    if (parent == nullptr)
        tree->ClearAll(true);
    if (link)
        tree->SetSourceModel(&m_tree);
    CDataTreeOwner* owner = tree->GetOwner();
    if (parent == nullptr && owner != nullptr)
        owner->InitColumns(tree);
    std::vector<CObj*> objs;
    if (refs == nullptr) {
        for (POSITION pos = m_list.GetHeadPosition(); pos != nullptr;)
            objs.push_back(m_list.GetNext(pos));
    } else {
        // Sorted in a copy, so the caller's references keep their order.
        CDataObjs sorted(*refs);
        sorted.Sort(true);
        for (int i = 0; i < sorted.GetCount(); ++i)
            objs.push_back(sorted.GetPtrAt(i)->m_pObj);
    }
    for (CObj* obj : objs) {
        if (!obj->GetParents()->IsEmpty())
            continue;
        CDataTreeNode* node = tree->InsertObjectItem(obj, parent, TVI_LAST, false);
        if (node != nullptr && owner != nullptr)
            owner->UpdateItem(tree, node);
    }
    // A single visible top row is opened at once, so the user does not face one closed line.
    if (parent == nullptr && tree->GetRoot()->GetVisibleChildren() == 1)
        tree->SetExpanded(tree->GetRoot()->GetNextShownNode(nullptr, true, false, true), true);
}

// Adds the rows of an object's children, fills the levels below, and then prunes. The item itself
// may be deleted, so callers take its next sibling first. A child is skipped if it belongs to no
// collection, even when its kind is allowed.
void CObjs::FillChildItems(CDataTree* tree, CDataTreeNode* item, const CDataObjs* keep,
                           const CDataArrMap<int>* allowedKinds, bool includeDeleted, bool keepBelowKept)
{
    CObj* obj = ObjectOf(item);
    if (obj == nullptr)
        return;
    CDataObjs& children = *obj->GetChildren();
    // This sorts the object's own list of children in place, not a copy.
    children.Sort(true);
    for (int i = 0; i < children.GetCount(); ++i) {
        CObj* child = children.GetPtrAt(i)->m_pObj;
        if ((allowedKinds != nullptr && allowedKinds->Find(child->m_kind) < 0) || child->m_pObjs == nullptr
            || (!includeDeleted && child->IsDeleted()))
            continue;
        // Links damaged into a cycle end where they meet an object already above.
        bool above = false;
        for (const CDataTreeNode* up = item; up != tree->GetRoot() && !above; up = up->GetParent())
            above = ObjectOf(up) == child;
        if (above)
            continue;
        CDataTreeNode* node = tree->InsertObjectItem(child, item, TVI_LAST, false);
        if (node == nullptr)
            continue;
        if (tree->GetOwner() != nullptr)
            tree->GetOwner()->UpdateItem(tree, node);
        // Deleted children that were asked for get a row, but a hidden one, even in a tree without
        // an owner to hide it.
        if (child->IsDeleted())
            tree->SetHidden(node, true);
    }
    const bool kept = keep != nullptr && keep->Find(obj->m_selfRef) >= 0;
    if (item->GetFirstChild() != nullptr) {
        // Once a kept object is reached with keepBelowKept set, the null set passed down lets
        // everything below it stay.
        FillTreeLevel(tree, keepBelowKept && kept ? nullptr : keep, item->GetFirstChild(), allowedKinds,
                      includeDeleted, keepBelowKept);
    }
    if (keep == nullptr || kept)
        return;
    // An object outside the kept set goes if nothing remained below it. Otherwise it stays as the
    // path to what is kept: with A above B and only B kept, A remains with a check box that cannot
    // be changed.
    if (item->GetFirstChild() == nullptr)
        tree->DeleteNode(item, true);
    else
        item->GetItem().SetFlag(kPathOnly, true);
}

// A null first fills the tree from the top; FillChildItems comes back here with a first child for
// each lower level.
void CObjs::FillTreeLevel(CDataTree* tree, const CDataObjs* keep, CDataTreeNode* first,
                          const CDataArrMap<int>* allowedKinds, bool includeDeleted, bool keepBelowKept)
{
    if (first == nullptr) {
        CDataObjs roots;
        if (keep != nullptr) {
            // The tree starts from the roots of the kept objects, so unrelated branches are not
            // built at all. If only C is kept in A above B above C, A becomes the top row.
            for (int i = 0; i < keep->GetCount(); ++i)
                roots.AddArray(keep->GetPtrAt(i)->GetRoots());
        }
        FillTreeItems(tree, keep != nullptr ? &roots : nullptr, false, nullptr);
        first = tree->GetRoot()->GetFirstChild();
    }
    while (first != nullptr) {
        CDataTreeNode* next = first->GetNext();
        FillChildItems(tree, first, keep, allowedKinds, includeDeleted, keepBelowKept);
        first = next;
    }
    if (tree == &m_tree)
        m_bTreesPending = false;
}

// Refills the tree with refs as its top rows and links it to m_tree as its source. Deleted top
// rows keep their place but are neither opened nor filled.
void CObjs::RefillTree(CDataTree* tree, const CDataObjs* refs, const CDataObjs* keep,
                       const CDataArrMap<int>* allowedKinds, bool expand, bool includeDeleted)
{
    FillTreeItems(tree, refs, true, nullptr);
    for (CDataTreeNode* item = tree->GetRoot()->GetFirstChild(); item != nullptr;) {
        CDataTreeNode* next = item->GetNext();
        CObj* obj = ObjectOf(item);
        if (obj != nullptr && !obj->IsDeleted()) {
            // Expanded first: filling may take the item away.
            if (expand)
                tree->SetExpanded(item, true);
            FillChildItems(tree, item, keep, allowedKinds, includeDeleted, false);
        }
        item = next;
    }
}

// Makes a flat list: each reference gets a top-level row, whether or not its object has parents.
// The caller's refs are sorted in place, and the columns and cells come from this collection, not
// from the tree's owner.
void CObjs::FillTreeWithRefs(CDataTree* tree, CDataObjs& refs)
{
    tree->ClearAll(true);
    InitColumns(tree);
    refs.Sort(true);
    for (int i = 0; i < refs.GetCount(); ++i)
        UpdateItem(tree, tree->InsertObjectItem(refs.GetPtrAt(i)->m_pObj, nullptr, TVI_LAST, false));
}

void CObjs::RefreshTree(CDataTree* tree)
{
    CDataTreeOwner* owner = tree->GetOwner();
    if (owner == nullptr)
        return;
    // The columns are rebuilt first because each row's cells are laid out after them. The rows
    // themselves stay as they are.
    owner->InitColumns(tree);
    ForEachNode(*tree, [&](CDataTreeNode* node) { owner->UpdateItem(tree, node); });
}

void CObjs::RefillExtraTrees() {}

bool CObjs::IsExtraTree(const CDataTree&) const
{
    return false;
}

void CObjs::RefreshChangedRows()
{
    if (m_refreshLater.empty())
        return;
    // By the list, which holds only the objects still here.
    for (POSITION pos = m_list.GetHeadPosition(); pos != nullptr;) {
        CObj* obj = m_list.GetNext(pos);
        if (m_refreshLater.contains(obj))
            obj->RefreshTreeNodes();
    }
    // Emptied after the walk, which also drops entries for objects that have since left the list.
    m_refreshLater.clear();
}

void CObjs::ResetTrees(bool trackObjects)
{
    for (int i = 0; i < m_trees.GetCount(); ++i)
        m_trees.GetAt(i)->ClearAll(trackObjects);
}

void CObjs::UpdateTreeControls()
{
    for (int i = 0; i < m_trees.GetCount(); ++i)
        m_trees.GetAt(i)->UpdateControls(false, false);
}

// The result is emptied first, so a missing object, a missing view or a column outside the two
// lists gives an empty text, not a stale one.
void CObjs::GetComputedText(CDataObjStr& out, CObj* obj, int propId, bool plainText)
{
    out = CDataObjStr();
    const std::optional<int> countingMode = CountingModeOf(propId);
    CObjQuantityView* view = GetCurrentQuantityView();
    if (obj != nullptr && countingMode.has_value() && view != nullptr)
        out = view->FormatObjectQuantities(*obj, propId, plainText, *countingMode, kPropName);
}

bool CObjs::DrawComputedCell(CObj* obj, int propId, const CString& text, CGrfxDC* dc, const RECT& cell,
                             int alignment)
{
    CObjQuantityView* view = GetCurrentQuantityView();
    return obj != nullptr && view != nullptr && view->DrawObjectQuantities(*obj, propId, text, dc, cell, alignment);
}

// Numbers the objects by their first row in m_tree, starting at 0. An object without a row there
// keeps its old number.
void CObjs::RenumberOrder()
{
    ForEachNode(m_tree, [](CDataTreeNode* node) {
        if (CObj* obj = ObjectOf(node))
            obj->m_order = -1;
    });
    int next = 0;
    // The -1 from the first pass marks objects still to be numbered, so a second row of the same
    // object changes nothing: rows A, B, A, C give A 0, B 1 and C 2.
    ForEachNode(m_tree, [&next](CDataTreeNode* node) {
        CObj* obj = ObjectOf(node);
        if (obj != nullptr && obj->m_order == -1)
            obj->m_order = next++;
    });
}

// A custom order wins for any property unless the caller asks to ignore it. For activities only
// the name column keeps the order; for other kinds it is the name or short name, and only if the
// kind is one of kOrderedKinds.
bool CObjs::KeepsOwnOrder(int propId, bool ignoreCustomOrder)
{
    if (m_nSortBy == kSortCustom && !ignoreCustomOrder)
        return true;
    if (m_nItemKind == kKindActivity)
        return propId == kPropName;
    if (propId != kPropName && propId != kPropShortName)
        return false;
    // The range is tested first because shifting by a negative amount or by 32 and more is
    // undefined. Kind 12 finds its bit set, kind 8 does not.
    return m_nItemKind >= 0 && m_nItemKind < 32 && ((kOrderedKindBits >> m_nItemKind) & 1) != 0;
}

// Reads no items itself; it only makes the collection start out unmodified.
void CObjs::LoadXml(CDataContainerFile&)
{
    SetModified(false);
}

// A collection without a part of its own writes nothing here and just clears its flag. One with
// its own part writes it only after a change.
void CObjs::SaveXml(CDataContainerFile& container)
{
    if (!m_bOwnItemsPart)
        SetModified(false);
    else if (IsModified())
        WriteItemsPart(container);
}

void CObjs::ReadItems(CDataXml::xml_node root, CObjLoadProgress* progress, bool insertInTrees)
{
    for (unsigned i = 0; i < root.child_count(); ++i) {
        const CDataXml::xml_node element = root.child_at(i);
        // Text and comments between the elements are skipped without a progress step, matching
        // CountElements, so the steps add up to the total it gives.
        if (element.kind() != CDataXml::node_element)
            continue;
        if (progress != nullptr)
            progress->Step();
        CObj* obj = CObj::CreateObj(m_nItemKind).release();
        // Read before Add, which needs the id, name and order from the file to index and place the
        // object. Add then takes over the released pointer.
        obj->ReadXml(element);
        Add(obj, insertInTrees, nullptr, false);
    }
}

int CObjs::CountElements(CDataXml::xml_node root)
{
    int elements = 0;
    for (unsigned i = 0; i < root.child_count(); ++i)
        elements += root.child_at(i).kind() == CDataXml::node_element ? 1 : 0;
    return elements;
}

void CObjs::WriteItemsPart(CDataContainerFile& container)
{
    CDataMemoryXml part;
    WriteXmlItems(part.CreateRoot(m_strTag));
    container.WriteXml(part, CString());
    // Cleared after the write, so an exception on the way leaves the collection marked as
    // modified.
    SetModified(false);
}

// Only objects without parents start at the top level; the others are written inside their
// parents' elements.
void CObjs::WriteXmlItems(CDataXml::xml_node root)
{
    std::vector<CObj*> topLevel;
    for (POSITION pos = m_list.GetHeadPosition(); pos != nullptr;) {
        CObj* obj = m_list.GetNext(pos);
        if (obj->GetParents()->IsEmpty())
            topLevel.push_back(obj);
    }
    std::vector<CObj*> path;
    for (CObj* obj : InOrder(std::move(topLevel)))
        WriteXmlItem(root, *obj, path);
}

// Writes the object and then its children nested inside it. The path holds the objects above, so
// links running in a circle end instead of recursing forever. An object that is not stored is left
// out along with what would be written below it.
void CObjs::WriteXmlItem(CDataXml::xml_node parent, CObj& obj, std::vector<CObj*>& path)
{
    if (!obj.IsPersistent() || std::ranges::find(path, &obj) != path.end())
        return;
    CDataXml::xml_node element = parent.append_child(CDataXml::node_element);
    obj.WriteXml(element);
    std::vector<CObj*> children;
    const CDataObjs& links = *obj.GetChildren();
    for (int i = 0; i < links.GetCount(); ++i) {
        CObj* child = links.GetPtrAt(i)->m_pObj;
        if (child->m_pObjs != nullptr)
            children.push_back(child);
    }
    path.push_back(&obj);
    for (CObj* child : InOrder(std::move(children)))
        WriteXmlItem(element, *child, path);
    // Taken off again because only the line of ancestors matters: an object with two parents is
    // written under each of them.
    path.pop_back();
}

void CObjs::ReadXmlSchema(CDataXml::xml_node parent)
{
    const CDataXml::xml_node element(parent.find_child_record(m_strTag));
    CObj::ReadXml(element);
    if (element.has_children()) {
        // The rows are taken out so that the file's order can take effect; an element without
        // children leaves the built-in rows untouched.
        std::vector<std::unique_ptr<CObjPropertyInfo>> builtIn = m_infos.TakeAll();
        for (unsigned i = 0; i < element.child_count(); ++i) {
            const CDataXml::xml_node child = element.child_at(i);
            if (child.kind() != CDataXml::node_element)
                continue;
            std::unique_ptr<CObjPropertyInfo> row = ReadSchemaRow(child, builtIn);
            // If the file names a property twice, the first row stands and the later one is
            // dropped.
            if (m_infos.Find(row->GetPropertyId()) == nullptr)
                m_infos.Add(std::move(row));
        }
        // The rows the file leaves out go back where they stood.
        for (std::size_t j = 0; j < builtIn.size(); ++j) {
            // Going in ascending order means the rows before j are already present, so index j
            // exists. With built-in rows id, del, name, note and a file holding name, id, the
            // result is name, del, id, note.
            if (m_infos.Find(builtIn[j]->GetPropertyId()) == nullptr)
                m_infos.Insert(static_cast<int>(j), std::move(builtIn[j]));
        }
    }
    // Reset after the reading, since setting properties on the way can mark the schema as changed.
    m_bSchemaChanged = false;
    UpdateOverlapMode();
}

// Builds one row from its element. A key known among the built-in rows starts from a copy of that
// row, with the file's values read over it; any other key makes a property of its own.
std::unique_ptr<CObjPropertyInfo> CObjs::ReadSchemaRow(CDataXml::xml_node element,
                                                       const std::vector<std::unique_ptr<CObjPropertyInfo>>& builtIn)
{
    // A missing key becomes an empty one, which matches no built-in row.
    const LPCTSTR keyText = element.find_attribute(L"i").value_or_null();
    const CString key = keyText != nullptr ? keyText : L"";
    auto row = std::make_unique<CObjPropertyInfo>(0, m_nItemKind, L"", CDataStringID(), L"", -1, 0, nullptr, L"", false);
    const auto known = std::ranges::find_if(builtIn, [&key](const auto& kindRow) {
        return kindRow && !key.IsEmpty() && kindRow->m_strId == key;
    });
    if (known != builtIn.end()) {
        // A row of the program's own stays though its phrase has no text in this language: the
        // file says when it is deleted.
        row->CopyFrom(**known);
        row->ReadXml(element);
        return row;
    }
    row->ReadXml(element);
    // The number is handed out anew at reading, after ReadXml, so nothing the element holds can
    // replace it. Without an institution it is 0.
    row->SetPropertyId(m_pSchool != nullptr ? m_pSchool->NewPropertyId() : 0);
    // A property without a caption could not be told apart in a list, so it is kept but marked
    // deleted, and BuildColumns passes it over.
    if (row->GetCaption().GetText().IsEmpty())
        row->SetPropertyValue(CObjProperty(kPropDeleted, CObjPropertyValue(true)));
    return row;
}

// Replaces the collection's schema element: the old one is removed and a new one is appended at
// the end of the parent.
void CObjs::WriteXmlSchema(CDataXml::xml_node parent)
{
    const int existing = parent.find_child_index(m_strTag);
    if (existing >= 0)
        parent.remove_child_at(static_cast<unsigned>(existing), true);
    CDataXml::xml_node element = parent.append_child(CDataXml::node_element);
    CObj::WriteXml(element);
    // Set after the base class has written, so the tag that ReadXmlSchema looks for stands
    // whatever name was given before.
    element.set_name(m_strTag);
    for (int i = 0; i < m_infos.GetCount(); ++i) {
        // A row without a key cannot be named again: read back, it would become a property of its own.
        if (!m_infos.GetAt(i)->m_strId.IsEmpty())
            m_infos.GetAt(i)->WriteXml(element.append_child(CDataXml::node_element));
    }
    m_bSchemaChanged = false;
}
