#include "options/reports/OptReportColumnSet.h"

#include "foundation/data/ObjPropertyIds.h"
#include "foundation/text/UtilString.h"
#include "graphics/GrfxFont.h"
#include "model/ObjPropertyInfo.h"
#include "model/Objs.h"
#include "tests/options/OptionsTestSupport.h"
#include "tests/options/ReportFormatsTestSupport.h"
#include "vocabulary/PhraseLookup.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace test {
namespace {

constexpr int kTeacherColumn = 6;
constexpr int kGroupColumn = 4;
constexpr int kLengthColumn = 9;
constexpr int kTitleColumn = 29;

using Kinds = COptFormatReportProperty::PerKind<bool>;

Kinds OnlyKinds(std::initializer_list<int> kinds)
{
    Kinds flags{};
    for (int kind : kinds)
        flags[static_cast<std::size_t>(kind)] = true;
    return flags;
}

struct ReadCase {
    const char* what;
    const wchar_t* report;  // the "report" element
    std::function<void(COptReportColumnSet& set)> check;
};

void PrintTo(const ReadCase& read, std::ostream* out)
{
    *out << read.what;
}

class ReportColumnReading : public ReportFormatsTest, public testing::WithParamInterface<ReadCase> {};

TEST_P(ReportColumnReading, ReadsTheReportElement)
{
    CDataMemoryXml xml;
    m_set.GetColumnFormat(kGroupColumn, true);  // what was there before goes
    m_set.ReadXml(ParseRoot(xml, GetParam().report));
    GetParam().check(m_set);
}

// The reading defaults of a value whose element has only its key.
void ExpectReadingDefaults(const COptFormatReportProperty& format, int alignment)
{
    EXPECT_FALSE(format.IsVisibleForAnyKind());
    EXPECT_EQ(format.m_title, L"");
    EXPECT_EQ(format.m_width, L"");
    EXPECT_EQ(format.m_fontSize, GetPhraseInt(264));
    EXPECT_EQ(format.m_fontName, GetPhrase(258));
    EXPECT_EQ(format.m_alignment, alignment);
    EXPECT_FALSE(format.m_wordWrap);
    for (int position : format.m_position)
        EXPECT_EQ(position, 1);
    EXPECT_EQ(format.m_linked.GetCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReportColumnReading, testing::Values(
    ReadCase{"visible 1 stands for every kind", L"<report><column type=\"t\"><p i=\"obj-name\" visible=\"1\"/></column></report>",
        [](COptReportColumnSet& set) {
            Kinds all;
            all.fill(true);
            EXPECT_EQ(set.GetColumnFormat(kTeacherColumn, false)->GetPropertyFormat(kPropName, false)->m_visible, all);
        }},
    ReadCase{"visible 0,1 is kind 1 alone", L"<report><column type=\"t\"><p i=\"obj-name\" visible=\"0,1\"/></column></report>",
        [](COptReportColumnSet& set) {
            EXPECT_EQ(set.GetColumnFormat(kTeacherColumn, false)->GetPropertyFormat(kPropName, false)->m_visible, OnlyKinds({1}));
        }},
    ReadCase{"a key alone under the title column", L"<report><column type=\"title\"><p i=\"\" custom=\"0\"/></column></report>",
        [](COptReportColumnSet& set) {
            ExpectReadingDefaults(*set.GetColumnFormat(kTitleColumn, false)->GetPropertyFormat(0, false), 1);
        }},
    ReadCase{"a key alone under an object column", L"<report><column type=\"t\"><p i=\"obj-name\" custom=\"0\"/></column></report>",
        [](COptReportColumnSet& set) {
            ExpectReadingDefaults(*set.GetColumnFormat(kTeacherColumn, false)->GetPropertyFormat(kPropName, false), 0);
        }},
    ReadCase{"colid and a number", L"<report><column type=\"colid105\"/></report>",
        [](COptReportColumnSet& set) {
            ASSERT_EQ(set.m_columnFormats.size(), 1u);
            EXPECT_EQ(set.m_columnFormats.begin()->first, 105);
            EXPECT_EQ(set.m_columnFormats.begin()->second->m_objKind, -1);
        }},
    ReadCase{"an unknown column type", L"<report><column type=\"Colid5\"/><column/></report>",
        [](COptReportColumnSet& set) { EXPECT_TRUE(set.m_columnFormats.empty()); }},
    ReadCase{"no property of an object column", L"<report><column type=\"t\"><p i=\"no-such\" visible=\"1\"/></column></report>",
        [](COptReportColumnSet& set) { EXPECT_TRUE(set.GetColumnFormat(kTeacherColumn, false)->m_propertyFormats.empty()); }},
    ReadCase{"no property of a column of no objects", L"<report><column type=\"n\"><p i=\"no-such\" visible=\"1\"/></column></report>",
        [](COptReportColumnSet& set) {
            EXPECT_NE(set.GetColumnFormat(kLengthColumn, false)->GetPropertyFormat(0, false), nullptr);
        }},
    ReadCase{"no init", L"<report><column type=\"t\"/></report>",
        [](COptReportColumnSet& set) {
            Kinds all;
            all.fill(true);
            EXPECT_EQ(set.GetColumnFormat(kTeacherColumn, false)->m_initialised, all);
        }},
    ReadCase{"a short init", L"<report><column type=\"t\" init=\"1,0,1\"/></report>",
        [](COptReportColumnSet& set) {
            EXPECT_EQ(set.GetColumnFormat(kTeacherColumn, false)->m_initialised, OnlyKinds({0, 2}));
        }},
    ReadCase{"linked keys twice and unknown", L"<report><column type=\"t\"><p i=\"obj-name\" p=\"obj-short, no-such, obj-short\"/></column></report>",
        [](COptReportColumnSet& set) {
            const auto& linked = set.GetColumnFormat(kTeacherColumn, false)->GetPropertyFormat(kPropName, false)->m_linked;
            ASSERT_EQ(linked.GetCount(), 1);
            EXPECT_EQ(linked.GetAt(0).m_propId, kPropShortName);
        }}));

TEST_F(ReportFormatsTest, OnlyValuesVisibleForSomeKindAreWrittenAndTheAddedMarkIsNot)
{
    COptFormatReportColumn& teachers = *m_set.GetColumnFormat(kTeacherColumn, true);
    teachers.m_added = true;
    teachers.m_reportIndex = 3;
    Format(kTeacherColumn, kPropName).m_visible[2] = true;
    Format(kTeacherColumn, kPropShortName).m_title = L"Not shown";
    m_set.GetColumnFormat(105, true);

    CDataMemoryXml xml;
    const CDataXml::xml_node report = xml.CreateRoot(L"report");
    m_set.WriteXml(report);
    const std::wstring text = XmlText(report);
    EXPECT_NE(text.find(L"<column type=\"colid105\" init=\"0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\"/>"), std::wstring::npos)
        << text;
    COptReportColumnSet read;
    read.ReadXml(report);
    ASSERT_EQ(read.m_columnFormats.size(), 2u);
    const COptFormatReportColumn& back = *read.m_columnFormats.at(kTeacherColumn);
    EXPECT_FALSE(back.m_added);
    EXPECT_EQ(back.m_reportIndex, -1);
    ASSERT_EQ(back.m_propertyFormats.size(), 1u);
    EXPECT_EQ(back.m_propertyFormats.begin()->second->m_visible, OnlyKinds({2}));
}

TEST_F(ReportFormatsTest, RenumberingKeepsTheFormatKeptAndGivesTheOthersTheRestInTheirOrder)
{
    const int kind = 0;
    COptFormatReportProperty* formats[] = {&Format(kGroupColumn, kPropName), &Format(kTeacherColumn, kPropName),
                                           &Format(kTeacherColumn, kPropShortName)};
    for (int i = 0; i < 3; ++i) {
        formats[i]->m_visible[kind] = true;
        formats[i]->m_position[kind] = i + 1;
    }
    formats[2]->m_position[kind] = 1;
    m_set.RenumberPositions(kind, formats[2]);
    EXPECT_EQ(formats[2]->m_position[kind], 1);
    EXPECT_EQ(formats[0]->m_position[kind], 2);
    EXPECT_EQ(formats[1]->m_position[kind], 3);
}

TEST_F(ReportFormatsTest, TheFormatsOfAKindFollowItsSchemaWhateverFormatsOfOtherKindsLieBetween)
{
    // The students' schema lists the short name before the name; their columns 5 and 43 have the
    // teachers' column 6 between them.
    School().GetObjs(kKindStudent)->m_infos.TakeAll();
    for (int propId : {kPropShortName, kPropName})
        School().GetObjs(kKindStudent)->m_infos.Add(std::make_unique<CObjPropertyInfo>(
            propId, kKindStudent, IntToString(propId), 0, L"", -1, 0, nullptr, L"", false));
    const COptFormatReportProperty* name = &Format(5, kPropName);
    const COptFormatReportProperty* teacher = &Format(kTeacherColumn, kPropName);
    const COptFormatReportProperty* shortName = &Format(43, kPropShortName);
    const std::vector<COptFormatReportProperty*> sorted = m_set.GetSortedPropertyFormats(0);
    const std::vector<const COptFormatReportProperty*> order(sorted.begin(), sorted.end());
    EXPECT_EQ(order, (std::vector{teacher, shortName, name}));
}

TEST_F(ReportFormatsTest, ASortLevelMovesFromTheVisibleFormatThatHadItAndLevelZeroTakesNone)
{
    const int kind = 4;
    COptFormatReportProperty& first = Format(kTeacherColumn, kPropName);
    COptFormatReportProperty& hidden = Format(kTeacherColumn, kPropShortName);
    COptFormatReportProperty& second = Format(kGroupColumn, kPropName);
    first.m_visible[kind] = second.m_visible[kind] = true;
    first.m_sortLevel[kind] = hidden.m_sortLevel[kind] = 2;
    m_set.SetSortKey(kind, kGroupColumn, kPropName, 2);
    EXPECT_EQ(second.m_sortLevel[kind], 2);
    EXPECT_EQ(first.m_sortLevel[kind], 0);
    EXPECT_EQ(hidden.m_sortLevel[kind], 2);
    m_set.SetSortKey(kind, kTeacherColumn, kPropName, 0);
    EXPECT_EQ(second.m_sortLevel[kind], 2);
}

TEST_F(ReportFormatsTest, AVisibleValueCountsAGridColumnForEachLinkedProperty)
{
    const int kind = 1;
    COptFormatReportProperty& linked = Format(kTeacherColumn, kPropName);
    linked.m_visible[kind] = true;
    for (int propId : {kPropShortName, kPropShortOrName})
        linked.m_linked.Add({propId, CString()});
    Format(kTeacherColumn, kPropShortName).m_visible[kind] = true;
    Format(kTeacherColumn, kPropShortOrName).m_visible[kind + 1] = true;
    EXPECT_EQ(m_set.GetColumnFormat(kTeacherColumn, false)->CountGridColumns(kind), 4);
    EXPECT_TRUE(m_set.HasVisibleColumns(kind));
    m_set.GetColumnFormat(kTeacherColumn, false)->HideAll(kind);
    EXPECT_FALSE(m_set.HasVisibleColumns(kind));
}

TEST_F(ReportFormatsTest, TheFirstSortLevelOfTheKindMakesTheFontBold)
{
    COptFormatReportProperty& format = Format(kTeacherColumn, kPropName);
    format.m_sortLevel[3] = 1;
    EXPECT_TRUE(format.GetFont(3, 0)->desc.bold);
    EXPECT_FALSE(format.GetFont(2, 0)->desc.bold);
    const CGrfxFontDesc print(80, L"Serif", false, false, true, false, 0);
    const CGrfxFont* printed = format.GetFont(3, 20, &print);
    EXPECT_TRUE(printed->desc.bold);
    EXPECT_EQ(printed->desc.size, 100);
    EXPECT_EQ(printed->desc.face, L"Serif");
    EXPECT_EQ(format.m_font, printed);
}

}  // namespace
}  // namespace test
