#include "foundation/xml/DataMemoryXml.h"
#include "foundation/data/ObjKinds.h"
#include "import/ImpFields.h"
#include "import/ImpFieldProperty.h"
#include "import/ImpOptions.h"
#include "import/ImpTextSettings.h"
#include "model/ObjPropertyKeys.h"
#include "options/xml/OptXml.h"
#include "tests/import/ImpSchoolTest.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int kXmlName = 246;
constexpr int kXmlShort = 250;
constexpr int kXmlNoKey = 9999;

CDataXml::xml_node Parse(CDataMemoryXml& document, LPCTSTR text)
{
    document.CreateEmpty().parse_string(text);
    return document.GetRootElement();
}

CImpField* AddField(CImpFields& fields, const CString& id, const CString& name)
{
    auto* field = new CImpField(id, name, 3, 4);
    fields.m_fields.SetAt(id, field);
    return field;
}

// The fields that a write of all or of the user's fields gives a new reader.
class ImpFieldsXmlTest : public ImpSchoolTest {
protected:
    CDataXml::xml_node Write(bool all)
    {
        m_element = m_out.CreateRoot(L"fields");
        m_written.WriteXml(m_element, all);
        return m_element;
    }
    void ReadBack() { m_read.ReadXml(m_element); }

    CImpFields m_written;
    CImpFields m_read;
    CDataMemoryXml m_out;
    CDataXml::xml_node m_element;
};

TEST_F(ImpFieldsXmlTest, EveryFlagAndTargetReadsBack)
{
    CImpField* field = AddField(m_written, L"0", L"Teacher");
    field->m_bHeading = field->m_bNewItem = field->m_bCommaSeparated = field->m_bSemicolonSeparated = true;
    field->m_bAddToExisting = field->m_bNewObj = true;
    field->m_strNewPropName = L"Badge";
    CImpFieldProperty name(kKindTeacher, kXmlName);
    name.m_nDateFormat = kImpYearMonthDay;
    name.m_nColorFormat = kImpColorHexadecimal;
    field->m_targets.Add(name);
    field->m_targets.Add(CImpFieldProperty(kKindRoom, kXmlShort));
    Write(true);
    EXPECT_EQ(OptXml::AttributeText(m_element, L"validity"), CString(L"298"));
    ReadBack();
    const CImpField* read = m_read.m_fields.Find(L"0");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->m_strName, CString(L"Teacher"));
    EXPECT_EQ(std::vector<int>({read->m_nX, read->m_nY}), std::vector<int>({3, 4}));
    EXPECT_TRUE(read->m_bHeading && read->m_bNewItem && read->m_bCommaSeparated && read->m_bSemicolonSeparated &&
                read->m_bAddToExisting && read->m_bNewObj);
    EXPECT_EQ(read->m_strNewPropName, CString(L"Badge"));
    ASSERT_EQ(read->m_targets.GetCount(), 2);
    const CImpFieldProperty* readName = read->FindTarget(kXmlName);
    ASSERT_NE(readName, nullptr);
    EXPECT_EQ(readName->m_nKind, kKindTeacher);
    EXPECT_EQ(readName->m_nDateFormat, kImpYearMonthDay);
    EXPECT_EQ(readName->m_nColorFormat, kImpColorHexadecimal);
    EXPECT_EQ(read->FindTarget(kXmlShort)->m_nKind, kKindRoom);
    EXPECT_NE(m_read.m_remembered.Find(L"Teacher"), nullptr);
}

