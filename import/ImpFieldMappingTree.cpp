/*
 * Builds the tree of kinds, properties, parts and options from which the mapping of an import
 * field is chosen, and finds its rows by text or by path. BuildFieldMappingTree adds a group for
 * each available kind and then the cells, the blocked cells and the options, giving the rows below
 * them a packed code that CImpField and the export definition take apart again.
 * FindMappingItemByPath goes down the same levels, from group to property to part. Rows and object
 * pointers come from the institution that is current during the build, so a tree belongs to that
 * institution.
 */
#include "import/ImpFieldMappingTree.h"

#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/text/UtilString.h"
#include "import/ImpField.h"
#include "import/ImpFieldProperty.h"
#include "import/ImpMappingCodes.h"
#include "import/ImpMappingKinds.h"
#include "import/ImpOptions.h"
#include "model/ObjPropertyInfo.h"
#include "model/Objs.h"
#include "model/seams/ObjInstitution.h"
#include "vocabulary/KindNames.h"

#include <initializer_list>
#include <map>

namespace {

// Row styles of the drop-down's tree.
constexpr DWORD kStyleGroup = 0;
// The style of the rows that stand for a target. FindBelow is given it to look for a property or a
// part.
constexpr DWORD kStyleCheck = 2;
// For alternatives such as the orders of a date, since a target stores a single format.
constexpr DWORD kStyleExclusive = 1024;
// The check style 2 with the bit 0x8000 added, for options that apply beside whatever targets are
// checked.
constexpr DWORD kStyleIndependentCheck = 0x8002;

constexpr int kPropParentsCode = 44;
constexpr int kPropTermOfSubjects = 68;
constexpr int kPropDate = 219;
constexpr int kPropFirstName = 247;
constexpr int kPropMiddleName = 248;
constexpr int kPropLastName = 249;
constexpr int kPropLengthPeriods = 137;
constexpr int kPropLengthTime = 215;
constexpr int kPropQuantityPeriods = 140;
constexpr int kPropQuantityTime = 216;
constexpr int kPropCellDate = 228;

constexpr UINT kPhraseProperties = 5233;
constexpr UINT kPhraseOptions = 3325;
constexpr UINT kPhraseTerm = 3886;
constexpr UINT kPhraseDay = 3615;
constexpr UINT kPhraseMonth = 5337;
constexpr UINT kPhraseYear = 5338;

// Both halves must fit 16 bits, because readers split the code by LOWORD and HIWORD: kind 2 and
// property 137 give 137 * 65536 + 2 = 8978434. The cast comes before the multiplication because
// option numbers from 64014 up would overflow a signed int.
constexpr DWORD Code(int low, int high)
{
    return static_cast<DWORD>(low) + static_cast<DWORD>(high) * 65536;
}

// A row with its text in the current language and in the vocabulary's default one.
CDataTreeNode* AddRow(CDataTree& tree, CDataTreeNode* parent, const CDataStringID& text, DWORD style, DWORD code,
                      CDataTreeNode* after = nullptr)
{
    CDataTreeNode* node = tree.InsertItem(text, parent, after, nullptr, false);
    CDataTreeItem& item = node->GetItem();
    // The second cell keeps the default language text beside the current one.
    // FindMappingItemByPath searches for the new property row by that text.
    item.SetCellText(1, text.GetTextDefaultLanguage());
    item.SetStyle(style);
    item.SetData(code);
    return node;
}

CDataTreeNode* AddGroupRow(CDataTree& tree, const CDataStringID& text, DWORD code, int imageKind, CObj* object)
{
    CDataTreeNode* node = AddRow(tree, nullptr, text, kStyleGroup, code);
    CDataTreeItem& item = node->GetItem();
    item.SetCellBold(true, 0);
    // KindOfRow in the export definition recognises a kind by this pointer. The groups of cells
    // and options pass null and so are not taken for a kind.
    item.SetObject(object);
    // A negative kind means no image, as for the options group.
    if (imageKind >= 0) {
        const CGrfxImage image = GetKindImage(imageKind, 0);
        item.GetImage().imageList = image.GetImageList();
        item.GetImage().index = image.GetIndex();
        item.GetImage().sizeClass = image.GetSizeClass();
    }
    return node;
}

// These rows carry the option marker and not the property they format, so that has to be taken
// from the row above them.
void AddColorFormatChoices(CDataTree& tree, CDataTreeNode* parent)
{
    AddRow(tree, parent, 5468, kStyleExclusive, Code(kImpOptionRow, kImpColorDecimal));
    AddRow(tree, parent, 5467, kStyleExclusive, Code(kImpOptionRow, kImpColorHexadecimal));
}

// A length's or quantity's parts: in periods or in time.
void AddPeriodsOrTime(CDataTree& tree, CDataTreeNode* parent, int kind, int periods, int time)
{
    // Unlike the format choices, these two are targets in their own right, with the kind and a
    // property id for each unit.
    AddRow(tree, parent, kImpPhrasePeriods, kStyleExclusive, Code(kind, periods));
    AddRow(tree, parent, kImpPhraseTime, kStyleExclusive, Code(kind, time));
}

bool UsesTermSubjects(CObjs& students)
{
    // The member pointer has no type, so the cast relies on this property being held as a bool. A
    // null pointer counts as not per term.
    const auto* perTerm = static_cast<const bool*>(students.GetMemberPtr(kPropSubjectsPerTerm));
    return perTerm != nullptr && *perTerm;
}

// The parts of a property, by the property.
void AddPropertyParts(CDataTree& tree, CDataTreeNode* kindRow, CDataTreeNode* row, int kind,
                      const CObjPropertyInfo& info, CObjs& objs)
{
    const int propId = info.GetPropertyId();
    switch (propId) {
    case kPropParents:
        // Only these three kinds offer the code of a parent and a second level of parents.
        if (kind == kKindGroup || kind == kKindSubject || kind == kKindRoom) {
            const CObjPropertyInfo* code = objs.m_infos.Find(kPropShortName);
            // Without a short name in the kind's list the caption is empty, but the code rows are
            // still added.
            const CDataStringID codeCaption = code != nullptr ? code->GetCaption() : CDataStringID();
            AddRow(tree, row, codeCaption, kStyleCheck, Code(kind, kPropParentsCode));
            // The second level is not a part of the parents row: it hangs below the kind and is
            // placed directly after that row. The " (2)" is the same mark that GetDescription
            // writes.
            CDataTreeNode* second = AddRow(tree, kindRow, CDataStringID(info.GetCaption(), CDataStringID(L" (2)")), kStyleCheck,
                                           Code(kind, kImpPropGrandParents), row);
            AddRow(tree, second, codeCaption, kStyleCheck, Code(kind, kImpPropGrandParentsCode));
        }
        break;
    case kPropName:
        // Names are split into first, middle and last name for these two kinds only.
        if (kind == kKindTeacher || kind == kKindStudent) {
            AddRow(tree, row, 2042, kStyleCheck, Code(kind, kPropFirstName));
            AddRow(tree, row, 5234, kStyleCheck, Code(kind, kPropMiddleName));
            AddRow(tree, row, 2041, kStyleCheck, Code(kind, kPropLastName));
        }
        break;
    case kPropColor: AddColorFormatChoices(tree, row); break;
    case kPropLengthText: AddPeriodsOrTime(tree, row, kind, kPropLengthPeriods, kPropLengthTime); break;
    case kPropQuantityText: AddPeriodsOrTime(tree, row, kind, kPropQuantityPeriods, kPropQuantityTime); break;
    case kPropStudentSubjects:
        // The term can be chosen only when the students' subjects are kept by term; otherwise the
        // row has no part.
        if (kind == kKindStudent && UsesTermSubjects(objs))
            AddRow(tree, row, kPhraseTerm, kStyleCheck, Code(kKindStudent, kPropTermOfSubjects));
        break;
    default: break;
    }
    if (propId == kPropDate)
        AddDateFormatChoices(tree, row);
}

CDataTreeNode* AddKindRows(CDataTree& tree, int kind, CObjs& objs)
{
    CDataTreeNode* kindRow = AddGroupRow(tree, GetKindNamePhrase(kind), 0, kind, &objs);
    for (int i = 0; i < objs.m_infos.GetCount(); ++i) {
        const CObjPropertyInfo& info = *objs.m_infos.GetAt(i);
        CDataTreeNode* row = AddRow(tree, kindRow, info.GetCaption(), kStyleCheck, Code(kind, info.GetPropertyId()));
        // A property that cannot be imported is hidden and not left out, so its row, code and
        // parts still exist in the tree.
        if (!IsImportableProperty(kind, info))
            tree.SetHidden(row, true);
        AddPropertyParts(tree, kindRow, row, kind, info, objs);
    }
    // Relies on the order of the kind numbers: kinds above kKindActivity get no row for a new
    // property.
    if (kind <= kKindActivity)
        AddRow(tree, kindRow, kImpPhraseNewProperty, kStyleCheck, Code(kind, kImpPropNewProperty));
    return kindRow;
}

// The option tables in this file use the same pair, with propId holding an option number instead
// of a property.
struct CellField {
    UINT phrase;
    int propId;
};

// The fields of a cell's time, each a check row of the cell's kind; the date with its orders.
void AddCellTimeRows(CDataTree& tree, CDataTreeNode* group, int kind)
{
    // Both cell groups share these ids; the kind in the code tells a cell's field from that of a
    // blocked cell.
    static constexpr CellField fields[] = {
        {3886, 90}, {3671, 91}, {3615, 92}, {3867, kPropCellDate}, {3616, 93}, {3355, 197}, {3356, 205}, {2580, 217},
    };
    for (const CellField& field : fields) {
        CDataTreeNode* row = AddRow(tree, group, field.phrase, kStyleCheck, Code(kind, field.propId));
        if (field.propId == kPropCellDate)
            AddDateFormatChoices(tree, row);
    }
}

void AddCellRows(CDataTree& tree, CObjInstitution* school)
{
    CDataTreeNode* group = AddGroupRow(tree, kImpPhraseCell, 0, kKindCell, nullptr);
    AddCellTimeRows(tree, group, kKindCell);
    // A resource has no property of its own in a cell, so kind k is coded as
    // kImpPropCellFirstResource + k. GetDescription subtracts the base again to name the kind.
    for (const int kind : {kKindSubject, kKindGroup, kKindStudent, kKindTeacher, kKindRoom, kKindEquipment})
        AddRow(tree, group, GetKindNamePhrase(kind), kStyleCheck, Code(kKindCell, kImpPropCellFirstResource + kind));
    for (const CellField& field : {CellField{3617, 294}, CellField{3882, 295}, CellField{6324, 296}})
        AddRow(tree, group, field.phrase, kStyleCheck, Code(kKindCell, field.propId));
    if (CObjs* cells = school != nullptr ? school->GetObjs(kKindCell) : nullptr) {
        for (int i = 0; i < cells->m_infos.GetCount(); ++i) {
            const CObjPropertyInfo& info = *cells->m_infos.GetAt(i);
            // Ids below kImpPropNewProperty are passed over, since the rows for a cell's fixed
            // fields are added above by hand. Excluded properties get no row at all here, unlike
            // those of the other kinds, which are hidden.
            if (info.GetPropertyId() >= kImpPropNewProperty && !info.m_bExcluded)
                AddRow(tree, group, info.GetCaption(), kStyleCheck, Code(kKindCell, info.GetPropertyId()));
        }
    }
    AddRow(tree, group, kImpPhraseNewProperty, kStyleCheck, Code(kKindCell, kImpPropNewProperty));
}

CDataTreeNode* AddBlockedCellRows(CDataTree& tree)
{
    CDataTreeNode* group = AddGroupRow(tree, kImpPhraseBlockedCell, 0, kKindBlockedCell, nullptr);
    AddCellTimeRows(tree, group, kKindBlockedCell);
    AddRow(tree, group, 3882, kStyleCheck, Code(kKindBlockedCell, 295));
    // The colour row is made first, because the two formats hang below it. Blocked cells have
    // neither resources nor a new property.
    AddColorFormatChoices(tree, AddRow(tree, group, 2043, kStyleCheck, Code(kKindBlockedCell, kPropCellBlockColor)));
    return group;
}

void AddOptionRows(CDataTree& tree)
{
    // The group itself carries the option marker with option 0, so code that looks for a target
    // rejects it just like the options below it.
    CDataTreeNode* group = AddGroupRow(tree, kPhraseOptions, kImpOptionRow, -1, nullptr);
    static constexpr CellField options[] = {
        {5349, kImpOptionCommaSeparated}, {5584, kImpOptionSemicolonSeparated}, {5350, kImpOptionAddToExisting},
        {5746, kImpOptionNewObj},         {5348, kImpOptionHeading},            {6597, kImpOptionNewItem},
    };
    for (const CellField& option : options)
        AddRow(tree, group, option.phrase, kStyleIndependentCheck, Code(kImpOptionRow, option.propId));
    tree.SetExpanded(group, true);
}

// The current language goes first, so a plural that means different kinds in the two languages is
// read in the current one. English then lets a definition work whatever the language is.
int FindKindByPluralName(const CString& text)
{
    const int kind = GetKindFromPluralName(text);
    return kind >= 0 ? kind : GetKindFromEnglishPluralName(text);
}

CDataTreeNode* FindBelow(CDataTree& tree, CDataTreeNode* parent, const CString& text, int style)
{
    return tree.FindItemByText(text, 0, parent, true, false, 1, style, false, nullptr);
}

}  // namespace

