/*
 * Checks how an export definition becomes the columns of the files it names. The first fixture
 * loads office.expx, makes an empty entry for each of its files and lets ApplyExportDefinition
 * fill them; its tests then compare report type, kind, columns and parts. The second fixture puts
 * definitions in a folder and goes through CImpExportDefinitions, by which export sets find them
 * by pointer, name or id. There ReloadForExport has to run before a look-up finds anything, and
 * what an earlier reading gave out has to stay valid after later ones.
 */
#include "foundation/data/DataTree.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "import/ImpExpVaults.h"
#include "import/ImpExportDefinition.h"
#include "import/ImpExportDefinitions.h"
#include "model/ObjPropertyInfo.h"
#include "model/Objs.h"
#include "options/export/OptExport.h"
#include "tests/import/ImpSchoolTest.h"
#include "tests/support/StringPrinter.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

// Values expected in reportType once a file has been filled. A file left unfilled has -1 there.
constexpr int kResourcesReport = 4;
constexpr int kActivitiesReport = 3;
constexpr int kChangesReport = 11;
constexpr int kTimetableReport = 12;
constexpr int kWorkloadReport = 14;

// One part of a column as the test compares it: its key, place, title, sort level, split and elements.
struct ExpPart {
    int key;
    int position;
    CString title;
    int sort;
    bool split;
    // Property id and title of each element. As a vector it compares in order, and repeated
    // elements count.
    std::vector<std::pair<int, CString>> elements;

    // Compares all the members, so a test can check a whole column with one EXPECT_EQ and a list
    // of expected parts.
    bool operator==(const ExpPart&) const = default;
};

// GoogleTest finds this by its name and the argument's type and uses it in failure messages;
// without it a failed comparison would show raw bytes.
void PrintTo(const ExpPart& part, std::ostream* out)
{
    *out << "{" << part.key << " at " << part.position << " \"" << WideToUtf8(static_cast<LPCTSTR>(part.title))
         << "\" sort " << part.sort << (part.split ? " split" : "") << ":";
    for (const auto& [key, title] : part.elements)
        *out << " (" << key << ", \"" << WideToUtf8(static_cast<LPCTSTR>(title)) << "\")";
    *out << "}";
}

class ImpExportDefinitionTest : public ImpSchoolTest {
protected:
    ImpExportDefinitionTest()
    {
        CString problem;
        // EXPECT, since ASSERT returns from the function it is in and cannot be used in a
        // constructor. The reason of a failed load goes into the message.
        EXPECT_TRUE(m_vaults.LoadFile(TestDataPath("import/office.expx").wstring().c_str(), false, problem))
            << WideToUtf8(static_cast<LPCTSTR>(problem));
        // Indexing the map makes an empty entry for each file the definition names. Filling works
        // on these entries and makes none of its own.
        for (int i = 0; i < Definition().m_files.GetCount(); ++i)
            m_files[Definition().m_files.GetPtrAt(i)->m_strText];
    }

    std::map<CString, CPrintExpDatabaseFile>& Apply(bool changes)
    {
        // Fills the entries in place and builds the catalogue in m_tree. A second call meets what
        // the first one left, so a test that applies twice has to empty the entries in between.
        ApplyExportDefinition(Definition(), m_tree, m_files, changes);
        return m_files;
    }

    // The parts of the column for the kind, by key; the column is added when the file has none.
    static std::vector<ExpPart> Parts(CPrintExpDatabaseFile& file, int columnId)
    {
        // Visibility, place and sort level are kept per kind, with the file's kind as the index,
        // while title and split are shared by the kinds. The file therefore has to be filled
        // before its parts are read.
        const auto kind = static_cast<std::size_t>(file.objKind);
        std::vector<ExpPart> parts;
        // With false the look-up gives null for a column the file does not have, and the answer is
        // then an empty list.
        const COptFormatReportColumn* column = file.columns.GetColumnFormat(columnId, false);
        if (column == nullptr)
            return parts;
        // The parts come by key and not by place: in the teachers' column, keys 246, 247 and 250
        // have the places 1, 3 and 2.
        for (const auto& [key, part] : column->m_propertyFormats) {
            std::vector<std::pair<int, CString>> elements;
            for (int i = 0; i < part->m_linked.GetCount(); ++i)
                elements.emplace_back(part->m_linked.GetAt(i).m_propId, part->m_linked.GetAt(i).m_title);
            // Checked here for each part, so the expected values need not carry it.
            EXPECT_TRUE(part->m_visible[kind]) << key;
            parts.push_back({key, part->m_position[kind], part->m_title, part->m_sortLevel[kind], part->m_splitToRows,
                             std::move(elements)});
        }
        return parts;
    }

