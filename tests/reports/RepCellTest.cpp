/*
 * Checks what a report cell shows and how column captions are worded, with cells filled by hand
 * instead of by a report. The fixture prepares a list of teachers and a list with one day, and the
 * tests hang fresh cells on its shared row. A cell takes text, objects and stored values, and a
 * column passed at reading time picks the property to show. The caption tests instead change the
 * activity schema or the process-wide phrase functions and ask for the same caption again.
 */
#include "reports/RepCell.h"

#include "foundation/text/DataPhraseServices.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjTextFormat.h"
#include "graphics/GrfxFont.h"
#include "model/ObjDay.h"
#include "model/ObjPropertyInfo.h"
#include "model/dates/DateTexts.h"
#include "reports/RepColumn.h"
#include "reports/RepRow.h"
#include "tests/document/TestDocSchool.h"
#include "tests/support/EnglishVocabulary.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

namespace test {
namespace {

// The column id is 6 throughout, the same id the tests give their cells, so two columns made here
// differ only in their property ids.
CRepColumn Column(int propId, int secondPropId = kPropName)
{
    CRepColumn column(6);
    column.propertyId = propId;
    column.secondPropertyId = secondPropId;
    return column;
}

// Cells of a row in no report, over a document's institution with three teachers and a dated Sunday.
class RepCellTest : public DocSchoolTest {
protected:
    RepCellTest()
    {
        // The order fixes the indexes NameOf takes (0 is Ann, 1 Bob, 2 Cy) and the joined text the
        // tests expect.
        for (CObj* teacher : {&AddObject(kKindTeacher, L"Ann"), &AddObject(kKindTeacher, L"Bob"),
                              &AddObject(kKindTeacher, L"Cy")})
            teachers.Add(teacher->m_selfRef);
        // The day has both a date and a name, so the case that expects the date also proves that
        // the name is not what shows.
        CObjDay& day = AddObject<CObjDay>(kKindDay, L"d1");
        day.SetDatedDayDate(sunday);
        day.m_strName = L"Planned 3";
        days.Add(day.m_selfRef);
    }

    // The argument is an index into teachers, so it has to lie between 0 and 2.
    CObjProperty NameOf(int teacher)
    {
        CObjProperty name;
        teachers.GetAt(teacher).m_pObj->GetPropertyValue(name, kPropName);
        name.MakeOwned();
        return name;
    }

