/*
 * Turns the "files" section of a definition into the report type, object kind and columns of the
 * file records that the caller already holds. ApplyExportDefinition walks the entries, skips those
 * that do not apply, and gives each remaining one to a ColumnsReader of its own. The reader
 * resolves an element to a column and a part, first by the named columns and then by the mapping
 * tree, and writes its settings into the record's column set at the index of the object kind. The
 * tree must therefore have its rows before a reader starts, and positions and unknown columns are
 * counted afresh for each entry.
 */
#include "import/ImpExportDefinition.h"

#include "foundation/data/DataObjStrs.h"
#include "foundation/data/DataTree.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/text/UtilString.h"
#include "import/ImpDefinitionFile.h"
#include "import/ImpExpVault.h"
#include "import/ImpFieldMappingTree.h"
#include "import/ImpField.h"
#include "model/ObjPropertyInfo.h"
#include "model/Objs.h"
#include "model/seams/ObjInstitution.h"
#include "reports/RepColumn.h"
#include "reports/RepReportTypes.h"
#include "vocabulary/KeywordTables.h"
#include "vocabulary/PhraseLookup.h"

#include <vector>

namespace {

// An entry of this mode passes for both kinds of export; the other two values are tested against
// the changes flag in ApplyExportDefinition.
constexpr int kModeAny = -1;
constexpr int kModeNotInChanges = 0;
constexpr int kModeOnlyInChanges = 2;

// Keys of a part within a column. They share one range of numbers with the property ids, because
// Resolve and SubFieldKey return either of them.
constexpr int kPartNone = 0;
constexpr int kPartNumber = 182;
constexpr int kPartCode = kPropShortName;
constexpr int kPartCodes = 251;
constexpr int kPartId = 252;
constexpr int kMaxSortLevel = 3;

// The report columns that a definition names by a text of their own.
constexpr int kColumnDepartment = 30;
constexpr int kColumnJobCode = 31;
constexpr int kColumnJobTitle = 32;
constexpr int kColumnProgramYear = 41;
constexpr int kColumnDaysPerPeriod = 56;
constexpr int kColumnGroupSubjects = 57;
constexpr int kColumnCodesAndRooms = 58;
// An activity type takes this number plus its index in the list of possible values, so the fourth
// type is column 103.
constexpr int kFirstTypeColumn = 100;
// Columns that resolve to nothing are numbered from here, 200, 201 and so on, within one file
// entry.
constexpr int kFirstUnknownColumn = 200;

constexpr UINT kPhraseJobCode = 6258;
constexpr UINT kPhraseJobTitle = 6259;
constexpr UINT kPhraseDepartment = 6256;
constexpr UINT kPhraseDepartments = 6254;
constexpr UINT kPhraseNumber = 5296;
constexpr UINT kPhraseCode = 1773;
constexpr UINT kPhraseId = 3513;
constexpr UINT kPhraseName = 1772;

// A column a definition names by a text of its own rather than by a catalogue path.
struct NamedColumn {
    // Compared whole and with case against the trimmed "property" attribute.
    CString text;
    int columnId;
    bool added;
};

// The order matters: Resolve takes the first equal text, so a fixed name wins over an activity
// type that reads the same. The three phrases of the loop are entered twice, once by GetPhrase and
// once by GetProgramPhrase, so that a definition may use either wording.
std::vector<NamedColumn> NamedColumns()
{
    std::vector<NamedColumn> names{{L"Program:Year", kColumnProgramYear, true}};
    for (const auto& [phrase, columnId] : {std::pair{kPhraseJobCode, kColumnJobCode}, {kPhraseJobTitle, kColumnJobTitle},
                                           {kPhraseDepartment, kColumnDepartment}}) {
        names.push_back({GetPhrase(phrase), columnId, false});
        names.push_back({GetProgramPhrase(phrase), columnId, false});
    }
    names.push_back({GetPhrase(kPhraseDepartments), kColumnDepartment, false});
    names.push_back({L"Activity:Days Per Period", kColumnDaysPerPeriod, true});
    names.push_back({L"Activity:Group Subjects", kColumnGroupSubjects, true});
    names.push_back({L"Activity:Codes and Rooms", kColumnCodesAndRooms, true});
    // The activity types are data of the current institution. Without one, or without a row for
    // the property, the list simply ends with the fixed names.
    CObjInstitution* school = GetCurrentSchool();
    CObjs* activities = school != nullptr ? school->GetObjs(kKindActivity) : nullptr;
    if (const CObjPropertyInfo* types = activities != nullptr ? activities->m_infos.Find(kPropActivityTypes) : nullptr) {
        const CDataObjStrs values(types->m_strPossibleValues, 0, 0, true, false);
        for (int i = 0; i < values.GetCount(); ++i)
            names.push_back({values.GetPtrAt(i)->m_strText, kFirstTypeColumn + i, false});
    }
    return names;
}

// Finds the kind by comparing the object pointer of the row with the institution's own
// collections, which works because AddKindRows stores that collection in its group row. The tree
// must thus come from the institution that is current now. A row without an object, such as the
// group of the cells, gives -1.
int KindOfRow(const CDataTreeNode& row)
{
    CObjInstitution* school = GetCurrentSchool();
    const CObj* objects = row.GetItem().GetObject();
    for (int kind = 0; school != nullptr && objects != nullptr && kind < kReportKinds; ++kind) {
        if (school->GetObjs(kind) == objects)
            return kind;
    }
    return -1;
}

// A missing attribute and an unknown text both count as any mode; the known texts are compared
// without case.
int ReadMode(CDataXml::xml_node entry)
{
    const wchar_t* mode = entry.find_attribute(L"mode").value_or_null();
    if (mode == nullptr)
        return kModeAny;
    const CString text(mode);
    if (text.CompareNoCase(L"Changes") == 0)
        return kModeOnlyInChanges;
    if (text.CompareNoCase(L"Planning") == 0 || text.CompareNoCase(L"Interactive") == 0)
        return kModeNotInChanges;
    return kModeAny;
}

// Measures the depth of a path: "kind:property" gives 1 and "kind:property:part" gives 2. From 3
// on, ReadColumn takes the third field as a list of sub-fields.
int CountColons(const CString& text)
{
    int colons = 0;
    for (int i = 0; i < text.GetLength(); ++i)
        colons += text[i] == L':' ? 1 : 0;
    return colons;
}

// The target of a catalogue row, none for a row of a format or an option.
bool RowTarget(const CDataTreeNode* row, int& kind, int& propId)
{
    if (row == nullptr)
        return false;
    // The low word is the kind and the high word the property, as the mapping tree packs them. The
    // group row of a kind carries 0 and is no target. Both outputs are written even when the
    // result is false, so callers must test it first.
    const DWORD data = row->GetItem().GetData();
    kind = LOWORD(data);
    propId = HIWORD(data);
    return data != 0 && kind != kImpOptionRow;
}

// The columns of one output file, in the order of its elements.
class ColumnsReader {
public:
    ColumnsReader(CDataTree& tree, const std::vector<NamedColumn>& names, COptReportColumnSet& set, int kind)
        : m_tree(tree), m_names(names), m_set(set), m_kind(kind)
    {
    }