    static std::vector<int> ColumnIds(const CPrintExpDatabaseFile& file)
    {
        std::vector<int> ids;
        for (const auto& [id, column] : file.columns.m_columnFormats)
            ids.push_back(id);
        return ids;
    }

    static bool IsAdded(CPrintExpDatabaseFile& file, int columnId)
    {
        // Reads through the pointer at once, so the column has to exist. Tests ask this about
        // columns whose ids or parts they also check.
        return file.columns.GetColumnFormat(columnId, false)->m_added;
    }

    // The tests work with the first definition of the file. It can be read once the constructor
    // has loaded the vaults.
    const CImpExpVault& Definition() const { return m_vaults[0]; }

    CImpExpVaults m_vaults;
    CDataTree m_tree{nullptr, 0};
    // Sorted by file name, which the list of filled files below relies on. References to entries
    // stay valid while others are added, so tests may hold on to one.
    std::map<CString, CPrintExpDatabaseFile> m_files;
};

TEST_F(ImpExportDefinitionTest, ColumnsOfCataloguePathsGetTheirKindsColumnAndParts)
{
    // at() throws when the name is missing, where indexing would quietly add an empty file and
    // hide the mistake.
    CPrintExpDatabaseFile& teachers = Apply(false).at(L"Teachers");
    EXPECT_GT(m_tree.GetColumnCount(), 0) << "the catalogue is built first";
    EXPECT_EQ(teachers.reportType, kResourcesReport);
    EXPECT_EQ(teachers.objKind, kKindTeacher);
    EXPECT_EQ(teachers.columns.m_reportType, kResourcesReport);
    // Ids in ascending order, whatever the order of the fields in the definition.
    EXPECT_EQ(ColumnIds(teachers), (std::vector<int>{6, 31, 41, 200, 201}));
    // The same column twice adds its element twice; its first entry gives its place, sort and title.
    EXPECT_EQ(Parts(teachers, 6), (std::vector<ExpPart>{
                                      {246, 1, L"Name", 1, true, {{246, L"Name"}}},
                                      {247, 3, L"First", 0, false, {{246, L"First"}}},
                                      {250, 2, L"Code", 0, false, {{246, L"Code"}, {246, L"Code again"}}},
                                  }));
    // False means the column is one of the report's own. Column 41 below is not, so it is marked
    // as added.
    EXPECT_FALSE(IsAdded(teachers, 6));
    EXPECT_TRUE(teachers.columns.GetColumnFormat(6, false)->m_initialised[kKindTeacher]);
    // The names of the export's own columns, then the columns that name nothing, numbered from 200.
    EXPECT_EQ(Parts(teachers, 31), (std::vector<ExpPart>{{0, 4, L"Job", 0, false, {{246, L"Job"}}}}));
    EXPECT_FALSE(IsAdded(teachers, 31));
    EXPECT_EQ(Parts(teachers, 41), (std::vector<ExpPart>{{0, 5, L"Year", 0, false, {{246, L"Year"}}}}));
    EXPECT_TRUE(IsAdded(teachers, 41));
    EXPECT_EQ(Parts(teachers, 200).at(0).title, CString(L"Shoes"));
    EXPECT_EQ(Parts(teachers, 201).at(0).title, CString(L"Other"));
    EXPECT_TRUE(IsAdded(teachers, 200));
    // The mark that the file lists its own columns is set for the kind it exports and for no other
    // kind asked here.
    EXPECT_TRUE(teachers.columns.m_ownColumns[kKindTeacher]);
    EXPECT_FALSE(teachers.columns.m_ownColumns[kKindRoom]);
}

