/*
 * Turns tables of row descriptions into schema rows, and manages extra trees that show the persons
 * under holders such as groups or subjects. AddMemberTree registers such a tree; from then on the
 * refill, update, hide and drop-down methods look it up in m_memberTrees and add their work to
 * that of the base class. A tree that was not registered gets the base treatment only.
 */
#include "model/collections/ObjsHumans.h"

#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjPropertyInfo.h"
#include "model/collections/ObjsMemberTrees.h"
#include "model/seams/ObjInstitution.h"
#include "model/seams/ObjTreeControls.h"
#include "vocabulary/ProgramLanguage.h"

#include <memory>

void CObjsHumans::AddPersonProperties()
{
    CDataTree* genders = &g_programLanguage.GetChoiceLists().GetGenderList();
    // Add returns the stored row, so it can still be disabled after its ownership has passed to
    // m_infos.
    const auto add = [this](int propId, const wchar_t* key, int caption, int tip, const wchar_t* attr, CDataTree* choices) {
        m_infos.Add(std::make_unique<CObjPropertyInfo>(propId, m_nItemKind, key, caption, CDataStringTipID(tip), attr, -1, 0, choices, L"",
                                                       false))
            ->m_bEnabled = false;
    };
    add(154, L"gender", 6192, 6195, L"ge", genders);
    add(225, L"birthdate", 5851, 5998, L"bd", nullptr);
    add(149, L"age", 5852, 5999, L"ag", nullptr);
}

// The traits are bits, and a row with 0 is enabled, listed and writable. For example, 0x009 is
// kRowDisabled with kRowReadOnly, giving m_bEnabled false and m_bReadOnly true. kRowHidden alone
// goes in through the constructor; the others are set on the stored row.
void CObjsHumans::AddRows(std::initializer_list<Row> rows)
{
    for (const Row& row : rows) {
        CObjPropertyInfo* info = m_infos.Add(std::make_unique<CObjPropertyInfo>(
            row.propId, m_nItemKind, row.key, row.caption, CDataStringTipID(row.tip), row.attr, row.refKind, row.flags,
            nullptr, row.width, (row.traits & kRowHidden) != 0));
        info->m_bEnabled = (row.traits & kRowDisabled) == 0;
        info->m_bExcluded = (row.traits & kRowUnlisted) != 0;
        info->m_bReadOnly = (row.traits & kRowReadOnly) != 0;
        info->m_bComputed = (row.traits & kRowSortsWithoutUndo) != 0;
        info->m_bZeroIsInfinite = (row.traits & kRowZeroIsInfinite) != 0;
        info->m_bZeroIsEmpty = (row.traits & kRowZeroIsEmpty) != 0;
        info->m_bNegativeIsInfinite = (row.traits & kRowNegativeIsInfinite) != 0;
        // Unlike the flags above, this one is only ever raised, so a row without the trait keeps
        // what its constructor gave it.
        if ((row.traits & kRowUserDefined) != 0)
            info->m_bExtra = true;
    }
}

void CObjsHumans::AddNameRows()
{
    AddRows({
        {kPropName, L"name", L"N", 1772, 5946, -1, 0, L"100%", 0},
        {kPropShortName, L"short", L"k", 1773, 5947, -1, 0, L"", 0},
    });
}

void CObjsHumans::AddContactRows(unsigned traits)
{
    AddRows({
        {kPropPhone, L"phone", L"Ph", 3373, 6473, -1, 0, L"", traits},
        {kPropEmail, L"email", L"Em", 5780, 5951, -1, 0, L"", traits},
    });
}

// The tree is kept by address in both lists, so it must stay in place as long as they are used.
// Each kind other than groups gets the subjects choice; of two trees with the same choice,
// GetArrangement would return the first one added.
void CObjsHumans::AddMemberTree(CDataTree& tree, int holderKind, DWORD headerData, int listPropId)
{
    m_trees.Add(&tree);
    const int choice = holderKind == kKindGroup ? kByGroupsChoice : kBySubjectsChoice;
    m_memberTrees.push_back({&tree, holderKind, headerData, listPropId, choice});
}

// The first tree registered for the kind decides; a kind without a tree is not offered. The null
// tests come before the calls they protect, so a collection without an institution offers nothing.
bool CObjsHumans::IsArrangementOffered(int holderKind) const
{
    for (const MemberTree& memberTree : m_memberTrees) {
        if (memberTree.holderKind == holderKind) {
            const CObjPropertyInfo* row = m_infos.Find(memberTree.listPropId);
            return m_pSchool != nullptr && m_pSchool->IsKindUsed(holderKind) && row != nullptr && row->m_bEnabled;
        }
    }
    return false;
}

CDataTree* CObjsHumans::GetArrangement(int choice)
{
    for (const MemberTree& memberTree : m_memberTrees) {
        if (memberTree.choice == choice)
            return memberTree.tree;
    }
    return nullptr;
}

// The result points into the vector, so it holds only until the next AddMemberTree, which may move
// the entries.
const CObjsHumans::MemberTree* CObjsHumans::FindMemberTree(const CDataTree* tree) const
{
    for (const MemberTree& memberTree : m_memberTrees) {
        if (memberTree.tree == tree)
            return &memberTree;
    }
    return nullptr;
}

// Without an institution there is no holders' collection, and each tree is filled from null.
void CObjsHumans::RefillExtraTrees()
{
    for (const MemberTree& memberTree : m_memberTrees)
        FillMemberTree(m_pSchool != nullptr ? m_pSchool->GetObjs(memberTree.holderKind) : nullptr, memberTree.tree);
}

bool CObjsHumans::IsExtraTree(const CDataTree& tree) const
{
    return FindMemberTree(&tree) != nullptr;
}

// The base class updates the row first, and the member tree's own touches then go on top of its
// result.
void CObjsHumans::UpdateItem(CDataTree* tree, CDataTreeNode* node)
{
    CObjs::UpdateItem(tree, node);
    if (const MemberTree* memberTree = FindMemberTree(tree))
        UpdateMemberTreeRow(*this, tree, node, memberTree->holderKind, memberTree->headerData);
}

void CObjsHumans::OnItemHidden(CDataTree* tree, CDataTreeNode* node, bool hidden)
{
    CObjs::OnItemHidden(tree, node, hidden);
    if (const MemberTree* memberTree = FindMemberTree(tree))
        HideMemberTreeHeader(tree, node, hidden, memberTree->headerData);
}

// Worked out anew at each call, so a kind or a list row switched on or off since the last one is
// taken into account.
void CObjsHumans::OnDropSelect(CCtrlTree* control, CCtrlDrop* /*drop*/)
{
    CObjTreeControls* controls = GetTreeControls();
    if (control == nullptr || controls == nullptr)
        return;
    for (const MemberTree& memberTree : m_memberTrees)
        controls->SetChoiceHidden(*control, memberTree.choice, !IsArrangementOffered(memberTree.holderKind));
}

// A choice that matches no registered tree hands null to the control. GetArrangement is virtual,
// so a derived collection can answer further choices here.
void CObjsHumans::OnDropStateChange(CCtrlTree* control, int page, int choice)
{
    CObjTreeControls* controls = GetTreeControls();
    if (control != nullptr && controls != nullptr)
        controls->SetDataTree(*control, page == 0 ? &m_tree : GetArrangement(choice));
}