    void Read(CDataXml::xml_node entry)
    {
        // The flag for own columns is set only when there is an element and none is
        // "default-fields". Beside "default-fields" the other elements are still read, but the
        // flag is left as it was.
        bool columns = false;
        bool defaults = false;
        for (unsigned i = 0; i < entry.child_count(); ++i) {
            const CDataXml::xml_node element = entry.child_at(i);
            if (element.kind() != CDataXml::node_element)
                continue;
            columns = true;
            if (element.name_equals(L"default-fields"))
                defaults = true;
            else
                ReadColumn(element);
        }
        if (columns && !defaults)
            m_set.m_ownColumns[static_cast<std::size_t>(m_kind)] = true;
    }

private:
    struct Column {
        // A negative id means no column, and ReadColumn then drops the element.
        int id = -1;
        int partKey = kPartNone;
        bool added = false;
    };

    // The named texts are tried before the tree, as they are no catalogue paths. A path without a
    // target still gets a column, from 200 up, so its element keeps a position among the others.
    Column Resolve(const CString& property, int colons)
    {
        for (const NamedColumn& named : m_names) {
            if (named.text == property)
                return {named.columnId, kPartNone, named.added};
        }
        int kind = -1;
        int propId = 0;
        // With up to two colons the third field is looked up as a row below the property, and that
        // row's property becomes the part. With more colons the search stops at the property,
        // since the third field is then a list.
        if (!RowTarget(FindMappingItemByPath(m_tree, property, false, nullptr, colons <= 2), kind, propId))
            return {kFirstUnknownColumn + m_unknown++, kPartNone, true};
        Column column{KindToColumn(kind), propId, kind == kKindInstitution || kind == kKindTerm};
        if (column.id >= 0)
            return column;
        // A cell's field, which no kind's column lists: the columns of its time.
        switch (propId) {
        // Days and periods show a name as their part; the times and the length have no part.
        case kPropCellDays: return {CRepColumn::kColumnDay, kPropName, column.added};
        case kPropCellPeriods: return {CRepColumn::kColumnPeriod, kPropName, column.added};
        case kPropCellStartTime: return {CRepColumn::kColumnFrom, kPartNone, column.added};
        case kPropCellEndTime: return {CRepColumn::kColumnTo, kPartNone, column.added};
        case kPropCellLength: return {CRepColumn::kColumnLength, kPartNone, column.added};
        default: return column;
        }
    }

