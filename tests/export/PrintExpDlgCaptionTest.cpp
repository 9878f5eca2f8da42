/*
 * Checks three decisions of the print and export dialog: the text of its OK button, the pages it
 * shows, and whether an upload follows the export. Each is asked of the dialog class directly,
 * with no dialog opened. The fixture holds one export set that the table loops change from row to
 * row, so a row has to write the fields its result depends on. The date settings are changed
 * through SetDateSettings and put back when the fixture goes.
 */
#include "export/PrintExpDlg.h"

#include "model/ObjTeacher.h"
#include "model/dates/DateSettings.h"
#include "options/export/OptExport.h"
#include "tests/document/TestDocSchool.h"
#include "tests/support/EnglishVocabulary.h"

#include <gtest/gtest.h>

namespace {

class PrintExpDlgCaptionTest : public test::DocSchoolTest {
protected:
    PrintExpDlgCaptionTest()
    {
        anna = &AddObject<CObjTeacher>(kKindTeacher, L"Anna");
        week = &AddWeek(L"W");
        set.m_objTypes.Add(kKindTeacher);
    }
    // m_dates was read while the fixture was built, before a test body could change the settings,
    // so this brings back the state from before the test.
    ~PrintExpDlgCaptionTest() override { SetDateSettings(m_dates); }

    // Empties the teachers' choice before adding, so repeated calls neither pile up entries nor
    // keep Anna from an earlier row. With false the list stays empty, and the caption then names
    // no one: "Send »" instead of "Send to Anna »".
    void Name(bool chosen)
    {
        CDataObjs& teachers = *set.m_choices.Lookup(kKindTeacher);
        teachers.RemoveAll(true);
        if (chosen)
            teachers.Add(anna->m_selfRef);
    }

