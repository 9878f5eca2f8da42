/*
 * Builds one kind object for each id in the creation list, shows a subset of them as check-box
 * rows, and fills the instance sets from XML elements. File loading and undo lookups take the same
 * path: the element's two kinds form a key, the key selects a CInstances set, and that set finds
 * or makes the instance of the named object. Sets are made on first use and share the journal
 * handed to the constructor, which is held by reference and has to outlive this object.
 */
#include "engine/constraints/Constraints.h"

#include "document/VantorDoc.h"
#include "engine/constraints/ConstInstance.h"
#include "engine/constraints/Constraint.h"
#include "engine/constraints/Instances.h"
#include "foundation/container/DataContainerFile.h"
#include "foundation/data/DataObj.h"
#include "foundation/data/DataStringID.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/xml/DataMemoryXml.h"
#include "vocabulary/KeywordTables.h"
#include "vocabulary/PhraseLookup.h"

namespace {

// GetConstraint returns null for an id left out here, and InitTree then silently skips its row.
// The map sorts by id, so this order decides only which kind object is constructed first.
constexpr int kKindCreationOrder[] = {
    kConstraintScheduling,     kConstraintGaps,           kConstraintWeeklyGaps,       kConstraintDailyGaps,
    kConstraintGapSize,        kConstraintLateStarts,     kConstraintWeeklyLateStarts, kConstraintLateStartSize,
    kConstraintAdjacency,      kConstraintLessonsPerDay,  kConstraintLessonsPerWeek,   kConstraintLessonRange,
    kConstraintLastLesson,     kConstraintFilledLessons,  kConstraintFilledDays,       kConstraintGapOfDaysSize,
};

// Scheduling, the composite kinds and Last Cell Per Day have no row.
constexpr int kTreeOrder[] = {
    kConstraintLessonsPerDay,   kConstraintAdjacency,     kConstraintDailyGaps,   kConstraintWeeklyGaps,
    kConstraintGapSize,         kConstraintWeeklyLateStarts, kConstraintLateStartSize, kConstraintGapOfDaysSize,
    kConstraintLessonRange,     kConstraintFilledLessons, kConstraintFilledDays,  kConstraintLessonsPerWeek,
};

constexpr UINT kPhraseConstraints = 3423;
constexpr int kTreeColumnWidth = 100;

CString ConstElementText(CDataXml::xml_node element, LPCTSTR name)
{
    // A missing attribute becomes an empty text, so callers need no null test of their own.
    const LPCTSTR value = element.find_attribute(name).value_or_null();
    return value != nullptr ? CString(value) : CString();
}

}  // namespace

CConstraints::CConstraints(CSchedUndo& journal) : m_journal(journal)
{
    // The kinds come first because the tree rows copy their names and images; the other way round
    // every row would be skipped.
    CreateKinds();
    InitTree();
}

CConstraints::~CConstraints()
{
    RemoveAllInstances();
}

std::unique_ptr<CVantorDocConstraints> CConstraints::MakeForDocument(CVantorDoc& document)
{
    return std::make_unique<CConstraints>(document.GetUndo());
}

void CConstraints::CreateKinds()
{
    for (const int kind : kKindCreationOrder)
        m_kinds.emplace(kind, std::make_unique<CConstraint>(kind));
}

void CConstraints::InitTree()
{
    m_tree.ClearAll(false);
    m_tree.RemoveAllColumns();
    m_tree.AddColumn(kPropName, GetPhrase(kPhraseConstraints), 0, kTreeColumnWidth);
    for (const int kind : kTreeOrder) {
        const CConstraint* constraint = GetConstraint(kind);
        if (constraint == nullptr)
            continue;
        CDataTreeItem& item = m_tree.InsertItem(constraint->m_name, nullptr, nullptr, nullptr, false)->GetItem();
        // The row carries the kind id as its data, the value GetToolTip casts back to find the
        // kind.
        item.SetData(static_cast<DWORD>(kind));
        item.SetStyle(kTreeCheckStyle);
        item.GetImage().imageList = constraint->m_image.GetImageList();
        item.GetImage().index = constraint->m_image.GetIndex();
        item.GetImage().sizeClass = constraint->m_image.GetSizeClass();
        item.SetCellBold(true, 0);
    }
}