    void ReadColumn(CDataXml::xml_node element)
    {
        CString property = ReadAttribute(element, L"property");
        property.Trim();
        const CString title = ReadAttribute(element, L"name");
        const int colons = CountColons(property);
        const Column column = Resolve(property, colons);
        if (column.id < 0)
            return;
        COptFormatReportColumn& format = *m_set.GetColumnFormat(column.id, true);
        format.m_added = column.added;
        // The definition's parts stand for the kind; the report adds none of its own to the column.
        format.m_initialised[At()] = true;
        // A short name that comes with a sub-field list is keyed 251, which keeps it apart from
        // the plain short name in the same column.
        const int key = column.partKey == kPartCode && colons > 2 ? kPartCodes : column.partKey;
        // Looked up without creating first, since an existing part keeps its position, title, sort
        // level and split. A later element for the same part can only add linked elements to it.
        COptFormatReportProperty* part = format.GetPropertyFormat(key, false);
        if (part == nullptr) {
            part = format.GetPropertyFormat(key, true);
            part->m_visible[At()] = true;
            // The counter rises only for a new part, so positions run on without gaps over all
            // columns of the file.
            part->m_position[At()] = m_order++;
            part->m_title = title;
            // Its elements are the definition's alone, without the name a new part shows by default.
            part->m_linked.RemoveAll(false);
            if (const CDataXml::xml_attribute sort = element.find_attribute(L"sort"); sort.value_or_null() != nullptr) {
                const LONG level = sort.value_as_long();
                // Levels 0 to 3 are taken as they are; 4 or -1 is stored as 0.
                part->m_sortLevel[At()] = level >= 0 && level <= kMaxSortLevel ? static_cast<int>(level) : 0;
            }
            if (const CDataXml::xml_attribute split = element.find_attribute(L"split"); split.value_or_null() != nullptr)
                part->m_splitToRows = split.value_as_long() != 0;
        }
        if (colons <= 2) {
            part->m_linked.AddUnchecked({kPropName, title});
            return;
        }
        if (key == kPartCodes)
            return;
        // For "A:B:list:rest" the prefix is B, and an entry s of the list is looked up as "B:s".
        // The fourth field is not read.
        CString prefix = GetTextField(property, L':', 1);
        prefix.Trim();
        const CDataObjStrs subFields(GetTextField(property, L':', 2));
        // With several sub-fields one title would repeat on each of them, so their elements get an
        // empty one.
        const CString elementTitle = subFields.GetCount() > 1 ? CString() : title;
        for (int i = 0; i < subFields.GetCount(); ++i) {
            const int subKey = SubFieldKey(prefix, subFields.GetPtrAt(i)->m_strText);
            if (subKey >= 0)
                part->m_linked.AddUnchecked({subKey, elementTitle});
        }
    }

