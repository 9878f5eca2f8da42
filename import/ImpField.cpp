/*
 * Turns the checked rows of the mapping tree into the targets and flags of an import field, and
 * describes them in one line of text. A row's code holds the kind or the option marker in its low
 * word and the property or the option in its high word. SetFromMappingItem splits these codes in
 * two passes, and GetDescription later walks the resulting targets to put kind and property texts
 * together. The property captions come from the current institution; without one, the description
 * covers only cells, blocked cells and options.
 */
#include "import/ImpField.h"

#include "foundation/data/DataObjStrs.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "import/ImpMappingCodes.h"
#include "model/ObjPropertyInfo.h"
#include "model/Objs.h"
#include "model/seams/ObjInstitution.h"
#include "vocabulary/KindNames.h"
#include "vocabulary/PhraseLookup.h"

#include <initializer_list>
#include <utility>

namespace {

constexpr UINT kPhraseLength = 2580;
constexpr UINT kPhraseQuantity = 2578;

// The phrase of a field of a timetable cell, or of a blocked one when it may have the colour; 0 when none.
UINT CellFieldPhrase(int propertyId, bool blocked)
{
    // The ids and phrases match those of the cell rows in the mapping tree, so that a description
    // reads like the row that was checked. A field added there needs its pair here, or the
    // description leaves it out.
    static constexpr std::pair<int, UINT> phrases[] = {
        {90, 3886}, {91, 3671}, {92, 3615}, {93, 3616}, {197, 3355}, {205, 3356},
        {217, 2580}, {228, 3867}, {294, 3617}, {295, 3882}, {296, 6324},
    };
    if (blocked && propertyId == 27)
        return 2043;
    for (const auto& [id, phrase] : phrases) {
        if (id == propertyId)
            return phrase;
    }
    return 0;
}

// Empty parts at the start leave no colon, but one after a text does: "A" and an empty part give
// "A:".
CString Joined(std::initializer_list<CString> parts)
{
    CString text;
    for (const CString& part : parts)
        text += text.IsEmpty() ? part : L":" + part;
    return text;
}

// A missing row and an empty caption give the same empty text, so callers need only one test.
CString Caption(const CObjs& objs, int propertyId)
{
    const CObjPropertyInfo* row = objs.m_infos.Find(propertyId);
    return row != nullptr ? row->GetCaption().GetText() : CString();
}

bool IsOptionRow(DWORD code)
{
    return LOWORD(code) == kImpOptionRow;
}

// Reverses the packing of the tree: 327683 is 5 * 65536 + 3, which gives kind 3 and property 5.
CImpFieldProperty TargetOf(DWORD code)
{
    return CImpFieldProperty(LOWORD(code), HIWORD(code));
}

}  // namespace

CImpField::CImpField(const CString& id, const CString& name, int x, int y)
    : m_strId(id), m_strName(name), m_nX(x), m_nY(y)
{
}

// Copied member by member, so a setting added to the class has to be added here too.
void CImpField::CopySettings(const CImpField& other)
{
    m_bHeading = other.m_bHeading;
    m_bNewItem = other.m_bNewItem;
    m_bAddToExisting = other.m_bAddToExisting;
    m_bNewObj = other.m_bNewObj;
    m_strNewPropName = other.m_strNewPropName;
    m_bCommaSeparated = other.m_bCommaSeparated;
    m_bSemicolonSeparated = other.m_bSemicolonSeparated;
    m_targets = other.m_targets;
    m_bUser = other.m_bUser;
}

const CImpFieldProperty* CImpField::FindTarget(int propertyId) const
{
    for (const CImpFieldProperty& target : m_targets.GetElements()) {
        if (target.m_nPropertyId == propertyId)
            return &target;
    }
    return nullptr;
}

void CImpField::SetFromMappingItem(std::span<const CImpMappingRow> checked)
{
    // Whatever a checked row can set is cleared first, so a row that is no longer checked loses
    // its effect. The name for a new property comes from elsewhere and is kept.
    m_targets.RemoveAll(true);
    m_bHeading = m_bNewItem = m_bCommaSeparated = m_bSemicolonSeparated = m_bAddToExisting = m_bNewObj = false;
    m_bUser = true;
    // Targets first, so that a format finds its target wherever it was checked.
    for (const CImpMappingRow& row : checked) {
        if (!IsOptionRow(row.code))
            m_targets.Add(TargetOf(row.code));
    }
    for (const CImpMappingRow& row : checked) {
        if (!IsOptionRow(row.code))
            continue;
        const int option = HIWORD(row.code);
        CImpFieldProperty* target = nullptr;
        // Only the date and colour formats use the target. When the row they belong to was not
        // checked itself, the format is ignored.
        if (const int index = m_targets.Find(TargetOf(row.target)); index >= 0)
            target = m_targets.GetPtrAt(index);
        switch (option) {
        case kImpOptionHeading: m_bHeading = true; break;
        case kImpOptionNewItem: m_bNewItem = true; break;
        case kImpOptionCommaSeparated: m_bCommaSeparated = true; break;
        case kImpOptionSemicolonSeparated: m_bSemicolonSeparated = true; break;
        case kImpOptionAddToExisting: m_bAddToExisting = true; break;
        case kImpOptionNewObj: m_bNewObj = true; break;
        // The option's own number is stored as the format, so these constants serve both as row
        // codes and as values of the target.
        case kImpDayMonthYear:
        case kImpMonthDayYear:
        case kImpYearMonthDay:
        case kImpYearDayMonth:
            if (target != nullptr)
                target->m_nDateFormat = option;
            break;
        case kImpColorDecimal:
        case kImpColorHexadecimal:
            if (target != nullptr)
                target->m_nColorFormat = option;
            break;
        default: break;
        }
    }
}