void BuildFieldMappingTree(CDataTree& tree)
{
    tree.AddColumn(0, static_cast<int>(kPhraseProperties), 0, 100);
    tree.AddColumn(0, CDataStringID(L"English"), 0, 100);
    CObjInstitution* school = GetCurrentSchool();
    // Remembers the group rows for the moves further down. A kind without objects or without a
    // name has no entry.
    std::map<int, CDataTreeNode*> kindRows;
    for (const int kind : GetMappingKindOrder()) {
        CObjs* objs = school != nullptr ? school->GetObjs(kind) : nullptr;
        if (objs != nullptr && !GetKindName(kind).IsEmpty())
            kindRows[kind] = AddKindRows(tree, kind, *objs);
    }
    AddCellRows(tree, school);
    CDataTreeNode* blocked = AddBlockedCellRows(tree);
    // Each goes directly after the blocked cells, so they end up in the reverse of this order.
    for (const int kind : {kKindInstitution, kKindHoliday, kKindPeriod, kKindDay, kKindTerm}) {
        // Below the blocked cells the order becomes term, day, period, holiday, institution. A
        // kind that has no row is passed over.
        if (const auto found = kindRows.find(kind); found != kindRows.end())
            tree.MoveNode(found->second, nullptr, blocked);
    }
    AddOptionRows(tree);
    tree.SetKeepIndependentChecks(true);
}