    // The four fixed words come first, in English or in the current language, because number and
    // ID have keys of their own here. Other texts are searched in the tree below the prefix, and
    // -1 makes the caller skip the sub-field.
    int SubFieldKey(const CString& prefix, const CString& subField)
    {
        for (const auto& [text, phrase, key] : {std::tuple{L"Number", kPhraseNumber, kPartNumber},
                                                {L"Code", kPhraseCode, kPartCode},
                                                {L"ID", kPhraseId, kPartId},
                                                {L"Name", kPhraseName, kPropName}}) {
            if (subField == text || subField == GetPhrase(phrase))
                return key;
        }
        int kind = -1;
        int propId = 0;
        return RowTarget(FindMappingItemByPath(m_tree, prefix + L":" + subField, false, nullptr, false), kind, propId)
                   ? propId
                   : -1;
    }

    // ApplyExportDefinition makes a reader only for a kind that KindOfRow found, so the index is
    // from 0 to kReportKinds - 1.
    std::size_t At() const { return static_cast<std::size_t>(m_kind); }

    CDataTree& m_tree;
    const std::vector<NamedColumn>& m_names;
    COptReportColumnSet& m_set;
    const int m_kind;
    int m_order = 1;
    int m_unknown = 0;
};

}  // namespace

void ApplyExportDefinition(const CImpExpVault& definition, CDataTree& fieldTree,
                           std::map<CString, CPrintExpDatabaseFile>& files, bool changes)
{
    // The column count tells whether the tree was built, since building it starts with its
    // columns. A caller can so use one tree for several definitions.
    if (fieldTree.GetColumnCount() == 0)
        BuildFieldMappingTree(fieldTree);
    const CImpDefinitionFile file(definition.m_strPath, false);
    const CDataXml::xml_node entries = file.GetSection(L"files");
    const std::vector<NamedColumn> names = NamedColumns();
    for (unsigned i = 0; i < entries.child_count(); ++i) {
        const CDataXml::xml_node entry = entries.child_at(i);
        if (entry.kind() != CDataXml::node_element)
            continue;
        CString name = ReadAttribute(entry, L"name");
        name.Trim();
        // Only records that the caller has entered are filled; an entry with another name creates
        // none.
        const auto found = files.find(name);
        if (found == files.end())
            continue;
        const int report = FindReportType(ReadAttribute(entry, L"report"));
        const CDataTreeNode* kindRow = report >= 0 ? FindMappingItemByText(fieldTree, ReadAttribute(entry, L"of")) : nullptr;
        const int kind = kindRow != nullptr ? KindOfRow(*kindRow) : -1;
        if (kind < 0)
            continue;
        const int mode = ReadMode(entry);
        if ((mode == kModeNotInChanges && changes) || (mode == kModeOnlyInChanges && !changes))
            continue;
        // Nothing is written before all tests have passed, so a skipped entry leaves its record
        // untouched. When two entries of one name pass, the later sets the report and kind, while
        // the columns of the earlier stay in the set.
        CPrintExpDatabaseFile& record = found->second;
        record.reportType = report;
        record.objKind = kind;
        record.columns.m_reportType = report;
        ColumnsReader(fieldTree, names, record.columns, kind).Read(entry);
    }
}
