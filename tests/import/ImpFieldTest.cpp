/*
 * Checks how an import field takes its targets, options and formats from the checked rows of the
 * mapping tree, and how fields are copied, sorted and cleared. Rows are given as plain 32-bit
 * codes, so no tree or school is needed. The results are turned into simple structs and flag lists
 * that compare and print as a whole. Date formats depend on the program-wide date settings, which
 * one test changes and then puts back.
 */
#include "import/ImpField.h"
#include "import/ImpFields.h"
#include "model/dates/DateSettings.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

namespace {

// The kind fills the low word and the property the high word, so Target(1, 246) is 246 * 65536 + 1
// = 16121857. The cast before the shift keeps option numbers such as 64014 from overflowing a
// signed int.
constexpr DWORD Target(int kind, int propertyId)
{
    return static_cast<DWORD>(kind) | static_cast<DWORD>(propertyId) << 16;
}

constexpr DWORD Option(int option)
{
    return Target(kImpOptionRow, option);
}

// A plain copy of the four values of a target that the tests compare.
struct Expected {
    int kind;
    int propertyId;
    int dateFormat;
    int colorFormat;
};

// Keeps the order of the targets, so comparing two results also compares the order in which the
// targets stand.
std::vector<Expected> TargetsOf(const CImpField& field)
{
    std::vector<Expected> targets;
    for (const CImpFieldProperty& target : field.m_targets.GetElements())
        targets.push_back({target.m_nKind, target.m_nPropertyId, target.m_nDateFormat, target.m_nColorFormat});
    return targets;
}

// Comparing two vectors of Expected uses this for each pair of elements. It stands in the same
// namespace as Expected so that the lookup from inside the standard library finds it.
bool operator==(const Expected& a, const Expected& b)
{
    return a.kind == b.kind && a.propertyId == b.propertyId && a.dateFormat == b.dateFormat &&
           a.colorFormat == b.colorFormat;
}

// GoogleTest finds this function by the argument's type and uses it in failure messages; without
// it the struct would be shown as raw bytes.
void PrintTo(const Expected& e, std::ostream* out)
{
    *out << "(" << e.kind << ", " << e.propertyId << ", " << e.dateFormat << ", " << e.colorFormat << ")";
}

// The flags in the order of the mapping tree's options.
std::vector<bool> FlagsOf(const CImpField& field)
{
    return {field.m_bHeading,       field.m_bNewItem, field.m_bCommaSeparated, field.m_bSemicolonSeparated,
            field.m_bAddToExisting, field.m_bNewObj};
}

TEST(ImpFieldTest, CheckedRowsGiveTheTargetsOptionsAndFormats)
{
    // D and C are what a target gets when no format is checked for it. D holds only while the
    // program's date order is day first.
    constexpr int D = kImpDayMonthYear;
    constexpr int C = kImpColorDecimal;
    const struct {
        const char* what;
        // A row is its own code, followed, for a format, by the code of the target it applies to.
        // That second code is how a format finds its target, whichever of them is checked first.
        std::vector<CImpMappingRow> checked;
        std::vector<Expected> targets;
        std::vector<bool> flags;
    } cases[] = {
        {"nothing checked", {}, {}, {false, false, false, false, false, false}},
        {"a teacher's first name and name", {{Target(0, 247)}, {Target(0, 246)}}, {{0, 247, D, C}, {0, 246, D, C}},
         {false, false, false, false, false, false}},
        {"every option", {{Option(64014)}, {Option(64015)}, {Option(64016)}, {Option(64017)}, {Option(64018)},
                          {Option(64019)}, {Option(64020)}}, {}, {true, true, true, true, true, true}},
        // A format checked before its target still finds it.
        {"a cell's date read year first", {{Option(kImpYearMonthDay), Target(30, 228)}, {Target(30, 228)}},
         {{30, 228, kImpYearMonthDay, C}}, {false, false, false, false, false, false}},
        {"a blocked cell's colour in hexadecimal", {{Target(32, 27)}, {Option(kImpColorHexadecimal), Target(32, 27)}},
         {{32, 27, D, kImpColorHexadecimal}}, {false, false, false, false, false, false}},
        {"a format without its target", {{Target(30, 90)}, {Option(kImpMonthDayYear), Target(30, 228)}},
         {{30, 90, D, C}}, {false, false, false, false, false, false}},
        {"a repeated target", {{Target(1, 246)}, {Target(1, 246)}}, {{1, 246, D, C}},
         {false, false, false, false, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CImpField field(L"i", L"Name", 0, 0);
        // The field starts with values that none of the cases expect, among them a target of kind
        // 5. SetFromMappingItem must therefore replace the old state rather than add to it, and
        // must set m_bUser.
        field.m_bUser = false;
        field.m_bHeading = field.m_bNewObj = true;
        field.m_targets.Add(CImpFieldProperty(5, 246));
        field.SetFromMappingItem(c.checked);
        EXPECT_EQ(TargetsOf(field), c.targets);
        EXPECT_EQ(FlagsOf(field), c.flags);
        EXPECT_TRUE(field.m_bUser);
    }
}

TEST(ImpFieldTest, TargetsAreASetOfKindAndProperty)
{
    CImpField field(L"i", L"Name", 0, 0);
    CImpFieldProperty target(0, 246);
    target.m_nDateFormat = kImpYearDayMonth;
    field.m_targets.Add(target);
    // A target built without a kind and property is not added, and the next one repeats kind 0
    // with property 246, so it is dropped and the first keeps its own date format. Kind 4 with the
    // same property counts as a different target.
    field.m_targets.Add(CImpFieldProperty());
    field.m_targets.Add(CImpFieldProperty(0, 246));
    field.m_targets.Add(CImpFieldProperty(4, 246));
    EXPECT_EQ(TargetsOf(field), (std::vector<Expected>{{0, 246, kImpYearDayMonth, kImpColorDecimal},
                                                       {4, 246, GetDefaultImportDateFormat(), kImpColorDecimal}}));
    // Both targets have property 246. The search goes by property alone and returns the first, as
    // a pointer to the stored element.
    EXPECT_EQ(field.FindTarget(246), field.m_targets.GetPtrAt(0));
    EXPECT_EQ(field.FindTarget(247), nullptr);
}

TEST(ImpFieldTest, CopyingSettingsKeepsTheIdentityAndPosition)
{
    CImpField source(L"a", L"First", 1, 2);
    source.m_bUser = false;
    source.m_bSemicolonSeparated = true;
    source.m_strNewPropName = L"Badge";
    source.m_targets.Add(CImpFieldProperty(0, 298));
    CImpField copy(L"b", L"Second", 3, 4);
    // Flags, new name and targets are taken over; id, name and position stay, so the copy still
    // stands for its own place in the source.
    copy.CopySettings(source);
    EXPECT_FALSE(copy.m_bUser);
    EXPECT_TRUE(copy.m_bSemicolonSeparated);
    EXPECT_EQ(copy.m_strNewPropName, CString(L"Badge"));
    EXPECT_EQ(TargetsOf(copy), TargetsOf(source));
    EXPECT_EQ(copy.m_strId, CString(L"b"));
    EXPECT_EQ(copy.m_strName, CString(L"Second"));
    EXPECT_EQ(copy.m_nX, 3);
    EXPECT_EQ(copy.m_nY, 4);
}

TEST(ImpFieldPropertyTest, ParentsVariantsShareTheParentsSchemaRow)
{
    // Properties 43, 44 and 45 answer with 40, while other numbers such as 46 answer with
    // themselves.
    for (const auto& [id, schema] : {std::pair{40, 40}, {43, 40}, {44, 40}, {45, 40}, {46, 46}, {246, 246}})
        EXPECT_EQ(CImpFieldProperty(0, id).GetSchemaPropertyId(), schema) << id;
}

TEST(ImpFieldPropertyTest, TheProgramsDateOrderChoosesTheDefaultOrder)
{
    const CDateSettings saved = GetDateSettings();
    // A program order with the year first gives month before day for imports, not a format with
    // the year first.
    for (const auto& [order, format] : {std::pair{kDateOrderMonthDayYear, kImpMonthDayYear},
                                        {kDateOrderYearMonthDay, kImpMonthDayYear},
                                        {kDateOrderDayMonthYear, kImpDayMonthYear}}) {
        CDateSettings settings = saved;
        settings.dateOrder = order;
        SetDateSettings(settings);
        // The constructor reads the date settings, so the target has to be created after
        // SetDateSettings.
        EXPECT_EQ(CImpFieldProperty(0, 219).m_nDateFormat, format) << order;
    }
    SetDateSettings(saved);
}

TEST(ImpFieldsTest, SortsByRowThenColumnWithEachFieldsTargetsByProperty)
{
    CImpFields fields;
    // The row y is compared before the column x: a (1, 0) and b (2, 0) come before c (0, 1),
    // although c has the smallest x and goes in first.
    for (const auto& [id, x, y] : {std::tuple{L"c", 0, 1}, {L"b", 2, 0}, {L"a", 1, 0}}) {
        auto* field = new CImpField(id, id, x, y);
        field->m_targets.Add(CImpFieldProperty(0, 249));
        field->m_targets.Add(CImpFieldProperty(0, 247));
        fields.m_fields.SetAt(id, field);
    }
    // A remembered field shares an id with a current one but must not enter the sorted list, so
    // the size stays 3.
    fields.m_remembered.SetAt(L"a", new CImpField(L"a", L"a", 0, 0));
    fields.SortFields();
    ASSERT_EQ(fields.m_sorted.GetSize(), 3);
    CString order;
    for (INT_PTR i = 0; i < fields.m_sorted.GetSize(); ++i) {
        order += fields.m_sorted[i]->m_strId;
        EXPECT_EQ(fields.m_sorted[i]->m_targets.GetPtrAt(0)->m_nPropertyId, 247);
    }
    EXPECT_EQ(order, CString(L"abc"));
    // The test deletes none of the fields it created with new; RemoveAll has to empty both maps
    // and the sorted list, which refers to the same fields.
    fields.RemoveAll();
    EXPECT_EQ(fields.m_fields.GetCount(), 0);
    EXPECT_EQ(fields.m_remembered.GetCount(), 0);
    EXPECT_EQ(fields.m_sorted.GetSize(), 0);
}

}  // namespace