void BuildImportOptionsList(CDataTree& tree)
{
    tree.AddColumn(0, static_cast<int>(kPhraseOptions), 0, 100);
    tree.AddColumn(0, CDataStringID(L"English"), 0, 100);
    static constexpr CellField options[] = {
        {6189, kImpOptionScheduleInTimeRange},
        {5417, kImpOptionCreateSets},
        {6543, kImpOptionDeleteExistingCells},
        {6544, kImpOptionDeleteExistingActivities},
    };
    // The code here is the bare option number, without the marker and the high word of the field
    // options, so it must not be split like a mapping row's code.
    for (const CellField& option : options)
        AddRow(tree, nullptr, option.phrase, kStyleCheck, static_cast<DWORD>(option.propId));
}

void AddDateFormatChoices(CDataTree& tree, CDataTreeNode* parent)
{
    static constexpr struct {
        int code;
        UINT parts[3];
    } formats[] = {
        {kImpDayMonthYear, {kPhraseDay, kPhraseMonth, kPhraseYear}},
        {kImpMonthDayYear, {kPhraseMonth, kPhraseDay, kPhraseYear}},
        {kImpYearMonthDay, {kPhraseYear, kPhraseMonth, kPhraseDay}},
        {kImpYearDayMonth, {kPhraseYear, kPhraseDay, kPhraseMonth}},
    };
    for (const auto& format : formats) {
        const auto [first, second, third] = format.parts;
        // Built from phrase ids and spaces and not from finished strings, so that AddRow can also
        // write the text in the default language.
        const CDataStringID text(static_cast<int>(first), CDataStringID(L" "), static_cast<int>(second),
                                 CDataStringID(L" "), static_cast<int>(third));
        AddRow(tree, parent, text, kStyleExclusive, Code(kImpOptionRow, format.code));
    }
}