TEST_F(ImpFieldsXmlTest, OnlyNamedFieldsOfTheUserAreWrittenWithoutAll)
{
    AddField(m_written, L"0", L"");
    AddField(m_written, L"1", L"Matched")->m_bUser = false;
    AddField(m_written, L"2", L"Mine");
    const struct {
        bool all;
        std::vector<CString> ids;
        bool withUser;
    } cases[] = {
        {false, {L"2"}, false},
        {true, {L"0", L"1", L"2"}, true},
    };
    for (const auto& c : cases) {
        Write(c.all);
        std::vector<CString> ids;
        for (unsigned i = 0; i < m_element.child_count(); ++i) {
            ids.push_back(OptXml::AttributeText(m_element.child_at(i), L"i"));
            EXPECT_EQ(m_element.child_at(i).find_attribute_index(L"user") >= 0, c.withUser);
        }
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, c.ids);
        ReadBack();
        if (c.all) {
            EXPECT_FALSE(m_read.m_fields.Find(L"1")->m_bUser);
        }
    }
}

TEST_F(ImpFieldsXmlTest, TargetWithoutKeyIsLeftOutButItsPropertiesStay)
{
    AddField(m_written, L"0", L"A")->m_targets.Add(CImpFieldProperty(kKindTeacher, kXmlNoKey));
    ASSERT_TRUE(GetPropertyKey(kKindTeacher, kXmlNoKey, 0, false).IsEmpty());
    Write(false);
    const CDataXml::xml_node properties = OptXml::FindChild(m_element.child_at(0), L"properties");
    EXPECT_FALSE(properties.empty());
    EXPECT_EQ(properties.child_count(), 0u);
}

TEST_F(ImpFieldsXmlTest, NoFieldWritesNothingAndAnEmptyElementReadsAsNone)
{
    Write(true);
    EXPECT_EQ(m_element.attribute_count(), 0u);
    EXPECT_EQ(m_element.child_count(), 0u);
    AddField(m_read, L"old", L"Old");
    ReadBack();
    EXPECT_TRUE(m_read.m_fields.IsEmpty());
    EXPECT_TRUE(m_read.m_remembered.IsEmpty());
}

TEST_F(ImpFieldsXmlTest, WritingRefreshesTheRememberedFieldOfItsName)
{
    CImpField* field = AddField(m_written, L"0", L"Room");
    field->m_targets.Add(CImpFieldProperty(kKindRoom, kXmlName));
    Write(false);
    const CImpField* remembered = m_written.m_remembered.Find(L"Room");
    ASSERT_NE(remembered, nullptr);
    EXPECT_EQ(std::vector<int>({remembered->m_nX, remembered->m_nY}), std::vector<int>({0, 0}));
    EXPECT_NE(remembered->FindTarget(kXmlName), nullptr);
    field->m_targets.Add(CImpFieldProperty(kKindRoom, kXmlShort));
    Write(false);
    EXPECT_EQ(m_written.m_remembered.Find(L"Room"), remembered);
    EXPECT_NE(remembered->FindTarget(kXmlShort), nullptr);
}

TEST_F(ImpFieldsXmlTest, RepeatedIdentifiersAndNamesKeepTheirFirstField)
{
    CDataMemoryXml in;
    const CDataXml::xml_node fields = Parse(in, L"<fields>"
                                                L"<field i='a' N='One' x='1'/><field i='a' N='Two' x='2'/>"
                                                L"<field i='b' N='One' x='3'/><field N='Three'/></fields>");
    m_read.ReadXml(fields);
    EXPECT_EQ(m_read.m_fields.GetCount(), 2);
    EXPECT_EQ(m_read.m_fields.Find(L"a")->m_strName, CString(L"One"));
    EXPECT_EQ(m_read.m_fields.Find(L"b")->m_nX, 3);
    EXPECT_EQ(m_read.m_remembered.GetCount(), 3);
    EXPECT_EQ(m_read.m_remembered.Find(L"One")->m_nX, 1);
    EXPECT_EQ(m_read.m_remembered.Find(L"Two")->m_nX, 2);
    EXPECT_TRUE(m_read.m_remembered.Find(L"Three")->m_bUser);
}