CString CImpField::GetCompoundText(int kind, int propertyId)
{
    // An entry whose part is 0 has two texts, the kind and the phrase, as for the parts of a name.
    // The others have three: 137 gives the kind, the length and the periods.
    static constexpr struct {
        int id;
        UINT whole;
        UINT part;
    } parts[] = {
        {137, kPhraseLength, kImpPhrasePeriods}, {140, kPhraseQuantity, kImpPhrasePeriods},
        {215, kPhraseLength, kImpPhraseTime},    {216, kPhraseQuantity, kImpPhraseTime},
        {247, 2042, 0},                       {248, 5234, 0},
        {249, 2041, 0},
    };
    for (const auto& part : parts) {
        if (part.id != propertyId)
            continue;
        if (part.part == 0)
            return Joined({GetKindName(kind), GetPhrase(part.whole)});
        return Joined({GetKindName(kind), GetPhrase(part.whole), GetPhrase(part.part)});
    }
    return CString();
}

CString CImpField::GetDescription() const
{
    CObjInstitution* school = GetCurrentSchool();
    // Stands for a new property of any kind; the general phrase is used while the field has no
    // name for it.
    const CString newProperty = m_strNewPropName.IsEmpty() ? GetPhrase(kImpPhraseNewProperty) : m_strNewPropName;
    CDataObjStrs texts;
    for (const CImpFieldProperty& target : m_targets.GetElements()) {
        const int id = target.m_nPropertyId;
        CObjs* objs = school != nullptr ? school->GetObjs(target.m_nKind) : nullptr;
        // Cells are handled before the test for objects below, because most of their fields have
        // fixed phrases and can be described without an institution.
        if (target.m_nKind == kKindCell || target.m_nKind == kKindBlockedCell) {
            const bool blocked = target.m_nKind == kKindBlockedCell;
            const CString group = GetPhrase(blocked ? kImpPhraseBlockedCell : kImpPhraseCell);
            // The fixed phrases come first, and a blocked cell has nothing beyond them. For a cell
            // the id may then be a resource kind, offset by kImpPropCellFirstResource, the new
            // property, or a higher id that needs a caption in the cells' own list.
            if (const UINT phrase = CellFieldPhrase(id, blocked); phrase != 0)
                texts.Add(Joined({group, GetPhrase(phrase)}));
            else if (blocked)
                continue;
            else if (id >= kImpPropCellFirstResource && id <= kImpPropCellLastResource)
                texts.Add(Joined({group, GetKindName(id - kImpPropCellFirstResource)}));
            else if (id == kImpPropNewProperty)
                texts.Add(Joined({group, newProperty}));
            else if (id > kImpPropNewProperty && objs != nullptr && !Caption(*objs, id).IsEmpty())
                texts.Add(Joined({group, Caption(*objs, id)}));
            continue;
        }
        if (objs == nullptr)
            continue;
        const CString kind = GetKindName(target.m_nKind);
        if (id == kImpPropNewProperty) {
            texts.Add(Joined({kind, newProperty}));
            continue;
        }
        // The parts say more than their whole.
        if ((id == kPropName && (FindTarget(247) || FindTarget(248) || FindTarget(249))) ||
            (id == kPropLengthText && (FindTarget(137) || FindTarget(215))) ||
            (id == kPropQuantityText && (FindTarget(140) || FindTarget(216))))
            continue;
        // A variant such as the grandparents is looked up by its schema id and told apart below by
        // its own id. Parts of a name, length or quantity that have no row get their text from
        // GetCompoundText.
        const CObjPropertyInfo* row = objs->m_infos.Find(target.GetSchemaPropertyId());
        if (row == nullptr) {
            texts.Add(GetCompoundText(target.m_nKind, id));
            continue;
        }
        // The text grows in steps: with kind K, caption P and short name caption C, the
        // grandparents by code become "K:P", then "K:P (2)" and at last "K:P (2):C".
        CString text = Joined({kind, row->GetCaption().GetText()});
        if (id == kImpPropGrandParents || id == kImpPropGrandParentsCode)
            text += L" (2)";
        // A kind without a short name leaves the variant at its parents' caption.
        const bool byCode = id == kImpPropParentsCode || id == kImpPropGrandParentsCode;
        if (const CString code = Caption(*objs, kPropShortName); byCode && !code.IsEmpty())
            text = Joined({text, code});
        texts.Add(text);
    }
    // The options follow all targets, in the order and with the phrases of the option group in the
    // mapping tree.
    const std::pair<bool, UINT> options[] = {
        {m_bCommaSeparated, 5349}, {m_bSemicolonSeparated, 5584}, {m_bAddToExisting, 5350},
        {m_bNewObj, 5746},         {m_bHeading, 5348},            {m_bNewItem, 6597},
    };
    for (const auto& [set, phrase] : options) {
        if (set)
            texts.Add(GetPhrase(phrase));
    }
    // Joined as they are: the list's own format would quote the texts that hold a bracket.
    CString description;
    for (const CDataObjStr& text : texts.GetElements())
        description += (description.IsEmpty() ? L"" : L", ") + text.m_strText;
    return description;
}
