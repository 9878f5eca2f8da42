/*
 * Builds the schema of the collection whose items are themselves collections (kKindCollection):
 * one row per list setting, with a choice tree for those settings that pick from a fixed set. The
 * constructor fills the trees, then appends the rows after those the base constructor has begun,
 * handing each row the address of its tree. Both schema overrides are empty, so this collection's
 * rows come from code and not from the "properties" part.
 */
#include "model/ObjsObjsLists.h"

#include "foundation/data/DataStringID.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/text/DataPhraseServices.h"
#include "model/seams/ObjInstitution.h"
#include "platform/ui/Notifications.h"

#include <array>
#include <initializer_list>
#include <memory>
#include <utility>

namespace {

constexpr DWORD kChoiceStyle = 0x400;
constexpr int kPhrasePleaseChoose = 3748;
constexpr int kPhraseYes = 2616;
constexpr int kPhraseNo = 2617;
constexpr int kPhraseMinutes = 3409;

struct Choice {
    DWORD value;
    CDataStringID text;
};

// Rows and columns are cleared first, so filling a tree again replaces its choices instead of
// appending to them.
void Fill(CDataTree& tree, std::initializer_list<Choice> choices)
{
    tree.ClearAll(true);
    tree.RemoveAllColumns();
    tree.AddColumn(0, GetDataPhrase(kPhrasePleaseChoose) + L":", 0, -1, 100);
    for (const Choice& choice : choices) {
        CDataTreeNode* node = tree.InsertItem(choice.text.GetText(), TVI_ROOT, TVI_LAST, nullptr, false);
        // The stored setting is this value, not the row's position, so choices can be listed in
        // any order: the quantity sums show 2 (per term) before 0 (per week) and 1 (per day).
        node->GetItem().SetData(choice.value);
        node->GetItem().SetStyle(kChoiceStyle);
    }
}

}  // namespace

CObjsObjsLists::CObjsObjsLists(CObjInstitution* school) : CObjs(school, kKindCollection, L"objslists", L"objslist")
{
    FillChoiceTrees();
    // Without a school, row 181 gets no choice tree.
    CDataTree* setTypes = school != nullptr ? school->GetSetTypeChoices() : nullptr;
    struct Setting {
        int propId;
        const wchar_t* key;
        int caption;
        int tip;
        CDataTree* choices;
    };
    // The size must match the list: a larger one would leave zeroed entries, each adding a row
    // with id 0. Settings may share a tree, as 165 to 173 do.
    const std::array<Setting, 17> settings = {{
        {155, L"sort-by", 6339, 6340, &m_sortByChoices},
        {156, L"qty-sum", 5284, 6091, &m_qtySumChoices},
        {157, L"time-qty-sum", 5590, 6092, &m_timeQtySumChoices},
        {158, L"qtycells", 5588, 6093, &m_qtyCellsChoices},
        {162, L"students-part", 6331, 6332, &m_participationChoices},
        {163, L"teachers-part", 6331, 6332, &m_participationChoices},
        {16, L"issubpersem", 5906, 6094, nullptr},
        {165, L"isteacherspercell", 6203, 6204, &m_perCellChoices},
        {166, L"isgroupspercell", 6203, 6204, &m_perCellChoices},
        {167, L"isroomspercell", 6203, 6204, &m_perCellChoices},
        {168, L"isequippercell", 6203, 6204, &m_perCellChoices},
        {169, L"isstudentspercell", 6203, 6204, &m_perCellChoices},
        {170, L"issubjectspercell", 6203, 6204, &m_perCellChoices},
        {171, L"isteachers1percell", 6203, 6204, &m_perCellChoices},
        {172, L"isteachers2percell", 6203, 6204, &m_perCellChoices},
        {173, L"isteachers3percell", 6203, 6204, &m_perCellChoices},
        {181, L"def-set-type", 6326, 6327, setTypes},
    }};
    for (const Setting& setting : settings)
        m_infos.Add(std::make_unique<CObjPropertyInfo>(setting.propId, kKindCollection, setting.key, setting.caption,
                                                       CDataStringTipID(setting.tip), setting.key, -1, 0, setting.choices, L"", false));
}

void CObjsObjsLists::FillChoiceTrees()
{
    // The values are those of m_nSortBy: 0 name, 1 short name, 2 custom.
    Fill(m_sortByChoices, {{0, 1772}, {1, 1773}, {2, 6465}});
    Fill(m_qtySumChoices, {{2, 6127}, {0, 6126}, {1, 6125}});
    Fill(m_timeQtySumChoices, {{0, 2503}, {1, 5911}, {4, CDataStringID(L"45 ", kPhraseMinutes)}, {2, kPhraseMinutes}});
    Fill(m_qtyCellsChoices, {{1, 5921}, {0, 5920}});
    Fill(m_overlapChoices, {{0, 5930}, {1, 5931}});
    // Not a boolean: 0 is yes, 1 is no, and 2 is yes with an addition.
    Fill(m_perCellChoices, {{0, kPhraseYes}, {2, CDataStringID(kPhraseYes, L"; ", 6205)}, {1, kPhraseNo}});
    Fill(m_participationChoices, {{1, 5929}, {2, 6329}, {0, 6330}});
}

void CObjsObjsLists::ReadXmlSchema(CDataXml::xml_node)
{
}

void CObjsObjsLists::WriteXmlSchema(CDataXml::xml_node)
{
}