TEST_F(ImpFieldsXmlTest, UnknownOrMissingFormatsReadAsTheDefaults)
{
    const CString nameKey = GetPropertyKey(kKindTeacher, kXmlName, 0, false);
    ASSERT_FALSE(nameKey.IsEmpty());
    const struct {
        CString attributes;
        int date;
        int color;
    } cases[] = {
        {L"", GetDefaultImportDateFormat(), kImpColorDecimal},
        {L"date-fmt='25' color-fmt='28'", kImpYearMonthDay, kImpColorHexadecimal},
        {L"date-fmt='0' color-fmt='99'", GetDefaultImportDateFormat(), kImpColorDecimal},
    };
    for (const auto& c : cases) {
        CDataMemoryXml in;
        m_read.ReadXml(Parse(in, L"<fields><field i='0' N='A'><properties><p obj-type='t' i='" + nameKey + L"' " +
                                     c.attributes + L"/><p obj-type='t' i='no-such-key'/></properties></field></fields>"));
        const CImpField* field = m_read.m_fields.Find(L"0");
        ASSERT_EQ(field->m_targets.GetCount(), 1);
        EXPECT_EQ(field->m_targets.GetAt(0).m_nDateFormat, c.date) << static_cast<const char*>(CStringA(c.attributes));
        EXPECT_EQ(field->m_targets.GetAt(0).m_nColorFormat, c.color);
    }
}

TEST(ImpSourceSettingsXmlTest, TextSettingsAndOptionsReadBackOrTakeTheirDefaults)
{
    CImpTextSettings text;
    text.m_encoding = 3;
    text.m_lineEnd = 1;
    text.m_delimiter = L"fixed";
    text.m_fixedWidth = 7;
    text.m_beginning = L"[";
    text.m_ending = L"]";
    text.m_skipLines = 2;
    CImpOptions options;
    options.m_bCreateSets = options.m_bDeleteExistingCells = options.m_bDeleteExistingActivities = true;
    options.m_bScheduleInTimeRange = false;
    CDataMemoryXml out;
    const CDataXml::xml_node settings = out.CreateRoot(L"settings");
    text.WriteXml(settings);
    options.WriteXml(settings);
    EXPECT_EQ(OptXml::ChildText(settings, L"delimiter", L""), CString(L"fixed"));
    CImpTextSettings textRead;
    textRead.ReadXml(settings);
    EXPECT_EQ(std::vector<int>({textRead.m_encoding, textRead.m_lineEnd, textRead.m_fixedWidth, textRead.m_skipLines}),
              std::vector<int>({3, 1, 7, 2}));
    EXPECT_EQ(textRead.m_delimiter + textRead.m_beginning + textRead.m_ending, CString(L"fixed[]"));
    CImpOptions optionsRead;
    optionsRead.ReadXml(settings);
    EXPECT_TRUE(optionsRead.m_bCreateSets && optionsRead.m_bDeleteExistingCells && optionsRead.m_bDeleteExistingActivities);
    EXPECT_FALSE(optionsRead.m_bScheduleInTimeRange);

    const struct {
        LPCTSTR xml;
        int encoding;
        CString delimiter;
    } cases[] = {
        {L"<settings/>", 4, L","},
        {L"<settings><encoding>UTF</encoding><delimiter>,</delimiter></settings>", 0, L","},
        {L"<settings><encoding/><delimiter>tab</delimiter></settings>", 4, L"\t"},
    };
    for (const auto& c : cases) {
        CDataMemoryXml in;
        const CDataXml::xml_node element = Parse(in, c.xml);
        CImpTextSettings read = text;
        read.ReadXml(element);
        EXPECT_EQ(read.m_encoding, c.encoding) << static_cast<const char*>(CStringA(c.xml));
        EXPECT_EQ(read.m_delimiter, c.delimiter);
        EXPECT_EQ(read.m_fixedWidth, 10);
        EXPECT_EQ(read.m_skipLines, 0);
        CImpOptions readOptions = options;
        readOptions.ReadXml(element);
        EXPECT_FALSE(readOptions.m_bCreateSets || readOptions.m_bDeleteExistingCells || readOptions.m_bDeleteExistingActivities);
        EXPECT_TRUE(readOptions.m_bScheduleInTimeRange);
    }
}

}  // namespace
