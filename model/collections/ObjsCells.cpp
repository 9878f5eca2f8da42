/*
 * Fills the schema of the cell properties and builds the small tree of numbering choices. The rows
 * are added in three stretches, first the times, then one row per resource kind, then the cell's
 * own data, and that sequence is the order of the schema. Marks that differ from the defaults are
 * set afterwards by property id, once the rows exist.
 */
#include "model/collections/ObjsCells.h"

#include "foundation/data/DataObjChoices.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/text/DataPhraseServices.h"
#include "platform/ui/Notifications.h"
#include "vocabulary/KindNames.h"

#include <array>
#include <memory>

namespace {

// Tips of the resource rows are numbered by kind from here: kind 4 gets 6047.
constexpr int kFirstChoiceTip = 6043;
constexpr DWORD kChoiceStyle = 0x400;
constexpr BYTE kEditNumber = 1;

struct CellRow {
    int propId;
    const wchar_t* key;
    int caption;
    int tip;  // 0: none
    int refKind;
};

// The rows before the resource choices, and the rows after them.
constexpr std::array<CellRow, 10> kTimeRows = {{
    {90, L"cell-semester", 3886, 0, 22},
    {91, L"cell-week", 3671, 0, 9},
    {92, L"cell-day", 3615, 6037, 11},
    {228, L"cell-date", 3867, 0, -1},
    {93, L"cell-lesson", 3616, 6038, 13},
    {197, L"cell-start-time", 3355, 6039, -1},
    {205, L"cell-end-time", 3356, 6040, -1},
    {217, L"cell-length", 2580, 6041, -1},
    {145, L"cell-seqnum", 5857, 0, -1},
    {kPropCellManualSeqNum, L"cell-manual-seqnum", 5857, 0, -1},
}};
constexpr std::array<CellRow, 4> kOwnRows = {{
    {kPropCellType, L"cell-type", 3617, 6542, -1},
    {kPropCellNote, L"cell-note", 3882, 6042, -1},
    {kPropCellLink, L"cell-link", 6324, 6325, -1},
    {27, L"block-color", 2043, 0, -1},
}};

// The value is stored as the item's data and identifies the choice independently of its text. The
// node is returned so that the caller can still set up its cells.
CDataTreeNode* AddChoice(CDataTree& tree, int phrase, const CString& suffix, DWORD value)
{
    CDataTreeNode* node = tree.InsertItem(GetDataPhrase(phrase) + suffix, TVI_ROOT, TVI_LAST, nullptr, false);
    node->GetItem().SetData(value);
    node->GetItem().SetStyle(kChoiceStyle);
    return node;
}

}  // namespace

CObjsCells::CObjsCells(CObjInstitution* school) : CObjs(school, kKindCell, L"cells-properties", L"cell-properties")
{
    // Rows added through this carry no flags, choices or width, and both loops pass an empty
    // attribute. Among the cell properties only the resource rows below have one.
    const auto add = [this](const CellRow& row, const CString& attr) {
        m_infos.Add(std::make_unique<CObjPropertyInfo>(row.propId, kKindCell, row.key, row.caption,
                                                       CDataStringTipID(row.tip), attr, row.refKind, 0, nullptr, L"",
                                                       false));
    };
    for (const CellRow& row : kTimeRows)
        add(row, L"");
    const CDataObjChoices choices;
    for (int i = 0; i < choices.GetCount(); ++i) {
        const int kind = *choices.GetKeyAt(i);
        const CString key = L"c-" + GetKindLetter(kind);
        // The kind is the offset into a block of property ids, so kind 3 becomes
        // kPropCellChoicesFirst + 3. The key, "c-" and the kind's letter, serves as the attribute
        // too, which means that changing a letter changes the stored name.
        m_infos.Add(std::make_unique<CObjPropertyInfo>(kPropCellChoicesFirst + kind, kKindCell, key,
                                                       GetKindNamePhrase(kind), CDataStringTipID(kFirstChoiceTip + kind),
                                                       key, kind, 0, nullptr, L"", false));
    }
    for (const CellRow& row : kOwnRows)
        add(row, L"");
    m_infos.Find(kPropCellNote)->m_bExtra = true;
    m_infos.Find(kPropCellType)->m_bEnabled = false;
    m_infos.Find(kPropCellType)->m_bExtra = true;
    m_infos.Find(kPropCellLink)->m_bEnabled = false;
    m_infos.Find(kPropCellManualSeqNum)->m_bEnabled = false;
    InitSeqNumTree();
}

// Items and columns are removed first, so a repeated call rebuilds the tree instead of appending
// to it.
void CObjsCells::InitSeqNumTree()
{
    m_seqNumTree.ClearAll(true);
    m_seqNumTree.RemoveAllColumns();
    m_seqNumTree.AddColumn(0, GetDataPhrase(3617), 0, 60);
    m_seqNumTree.AddColumn(0, GetDataPhrase(5296), 0, 40);
    // The first and last choices span both columns; the middle one keeps its second cell separate,
    // because the number is typed there.
    AddChoice(m_seqNumTree, 6556, L"", 0)->GetItem().SetCellSpan(0, 1);
    AddChoice(m_seqNumTree, 6557, L":", 1)->GetItem().SetCellEditKind(true, kEditNumber, 1);
    // Item data is unsigned: -1 is stored as 0xFFFFFFFF and has to be cast back to int before it
    // is compared with -1.
    AddChoice(m_seqNumTree, 6558, L"", static_cast<DWORD>(-1))->GetItem().SetCellSpan(0, 1);
}