CConstraint* CConstraints::GetConstraint(int kind) const
{
    const auto found = m_kinds.find(kind);
    return found != m_kinds.end() ? found->second.get() : nullptr;
}

CInstances* CConstraints::GetInstances(int key, bool create)
{
    // The key is taken as it is, so a caller that creates must check it first, as
    // ReadInstanceElement does. The returned pointer stays good while other sets are added, until
    // RemoveAllInstances.
    if (const auto found = m_instances.find(key); found != m_instances.end())
        return found->second.get();
    if (!create)
        return nullptr;
    return m_instances.emplace(key, std::make_unique<CInstances>(key, m_journal)).first->second.get();
}

void CConstraints::RemoveAllInstances()
{
    // This destroys the unlisted instances along with the listed ones, so no pointer to an
    // instance may be used afterwards.
    m_instances.clear();
}

void CConstraints::LoadFromContainer(CDataContainerFile& container)
{
    // The part is read before the old instances go, so an exception thrown while reading it would
    // leave them in place.
    const CDataMemoryXml part = container.ReadXml(L"constraints");
    RemoveAllInstances();
    ReadInstanceElements(part.GetRootElement());
}

void CConstraints::ReadInstanceElements(CDataXml::xml_node element)
{
    for (unsigned i = 0; i < element.child_count(); ++i) {
        const CDataXml::xml_node child = element.child_at(i);
        if (child.kind() != CDataXml::node_element)
            continue;
        if (CConstInstance* instance = ReadInstanceElement(child))
            instance->ReadXml(child);
    }
}

CConstInstance* CConstraints::ReadInstanceElement(CDataXml::xml_node element)
{
    const int objKind = ObjKindFromKeyword(ConstElementText(element, L"objtype"));
    // A kind from a newer program or peer must not pass for another one.
    const int constraintKind = ConstraintKindFromKeyword(ConstElementText(element, L"consttype"));
    const int variant = element.find_attribute(L"online").value_as_long();
    const int key = CInstances::MakeKey(constraintKind, objKind);
    // The key packs both kinds: constraint kind 3 with object kind 5 gives 3 * 65536 + 5 = 196613.
    // The variant is only range-checked and is not part of the key, so elements that differ in
    // nothing else reach the same instance.
    if (objKind < 0 || constraintKind < 0 || !CInstances::IsValidKey(key) || variant < 0 ||
        variant >= CConstInstance::kVariants)
        return nullptr;
    const CString text = ConstElementText(element, L"obj");
    CDataObj object(text, objKind);
    // An activity text that resolves to nothing is tried again as a set. The key was made earlier,
    // so the instance still lands among those of the activity kind.
    if (object.IsNull() && objKind == kKindActivity)
        object.FromText(text, kKindSet);
    return GetInstances(key, true)->GetInstance(object, true);
}

CVantorConstInstance* CConstraints::FindInstance(CDataXml::xml_node element)
{
    // Finding also creates: an accepted element whose object has no listed instance gets a new,
    // listed one.
    return ReadInstanceElement(element);
}

CString CConstraints::GetToolTip(CCtrlTree* /*control*/, CDataTreeNode* /*item*/, DWORD data, CObj* /*object*/,
                                 int /*column*/)
{
    const CConstraint* constraint = GetConstraint(static_cast<int>(data));
    // A kind without a description gets no tip at all, not its name alone.
    if (constraint == nullptr || constraint->m_descriptionPhrase == 0)
        return CString();
    return CDataStringID(static_cast<int>(constraint->m_namePhrase), L"\r",
                         static_cast<int>(constraint->m_descriptionPhrase))
        .GetText();
}