bool IsImportableProperty(int kind, const CObjPropertyInfo& row)
{
    const int p = row.GetPropertyId();
    // These are accepted before the flags are looked at, so an excluded, read-only or computed
    // property of this list still counts as importable. Of a period's ids, 50 to 55 pass here,
    // while 49 and 56 go on to the general tests.
    if ((kind == kKindActivity && p == kPropName) || (kind == kKindPeriod && (p == 48 || p == 186 || (p >= 50 && p <= 55))) ||
        p == kPropActivities)
        return true;
    if (row.m_bExcluded || row.m_bReadOnly || row.m_bComputed)
        return false;
    // Parents can be imported for these four kinds only, though an activity gets no code row or
    // second level below them.
    if (p == kPropParents && kind != kKindGroup && kind != kKindRoom && kind != kKindSubject && kind != kKindActivity)
        return false;
    // What is left is refused by id, even when its flags would allow it.
    return p != kPropDeleted && p != kPropId && p != 174 && p != 145 && p != 175;
}

CDataTreeNode* FindMappingItemByText(CDataTree& tree, const CString& text)
{
    if (CDataTreeNode* found = tree.FindItemByText(text, 0, nullptr, false, false, 1, kStyleGroup, false, nullptr))
        return found;
    // The group rows carry the name from GetKindNamePhrase. A text that matches none of them is
    // therefore read as a plural, turned into its kind, and searched again by that kind's name.
    const int kind = FindKindByPluralName(text);
    return kind >= 0 ? tree.FindItemByText(GetKindName(kind), 0, nullptr, false, false, 1, kStyleGroup, false, nullptr)
                     : nullptr;
}