TEST_F(ImpExportDefinitionTest, SubFieldsPastTwoColonsAreElementsOfTheirPart)
{
    // Places count parts and run on across columns: Supervisors 1, Room 2 and Codes 3 in column
    // 26, then 4 in column 40 and 5 in column 39. The three sub-fields of the supervisors share
    // place 1.
    CPrintExpDatabaseFile& activities = Apply(false).at(L"Activities");
    EXPECT_EQ(activities.reportType, kActivitiesReport);
    EXPECT_EQ(activities.objKind, kKindActivity);
    // Two sub-fields clear the title of their elements; a sub-field by a catalogue path of its own
    // joins the part already made; a code past two colons is the codes part, without elements.
    EXPECT_EQ(Parts(activities, 26), (std::vector<ExpPart>{
                                         {76, 1, L"Supervisors", 0, false, {{246, L""}, {250, L""}, {253, L"Mail"}}},
                                         {78, 2, L"Room", 0, false, {{246, L"Room"}}},
                                         {251, 3, L"Codes", 0, false, {}},
                                     }));
    EXPECT_FALSE(IsAdded(activities, 26));
    // The institution's and the term's columns are added to the report's own.
    EXPECT_EQ(Parts(activities, 40), (std::vector<ExpPart>{{232, 4, L"No.", 0, false, {{246, L"No."}}}}));
    EXPECT_EQ(Parts(activities, 39), (std::vector<ExpPart>{{246, 5, L"Term", 0, false, {{246, L"Term"}}}}));
    // Both columns hold a part like any other; just the mark tells them from the report's own.
    EXPECT_TRUE(IsAdded(activities, 40));
    EXPECT_TRUE(IsAdded(activities, 39));
}

TEST_F(ImpExportDefinitionTest, TheExportsOwnNamesGiveTheirColumns)
{
    // Has to come before Apply, which resolves the names against the school's data. Column 101
    // stands for the second type, so two have to exist by then.
    m_school.GetObjs(kKindActivity)->m_infos.Find(kPropActivityTypes)->SetPossibleValuesText(L"Lecture; Lab");
    CPrintExpDatabaseFile& workload = Apply(false).at(L"Workload");
    EXPECT_EQ(workload.reportType, kWorkloadReport);
    // The activities' second type, the departments and a column the export adds to the report's own.
    EXPECT_EQ(ColumnIds(workload), (std::vector<int>{30, 57, 101}));
    EXPECT_EQ(Parts(workload, 101), (std::vector<ExpPart>{{0, 1, L"Labs", 0, false, {{246, L"Labs"}}}}));
    // The column for an activity type counts as the report's own, and so does 30. Column 57 is the
    // one added to them.
    EXPECT_FALSE(IsAdded(workload, 101));
    EXPECT_FALSE(IsAdded(workload, 30));
    EXPECT_TRUE(IsAdded(workload, 57));
}

TEST_F(ImpExportDefinitionTest, CellFieldsGiveTheColumnsOfTheirTimes)
{
    CPrintExpDatabaseFile& cells = Apply(false).at(L"Cells");
    EXPECT_EQ(cells.reportType, kTimetableReport);
    EXPECT_EQ(ColumnIds(cells), (std::vector<int>{0, 1, 2, 9, 25})) << "a note has no column";
    // Columns 0 and 25 hold a part for a property and so have its id as key. The three in the loop
    // stand for a value of their own, and their part has key 0.
    EXPECT_EQ(Parts(cells, 0).at(0).key, 246);
    EXPECT_EQ(Parts(cells, 25).at(0).key, 246);
    for (const int column : {1, 2, 9}) {
        EXPECT_EQ(Parts(cells, column).at(0).key, 0) << column;
        EXPECT_FALSE(IsAdded(cells, column)) << column;
    }
    // The place comes from the definition: column 25 is last by id but second in the file.
    EXPECT_EQ(Parts(cells, 25).at(0).position, 2);
}

