/*
 * Builds the schema by which schema rows are themselves edited, and files a row handed to Add in
 * the schema of the collection whose kind the row names. The modes tree is filled before the rows
 * are made, and the modes row keeps a pointer to it, so the tree has to live as long as the rows
 * do. Both belong to this collection.
 */
#include "model/collections/ObjsPropertyInfos.h"

#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/text/DataPhraseServices.h"
#include "model/ObjPropertyInfo.h"
#include "model/seams/ObjInstitution.h"

#include <memory>
#include <utility>

namespace {

constexpr int kPhraseMode = 6590;
constexpr int kPhrasePleaseChoose = 3748;
constexpr int kPhraseInteractive = 3432;
constexpr int kPhraseChanges = 3863;

struct PropertyRowField {
    int propId;
    const wchar_t* key;
    const wchar_t* attr;
    int caption;
    int tip;  // 0: none
};

// The two width rows share a caption and a tip; only their id, key and attribute tell them apart.
constexpr PropertyRowField kPropertyRowFields[] = {
    {kPropName, L"name", CObjPropertyInfo::kAttrCaption, 1772, 0},
    {kPropEnabled, L"enabled", CObjPropertyInfo::kAttrEnabled, 5299, 6089},
    {kPropXmlTag, L"xmltag", CObjPropertyInfo::kAttrXmlName, 5300, 0},
    {kPropColWidth, L"colwidth", CObjPropertyInfo::kAttrWidth, 5301, 6090},
    {kPropOtherColWidths, L"othercolwidths", CObjPropertyInfo::kAttrOtherWidths, 5301, 6090},
    {kPropPossibleValues, L"posvalues", CObjPropertyInfo::kAttrPossibleValues, 6253, 0},
    {kPropModes, L"modes", CObjPropertyInfo::kAttrModes, kPhraseMode, 0},
};

}  // namespace

CObjsPropertyInfos::CObjsPropertyInfos(CObjInstitution* school)
    : CObjs(school, kKindPropertyInfo, L"propertyinfos", L"propertyinfo")
{
    FillModesTree();
    for (const PropertyRowField& field : kPropertyRowFields) {
        CDataTree* choices = field.propId == kPropModes ? &m_modesTree : nullptr;
        m_infos.Add(std::make_unique<CObjPropertyInfo>(field.propId, kKindPropertyInfo, field.key, field.caption,
                                                       CDataStringTipID(field.tip), field.attr, -1, 0, choices, L"",
                                                       false));
    }
}

void CObjsPropertyInfos::Add(CObj* obj, bool insertInTrees, CDataTreeNode* parent, bool asNew)
{
    auto* row = dynamic_cast<CObjPropertyInfo*>(obj);
    if (row == nullptr)
        return;
    // From here on every early return deletes the row. An object of another type has already
    // returned above, still owned by the caller.
    std::unique_ptr<CObjPropertyInfo> owned(row);
    CObjs* owner = m_pSchool != nullptr ? m_pSchool->GetObjs(row->m_nOwnerKind) : nullptr;
    if (owner == nullptr)
        return;
    // The schema owns the row now, and the plain pointer stays usable for the steps below.
    owner->m_infos.Add(std::move(owned));
    // Without a parent node there is no tree, so no node is inserted even when insertInTrees is
    // set.
    CDataTree* tree = parent != nullptr ? static_cast<CDataTree*>(parent->GetTree()) : nullptr;
    if (insertInTrees && tree != nullptr)
        tree->InsertObjectItem(row, parent, TVI_LAST, false);
    // The institution cannot be null here, since the owner was found through it.
    m_pSchool->AddPropertyRow(*row);
    owner->m_bSchemaChanged = true;
    owner->SetModified(true);
    if (asNew)
        row->MarkAddedInOpenStep(nullptr, tree);
    row->AppearInUndoStep();
}

void CObjsPropertyInfos::FillModesTree()
{
    m_modesTree.AddColumn(kPropModes, GetDataPhrase(kPhraseMode));
    // The heading's data is no mode, so that finding a mode's entry by its data passes it over.
    m_modesTree.InsertItem(GetDataPhrase(kPhrasePleaseChoose) + L":", nullptr, TVI_LAST, nullptr, false)
        ->GetItem()
        .SetData(static_cast<DWORD>(-1));
    // The data holds the mode, not the entry's position: interactive stands second in the tree,
    // yet carries 0.
    for (const auto& [phrase, mode] : {std::pair{kPhraseInteractive, 0}, std::pair{kPhraseChanges, 2}}) {
        CDataTreeItem& item =
            m_modesTree.InsertItem(GetDataPhrase(phrase), nullptr, TVI_LAST, nullptr, false)->GetItem();
        item.SetData(static_cast<DWORD>(mode));
        item.SetStyle(CObjPropertyInfo::kCheckEntryStyle);
    }
}