    // Declared before m_english, whose constructor takes it; members are built in the order of
    // declaration.
    CWinApp m_app{L"PrintExpDlgCaptionTest"};
    test::EnglishVocabulary m_english{m_app};
    const CDateSettings m_dates = GetDateSettings();
    // Its size numbers the next day, so ids run on across rows: the first five rows with a day use
    // D0 to D4 and the five-day row D5 to D9.
    std::vector<std::wstring> m_ids;
    COptExport set;
    CObjTeacher* anna = nullptr;
    CObjPlannedWeek* week = nullptr;
};

// The hour matters: tomorrow's midnight is only 8.5 hours ahead, while yesterday's is 39.5 hours
// back, so the caption must compare calendar dates and not elapsed time.
const COleDateTime kToday(2026, 3, 4, 15, 30, 0);  // a Wednesday, in the afternoon

TEST_F(PrintExpDlgCaptionTest, TheOkButtonSaysWhatTheTargetDoesWithTheChangesOfWhichDayToWhom)
{
    const struct {
        const char* what;
        int target;
        bool changes;
        bool named;
        bool attachments;
        std::vector<COleDateTime> days;
        int dateOrder;
        const wchar_t* caption;
    } cases[] = {
        {"print", 1, false, true, true, {}, 0, L"Print"},
        {"print the changes", 1, true, true, true, {}, 0, L"Print Changes"},
        {"export", 9, false, true, true, {}, 0, L"Export \u00BB"},
        {"export the changes", 5, true, true, true, {}, 0, L"Export Changes \u00BB"},
        {"send to no one", 7, true, false, true, {}, 0, L"Send \u00BB"},
        {"a message without attachments", 12, false, true, false, {}, 0, L"Send Message to Anna"},
        {"send the timetable", 7, false, true, true, {}, 0, L"Send to Anna \u00BB"},
        {"today's changes", 7, true, true, true, {COleDateTime(2026, 3, 4, 0, 0, 0)}, 0,
         L"Send Today's Changes to Anna \u00BB"},
        {"tomorrow's changes", 12, true, true, true, {COleDateTime(2026, 3, 5, 0, 0, 0)}, 0,
         L"Send Tomorrow's Changes to Anna \u00BB"},
        {"yesterday's changes", 7, true, true, true, {COleDateTime(2026, 3, 3, 0, 0, 0)}, 0,
         L"Send Yesterday's Changes to Anna \u00BB"},
        {"another day, the day first", 7, true, true, true, {COleDateTime(2026, 3, 9, 0, 0, 0)}, 0,
         L"Send Changes of Monday (9/3) to Anna \u00BB"},
        {"another day, the month first", 7, true, true, true, {COleDateTime(2026, 3, 9, 0, 0, 0)}, 1,
         L"Send Changes of Monday (3/9) to Anna \u00BB"},
        {"five days", 7, true, true, true,
         {COleDateTime(2026, 3, 2, 0, 0, 0), COleDateTime(2026, 3, 3, 0, 0, 0), COleDateTime(2026, 3, 4, 0, 0, 0),
          COleDateTime(2026, 3, 5, 0, 0, 0), COleDateTime(2026, 3, 6, 0, 0, 0)},
         0, L"Send 5 Days' Changes to Anna \u00BB"},
        {"no day", 7, true, true, true, {}, 0, L"Send Changes to Anna \u00BB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        set.m_exportTo = c.target;
        set.m_changes = c.changes;
        Name(c.named);
        set.m_attachImage = set.m_telegramAttachImage = c.attachments;
        set.m_attachPdfXps = set.m_telegramAttachPdfXps = false;
        set.m_attachICalendar = set.m_telegramAttachICalendar = false;
        // Without this, the "no day" row would still hold the five days of the row before it.
        set.m_filter.m_days.RemoveAll(true);
        for (const COleDateTime& day : c.days) {
            m_ids.push_back(L"D" + std::to_wstring(m_ids.size()));
            CObjPlannedDay& planned = AddDay(*week, m_ids.back().c_str());
            planned.m_date = day;
            set.m_filter.m_days.Add(planned.m_selfRef);
        }
        CDateSettings dates = m_dates;
        dates.dateOrder = c.dateOrder;
        SetDateSettings(dates);
        EXPECT_EQ(CPrintExpDlg::GetOkCaption(set, kToday), c.caption);
    }
}

// Fields left out of a Shown initialiser are false, so the comparison also fails when a page
// appears that the row doesn't list.
TEST_F(PrintExpDlgCaptionTest, PagesShowByTargetAndTheDatabaseShowsNeitherContentsNorColumns)
{
    using Shown = CPrintExpDlg::PageVisibility;
    const struct {
        const char* what;
        int target;
        int content;
        Shown shown;
    } cases[] = {
        {"printed timetables", 1, 1, {.contents = true, .titles = true}},
        {"a PDF of reports", 4, 2, {.columns = true, .titles = true}},
        {"e-mail", 7, 1, {.contents = true, .email = true}},
        {"Telegram", 12, 2, {.columns = true, .message = true}},
        {"the database", 11, 1, {}},
        {"the database's reports", 11, 2, {}},
    };
    set.m_specialCellOptions = true;
    set.m_specialColumnOptions = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        set.m_exportTo = c.target;
        set.m_contentType = c.content;
        EXPECT_EQ(CPrintExpDlg::GetPageVisibility(set), c.shown);
    }
    // Same target and content as the first row, which showed the contents page; only the cell
    // options differ.
    set.m_specialCellOptions = false;
    set.m_exportTo = 1;
    set.m_contentType = 1;
    EXPECT_FALSE(CPrintExpDlg::GetPageVisibility(set).contents);
}

// The rows that upload have folder type 1, a cloud type other than 0 and 1, and target 4, 5 or 13.
// Each refusing row breaks just one of these conditions.
TEST_F(PrintExpDlgCaptionTest, OnlyWrittenFilesForAnUploadingCloudTargetAreUploaded)
{
    const struct {
        int folderType;
        int cloudType;
        int target;
        bool uploads;
    } cases[] = {
        {1, 2, 5, true}, {1, -1, 13, true}, {1, 4, 4, true}, {1, 0, 5, false}, {1, 1, 5, false},
        {0, 3, 5, false}, {1, 3, 1, false}, {1, 3, 7, false}, {1, 3, 11, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.folderType << " " << c.cloudType << " " << c.target);
        set.m_folderType = c.folderType;
        set.m_cloudType = c.cloudType;
        set.m_exportTo = c.target;
        EXPECT_EQ(CPrintExpDlg::UploadFollows(set), c.uploads);
    }
}

}  // namespace