TEST_F(ImpExportDefinitionTest, ModesAndLookUpsDecideWhichFilesAreFilled)
{
    // Planning is filled just without changes and Changes just with them; the other five are
    // filled in both modes. The names are in the order of the map.
    const struct {
        bool changes;
        std::vector<CString> filled;
    } cases[] = {
        {false, {L"Activities", L"Cells", L"Planning", L"Rooms", L"Teachers", L"Workload"}},
        {true, {L"Activities", L"Cells", L"Changes", L"Rooms", L"Teachers", L"Workload"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.changes);
        // Empties what the case before filled. Otherwise Planning would still have its report type
        // in the second round and be counted.
        for (auto& [name, file] : m_files)
            file = CPrintExpDatabaseFile();
        std::vector<CString> filled;
        for (const auto& [name, file] : Apply(c.changes)) {
            // An entry that was not filled must not have received any columns on the way either.
            if (file.reportType >= 0)
                filled.push_back(name);
            else
                EXPECT_TRUE(file.columns.m_columnFormats.empty()) << WideToUtf8(static_cast<LPCTSTR>(name));
        }
        EXPECT_EQ(filled, c.filled) << "an unknown report or kind is left out";
        EXPECT_EQ(m_files.size(), 9u) << "an entry without a record gets none";
    }
    // From here on the files are as the last case left them, applied with changes. The Changes
    // file gets its report type but no columns.
    EXPECT_EQ(m_files.at(L"Changes").reportType, kChangesReport);
    EXPECT_TRUE(m_files.at(L"Changes").columns.m_columnFormats.empty());
    // With "default-fields" the kind keeps the report's own columns beside those listed.
    CPrintExpDatabaseFile& rooms = m_files.at(L"Rooms");
    // The opposite of the teachers' file, where the mark is set and just the listed columns count.
    EXPECT_FALSE(rooms.columns.m_ownColumns[kKindRoom]);
    EXPECT_EQ(Parts(rooms, 7), (std::vector<ExpPart>{{246, 1, L"Room", 0, false, {{246, L"Room"}}}}));
}

class ImpExportDefinitionsTest : public ImpSchoolTest {
protected:
    ImpExportDefinitionsTest()
    {
        // A copy in the test's own folder, so that tests can write beside it without touching the
        // shared data.
        std::filesystem::copy_file(TestDataPath("import/office.expx"), m_folder.Native("office.expx"));
        m_folder.WriteFile("other.expx", R"(<merova-export><databases><db id="v" name="Vault" type="vault" files="Teachers"/>)"
                                         R"(</databases></merova-export>)");
        // Ends in the middle of its elements. The other two files have to be found all the same.
        m_folder.WriteFile("broken.expx", "<merova-export><databases>");
    }

    // Constructed before the constructor's body writes the files, so the folder does not hold them
    // yet. That does no harm, as they are read by ReloadForExport.
    CImpExportDefinitions m_definitions{m_folder.Path().c_str()};
};

TEST_F(ImpExportDefinitionsTest, TheSetsFindTheFolderDefinitionsAndTheirFiles)
{
    // Constructing the definitions makes them the ones the export sets ask, so the look-up returns
    // the fixture's own object.
    COptExportVaults* vaults = GetExportVaults();
    ASSERT_EQ(vaults, &m_definitions);
    EXPECT_EQ(vaults->FindByName(L"School office"), nullptr) << "nothing before the first reading";
    vaults->ReloadForExport();
    const COptExportVault* office = vaults->FindByName(L"School office");
    ASSERT_NE(office, nullptr);
    EXPECT_EQ(office->GetId(), CString(L"office"));
    EXPECT_EQ(vaults->FindById(L"v")->GetName(), CString(L"Vault"));
    // An empty name finds nothing here, whereas the Find of CImpExpVaults gives the first entry
    // for two empty arguments.
    EXPECT_EQ(vaults->FindByName(L""), nullptr);
    // Ids have to match exactly; a trailing blank is enough to miss.
    EXPECT_EQ(vaults->FindById(L"office "), nullptr);

    COptExport set;
    // A set points to its definition and carries the user's name itself. The result brings both
    // together with the files already filled.
    set.m_vault = office;
    set.m_vaultUserId = L"clerk";
    const std::optional<CPrintExpExportDefinition> definition = FindPrintExpExportDefinition(set);
    ASSERT_TRUE(definition.has_value());
    EXPECT_FALSE(definition->vault);
    EXPECT_EQ(definition->userName, CString(L"clerk"));
    EXPECT_EQ(definition->files.name, CString(L"School office"));
    EXPECT_EQ(definition->files.dateFormat, CString(L"%d.%m.%Y"));
    EXPECT_EQ(definition->files.fileSuffix, CString(L"_%Y-%m-%d"));
    // All nine entries come along, including those that stay unfilled.
    EXPECT_EQ(definition->files.files.size(), 9u);
    EXPECT_EQ(definition->files.files.at(L"Teachers").objKind, kKindTeacher);
    EXPECT_EQ(definition->files.files.at(L"Planning").reportType, kTimetableReport);
    // The same set asked again gives a fresh result that follows its mode: Planning is no longer
    // filled.
    set.m_changes = true;
    EXPECT_EQ(FindPrintExpExportDefinition(set)->files.files.at(L"Planning").reportType, -1);

    // A set read before the definitions are known names them by name or id.
    COptExport stored;
    // m_vault is left unset, so the definition has to be found by the id alone.
    stored.m_vaultId = L"v";
    const std::optional<CPrintExpExportDefinition> vault = FindPrintExpExportDefinition(stored);
    ASSERT_TRUE(vault.has_value());
    EXPECT_TRUE(vault->vault);
    EXPECT_EQ(vault->vaultId, CString(L"v"));
    EXPECT_FALSE(FindPrintExpExportDefinition(COptExport()).has_value()) << "a set that names none";
}

TEST_F(ImpExportDefinitionsTest, ADefinitionOnceFoundOutlivesTheReadingsAfterIt)
{
    m_definitions.ReloadForExport();
    // Held across the readings below, as an export set would hold it.
    const COptExportVault* before = m_definitions.FindById(L"v");
    m_definitions.ReloadForExport();
    EXPECT_EQ(m_definitions.FindById(L"v"), before) << "an unchanged folder keeps its reading";
    // A new name inside the same file, under the same id, is what makes the next reading a new
    // one.
    m_folder.WriteFile("other.expx", R"(<merova-export><databases><db id="v" name="Renamed"/></databases></merova-export>)");
    m_definitions.ReloadForExport();
    EXPECT_EQ(m_definitions.FindById(L"v")->GetName(), CString(L"Renamed"));
    // Earlier definitions stay alive in m_definitions after they are replaced. If a reading freed
    // them, this pointer and those in export sets would dangle.
    EXPECT_EQ(before->GetName(), CString(L"Vault")) << "a set that holds the earlier one still reads it";
}

TEST_F(ImpExportDefinitionsTest, TheDefinitionsAreListedInPathOrderAndAVaultKeepsTheAccountTypedForIt)
{
    m_definitions.ReloadForExport();
    std::vector<CString> names;
    for (const COptExportVault* vault : m_definitions.GetAll())
        names.push_back(vault->GetName());
    ASSERT_FALSE(names.empty());
    // Just the first and last names are compared, so further definitions in office.expx would not
    // matter.
    EXPECT_EQ(names.front(), CString(L"School office")) << "office.expx before other.expx";
    EXPECT_EQ(names.back(), CString(L"Vault"));
    // Refers to the definition of the current reading and goes on referring to it after the reload
    // below.
    const COptExportVault& vault = *m_definitions.FindById(L"v");
    EXPECT_TRUE(vault.NeedsAccount());
    EXPECT_FALSE(m_definitions.FindByName(L"School office")->NeedsAccount());
    EXPECT_EQ(vault.GetFiles().GetCount(), 1);

    // The account is kept with this one definition and not with its id, which the reload then puts
    // to the test.
    m_definitions.SetAccount(vault, L"clerk", L"s3cret");
    m_folder.WriteFile("other.expx", R"(<merova-export><databases><db id="v" name="Renamed" type="vault"/></databases></merova-export>)");
    m_definitions.ReloadForExport();
    COptExport set;
    // Points to the earlier definition on purpose, so the account has to come from there.
    set.m_vault = &vault;
    const std::optional<CPrintExpExportDefinition> definition = FindPrintExpExportDefinition(set);
    ASSERT_TRUE(definition.has_value());
    EXPECT_EQ(definition->userName, CString(L"clerk")) << "an earlier reading keeps its account";
    EXPECT_EQ(definition->password, CString(L"s3cret"));
    CString userName;
    CString password;
    // The same id now leads to the definition of the new reading, for which no account was
    // entered.
    m_definitions.GetAccount(*m_definitions.FindById(L"v"), userName, password);
    EXPECT_TRUE(userName.IsEmpty() && password.IsEmpty()) << "a new reading starts without one";

    // Made here and not by a reading, so the definitions have no place to keep an account for it.
    const CImpExpVault stranger;
    m_definitions.SetAccount(stranger, L"x", L"y");
    m_definitions.GetAccount(stranger, userName, password);
    EXPECT_TRUE(userName.IsEmpty()) << "a definition of no reading is left alone";
}

// A plain test without the fixture, whose own definitions would live through the whole test and
// still be registered at the end.
TEST(ImpExportDefinitionsLookupTest, TheLookupsGoWithTheDefinitions)
{
    {
        // The inner block ends the object's life before the checks that follow. The folder need
        // not exist, as nothing is read from it.
        const CImpExportDefinitions definitions(L"/nonexistent/");
        EXPECT_EQ(GetExportVaults(), &definitions);
    }
    // The destructor takes the registration back, so nobody is left with a pointer to a dead
    // object, and asking for a definition gives an empty result.
    EXPECT_EQ(GetExportVaults(), nullptr);
    EXPECT_FALSE(FindPrintExpExportDefinition(COptExport()).has_value());
}

}  // namespace