    CWinApp m_app{L"RepCellTest"};
    EnglishVocabulary m_english{m_app};
    // 27 December 2026 falls on a Sunday, on which the expected weekday texts "1" and "Su" rest.
    const COleDateTime sunday{2026, 12, 27, 0, 0, 0};
    CDataObjs teachers;
    CDataObjs days;
    CRepRow row{0, L"", nullptr};
};

TEST_F(RepCellTest, TextsByTheirRules)
{
    struct Case {
        const char* what;
        const wchar_t* text;
        CDataObjs* objects;
        int storedTeacher;  // -1: none
        CRepColumn column;
        CString shown;
    };
    // The cases keep pointers to non-const lists, hence the second, changeable copy.
    const CDataObjs first(teachers.GetAt(0));
    CDataObjs one = first;
    CDataObjs none;
    const Case cases[] = {
        {"a stored value wins over objects and text", L"free", &one, 1, Column(kPropName), L"Bob"},
        {"an object column without objects keeps the text", L"free", &none, -1, Column(kPropName), L"free"},
        {"objects by the column's property", L"", &teachers, -1, Column(kPropName), L"Ann, Bob, Cy"},
        {"a dated day shows its date", L"", &days, -1, Column(kPropName),
         FormatDate(sunday, false, false, false, L"")},
        {"a Sunday's weekday by position", L"", &days, -1, Column(kPropDayWeekdays, kPropPosition), L"1"},
        {"a Sunday's weekday by name", L"", &days, -1, Column(kPropDayWeekdays), L"Su"},
        {"no column shows the text", L"free", &one, -1, Column(0), L"free"},
    };
    for (const Case& c : cases) {
        CRepCell cell(&row, 6);
        cell.SetText(c.text);
        // An empty list is never handed over, so that case reads a cell on which SetObjects was
        // not called at all.
        if (!c.objects->IsEmpty())
            cell.SetObjects(*c.objects);
        if (c.storedTeacher >= 0)
            cell.SetValue(NameOf(c.storedTeacher));
        // A property id of 0 in the table stands for a null column pointer, which makes the cell
        // fall back to its plain text although it has objects.
        EXPECT_EQ(cell.GetText(c.column.propertyId != 0 ? &c.column : nullptr), c.shown) << c.what;
    }
}

TEST_F(RepCellTest, ValuesMergeOverTheObjects)
{
    const CRepColumn names = Column(kPropName);
    CRepCell cell(&row, 6);
    // An empty cell still answers with the column's property id, so the caller has to ask HasValue
    // to tell that nothing is there.
    EXPECT_EQ(cell.GetValue(&names).GetPropertyId(), kPropName);
    EXPECT_FALSE(cell.GetValue(&names).HasValue());
    cell.SetObjects(teachers);
    EXPECT_EQ(cell.GetValue(&names).Format(g_DefaultTextFormat), CString(L"Ann, Bob, Cy"));
}

TEST_F(RepCellTest, OneStoredValuePerProperty)
{
    CRepCell cell(&row, 6);
    cell.SetValue(NameOf(0));
    // The second name replaces the first because both have the property kPropName: Ann goes in,
    // then Cy, and Cy is read.
    cell.SetValue(NameOf(2));
    ASSERT_NE(cell.FindValue(kPropName), nullptr);
    EXPECT_EQ(cell.FindValue(kPropName)->value.Format(g_DefaultTextFormat), CString(L"Cy"));

    // The same rule in the list itself. Of three additions one entry remains, since Bob's name has
    // the property of Ann's and a default-constructed value is not taken in.
    CRepCellValues values;
    values.Add(CRepCellValue(NameOf(0)));
    values.Add(CRepCellValue(NameOf(1)));
    values.Add(CRepCellValue());
    EXPECT_EQ(values.GetCount(), 1);
}

TEST_F(RepCellTest, FontsTakeStylesOnTopOfTheColumns)
{
    CRepColumn column = Column(kPropName);
    column.font = GetGrfxFont(100, L"DejaVu Sans", true, false, false, false, 0);
    CRepCell cell(&row, 6);
    // With both strike-out flags set the one that forbids it wins, while bold comes from the
    // column's font and italic from the cell.
    cell.AddFlags(CRepCellValue::kStrikeOut | CRepCellValue::kNoStrikeOut | CRepCellValue::kItalic);
    CGrfxFontDesc font;
    cell.ApplyFont(font, column);
    EXPECT_TRUE(font.bold);
    EXPECT_TRUE(font.italic);
    EXPECT_FALSE(font.strikeout);
    EXPECT_EQ(font.size, 100);

    cell.AddFlags(CRepCellValue::kUnderline);
    row.fontFlags = CRepCellValue::kStrikeOut;
    CRepCell plain(&row, 6);
    // The same font variable is passed again with italic still set. It comes back without italic,
    // so ApplyFont starts from the column's font and adds the row's and the cell's flags.
    plain.ApplyFont(font, column);
    EXPECT_TRUE(font.strikeout);
    EXPECT_FALSE(font.italic);
}

TEST_F(RepCellTest, CaptionsFollowTheActivitiesSchema)
{
    CObjPropertyInfos& activities = School().GetObjs(kKindActivity)->m_infos;
    if (activities.Find(kPropCellNote) == nullptr)
        activities.Add(std::make_unique<CObjPropertyInfo>(kPropCellNote, kKindActivity, L"note", 3882, L"h", -1, 0,
                                                          nullptr, L"", false));
    EXPECT_EQ(GetColumnCaption(21), CString(L"Note"));
    // The caption is read from the schema at each call, so a change shows at once.
    activities.Find(kPropCellNote)->m_strCaption = L"Remark";
    EXPECT_EQ(GetColumnCaption(21), CString(L"Remark"));
}

CString Phrase(UINT id, const wchar_t* note)
{
    // Other ids come back as their number, such as "phrase 2577", which lets a test see which
    // phrase was asked for.
    return id == 3882 ? CString(note) : CString(L"phrase ") + CString(std::to_wstring(id).c_str());
}

CString EnglishPhrase(UINT id, int)
{
    return Phrase(id, L"Note");
}

CString OtherPhrase(UINT id, int)
{
    return Phrase(id, L"Hinweis");
}

TEST(RepColumnTest, CaptionsAreWordedWhenRead)
{
    SetDataPhraseServices({&EnglishPhrase, &EnglishPhrase});
    EXPECT_EQ(GetColumnCaption(21), CString(L"Note"));
    EXPECT_EQ(GetColumnCaption(6), CString(L"phrase 2577"));
    SetDataPhraseServices({&OtherPhrase, &OtherPhrase});
    EXPECT_EQ(GetColumnCaption(21), CString(L"Hinweis"));
    // Without phrase functions a caption is empty and the call still returns. It also leaves none
    // of this test's functions set for later tests.
    SetDataPhraseServices({});
    EXPECT_EQ(GetColumnCaption(13), CString());
    EXPECT_EQ(GetColumnCaption(57), CString());
}

}  // namespace
}  // namespace test