CDataTreeNode* FindMappingItemByPath(CDataTree& tree, const CString& path, bool allowNewProperty,
                                     CString* newPropertyName, bool withSubRow)
{
    // Field 0 is the kind, 1 the property and 2 the part. Each is trimmed, so "A : B" reads like
    // "A:B".
    const auto field = [&path](int index) {
        CString text = GetTextField(path, L':', index);
        text.Trim();
        return text;
    };
    CDataTreeNode* kindRow = FindMappingItemByText(tree, field(0));
    // An unknown kind ends the search even when a new property is allowed, because the new
    // property row belongs to a kind.
    if (kindRow == nullptr)
        return nullptr;
    const CString property = field(1);
    CDataTreeNode* row = FindBelow(tree, kindRow, property, static_cast<int>(kStyleCheck));
    if (row == nullptr) {
        // A property that refers to another kind may be written with that kind's plural, so the
        // kind's name is tried as well.
        const int kind = FindKindByPluralName(property);
        if (kind >= 0)
            row = FindBelow(tree, kindRow, GetKindName(kind), -1);
    }
    // A part that is not found clears the row, so the caller does not get the whole property in
    // its place. When a new property is allowed, such a path goes on to the step below.
    if (const CString part = withSubRow ? field(2) : CString(); row != nullptr && !part.IsEmpty())
        row = FindBelow(tree, row, part, static_cast<int>(kStyleCheck));
    if (row == nullptr && allowNewProperty) {
        // The name is handed out even when the kind has no new property row and the result is
        // null. When the path was found, newPropertyName is left untouched.
        row = FindBelow(tree, kindRow, CDataStringID(static_cast<int>(kImpPhraseNewProperty)).GetTextDefaultLanguage(), -1);
        if (newPropertyName != nullptr)
            *newPropertyName = property;
    }
    return row;
}
