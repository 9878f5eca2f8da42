/*
 * Checks what a new document holds before and after InitializeContents, and how its parts answer
 * from then on: modification marks, day range, undo journal and the lesson grid of a browse. The
 * fixture registers a factory, so the document creates TestDocOptions, whose plain fields the
 * tests set to steer the answers. The options do not exist until the contents are built, so tests
 * that need them initialise first and then fetch them from the document. Several tests also ask
 * before that point, to fix the answer given without options.
 */
#include "document/VantorDoc.h"

#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjDay.h"
#include "model/SchedDay.h"
#include "model/institution/ObjSchool.h"
#include "model/seams/ObjUndoJournal.h"
#include "platform/mfc/WinApp.h"
#include "schedule/browse/SchedBrowse.h"
#include "schedule/cells/SchedLessonArray.h"
#include "schedule/cells/SchedLessons.h"
#include "tests/document/TestDocSchool.h"
#include "tests/support/EnglishVocabulary.h"
#include "tests/support/FileTestFolder.h"

#include <gtest/gtest.h>

#include <map>

namespace test {
namespace {

// Options that note their load and keep a modified flag, the group display and, by the browses'
// titles, the one property each browse's period cells show.
class TestDocOptions final : public CVantorDocOptions {
public:
    void LoadFromContainer(CDataContainerFile&) override { ++s_loads; }
    bool IsModified() const override { return m_modified; }
    void SetModified(bool modified, bool) override { m_modified = modified; }
    bool IsGroupDisplay() const override { return m_groupDisplay; }
    // The browse's title is the key, and one property id is stored for each title. An unknown
    // title, or another property than the stored one, gives false.
    bool ShowsPeriodProperty(const CSchedBrowse& browse, int propId) const override
    {
        const auto shown = m_periodProperties.find(browse.m_title);
        return shown != m_periodProperties.end() && shown->second == propId;
    }

    // The count is static because the document creates the options itself, during the very call
    // whose loads are to be counted.
    static inline int s_loads = 0;
    bool m_modified = false;
    bool m_groupDisplay = false;
    std::map<CString, int> m_periodProperties;
};

// A new file's document in the English vocabulary, its contents not built yet.
class DocContentsTest : public DocSchoolTest {
protected:
    DocContentsTest()
    {
        // Just the middle factory is supplied, and it must be registered before
        // InitializeContents, which makes the options through it.
        SetDocPartFactories({nullptr, [](CVantorDoc&) -> std::unique_ptr<CVantorDocOptions> {
                                 return std::make_unique<TestDocOptions>();
                             },
                             nullptr});
        // A static outlives the test, so without this reset the loads of an earlier test would be
        // counted too.
        TestDocOptions::s_loads = 0;
    }
    ~DocContentsTest() override
    {
        // Replaces the factories with empty ones, so that documents of later tests do not get
        // these options.
        SetDocPartFactories({});
    }

    FileTestFolder m_folder;
    CWinApp m_app{L"DocContentsTest"};
    // Built from m_app, so it has to be declared after it.
    EnglishVocabulary m_english{m_app};
};

TEST_F(DocContentsTest, TheContentsOfANewFileAreItsDefaultsAndUnmodified)
{
    EXPECT_FALSE(m_document->IsInitialized());
    EXPECT_EQ(m_document->GetOptions(), nullptr);
    ASSERT_TRUE(m_document->InitializeContents());
    EXPECT_TRUE(m_document->IsInitialized());
    // The options are loaded once even though a new file has no saved contents.
    EXPECT_EQ(TestDocOptions::s_loads, 1);
    ASSERT_NE(m_document->GetConstraints(), nullptr);
    ASSERT_NE(m_document->GetReportData(), nullptr);
    EXPECT_FALSE(m_document->GetConstraints()->IsModified());
    // A new institution has a week of five days and a time scale of eight periods.
    EXPECT_EQ(m_document->GetDays().size(), 5u);
    const CSchedLessonArray* periods =
        m_document->GetLessonArray(m_document->GetDays().front()->m_day, m_document->GetDays().front()->m_day, false, false, true);
    ASSERT_NE(periods, nullptr);
    EXPECT_EQ(periods->GetSize(), 8);
    // Building the contents also hands the school's type to the thread as its variant.
    EXPECT_EQ(m_thread.m_variant, m_document->GetSchool()->m_type);
    EXPECT_EQ(m_document->IsModified(CVantorDoc::kAllParts), 0);
}

TEST_F(DocContentsTest, TheOptionsModificationCountsAndClearsWithEveryPart)
{
    m_document->InitializeContents();
    // The cast holds because the fixture's factory makes no other type of options.
    auto* options = static_cast<TestDocOptions*>(m_document->GetOptions());
    options->m_modified = true;
    EXPECT_NE(m_document->IsModified(CVantorDoc::kAllParts), 0);
    m_document->SetModified(CVantorDoc::kAllParts, 0);
    EXPECT_FALSE(options->m_modified);
    EXPECT_EQ(m_document->IsModified(CVantorDoc::kAllParts), 0);
}

TEST_F(DocContentsTest, NestedFreezesOfTheCellsModifiedMarkLastUntilTheOutermostThaws)
{
    m_document->InitializeContents();
    const CDataObj day = m_document->GetDays().front()->m_day;
    // Freezes are counted: two calls with true and one with false still leave one in force, so
    // both changes up to that point mark neither the schedules nor the day.
    m_document->FreezeCellsModified(true);
    m_document->FreezeCellsModified(true);
    m_document->OnDayChanged(day);
    m_document->FreezeCellsModified(false);
    m_document->OnDayChanged(day);
    EXPECT_EQ(m_document->IsModified(CVantorDoc::kPartSchedules), 0);
    EXPECT_FALSE(CObjDay::FromRef(day)->m_schedModified);
    // This brings the count back to zero, and the next change marks both the schedules part and
    // the day itself.
    m_document->FreezeCellsModified(false);
    m_document->OnDayChanged(day);
    EXPECT_NE(m_document->IsModified(CVantorDoc::kPartSchedules), 0);
    EXPECT_TRUE(CObjDay::FromRef(day)->m_schedModified);
}

TEST_F(DocContentsTest, TheOnlineGapIsTheMinutesFromHomeOnlyWhereSomeActivitiesAreOnline)
{
    struct OnlineGapCase {
        int online;
        int minutesFromHome;
        int gap;
    };
    // The minutes count with m_online at 2 and not at -1 or 1, so 30 minutes give a gap of 30 in
    // one case alone. With 2 and -1 minutes the gap is 0, so a negative number never reaches the
    // caller.
    for (const OnlineGapCase& c : {OnlineGapCase{-1, 30, 0}, OnlineGapCase{1, 30, 0}, OnlineGapCase{2, 30, 30},
                                   OnlineGapCase{2, -1, 0}}) {
        School().m_online = c.online;
        School().m_minutesFromHome = c.minutesFromHome;
        EXPECT_EQ(m_document->GetOnlineGap(), c.gap) << c.online << " " << c.minutesFromHome;
    }
}

TEST_F(DocContentsTest, TheDayRangeIsTheWholeDayUntilTheLessonTimesSetTheirBounds)
{
    EXPECT_EQ(m_document->GetDayRange().m_start, 0);
    // 1440 is 24 times 60, the minutes of a full day, which is the range as long as no lesson
    // times are built.
    EXPECT_EQ(m_document->GetDayRange().m_end, 1440);
    m_document->InitializeContents();
    const CSchedLessons& lessons = m_document->GetDefaultLessons();
    EXPECT_EQ(m_document->GetDayRange().m_start, lessons.m_dayStart);
    EXPECT_EQ(m_document->GetDayRange().m_end, lessons.m_dayEnd);
    // The range carries bounds without a day, so its object reference stays null.
    EXPECT_TRUE(m_document->GetDayRange().m_obj.IsNull());
}

TEST_F(DocContentsTest, TheDocumentsJournalRecordsItsEditsAndALoadForgetsThem)
{
    m_document->InitializeContents();
    CSchedUndo& journal = m_document->GetUndo();
    EXPECT_EQ(GetCurrentUndo(), &journal);
    // The edit has to lie between BeginStep and EndStep to become one step of the journal. Undoing
    // it restores the old name and moves the step to the redo side.
    ASSERT_TRUE(journal.BeginStep(nullptr, L"Rename", 0xFABFFF, RECT{}));
    const CString name = School().m_strName;
    School().SetPropertyValue(CObjProperty(kPropName, CObjPropertyValue(L"Renamed")));
    ASSERT_TRUE(journal.EndStep());
    ASSERT_EQ(journal.GetUndoCount(), 1);
    journal.UndoLastStep();
    EXPECT_EQ(School().m_strName, name);
    ASSERT_EQ(journal.GetRedoCount(), 1);

    // One step is waiting to be redone at this point, so the redo count of 0 afterwards is the
    // work of the load.
    m_document->LoadFromContainer();
    EXPECT_EQ(journal.GetUndoCount(), 0);
    EXPECT_EQ(journal.GetRedoCount(), 0);
}

TEST_F(DocContentsTest, ABrowsesGroupFlagTakesTheGroupGridOnlyWithTheOptionsGroupDisplay)
{
    const CSchedBrowse flagged = [] {
        CSchedBrowse browse;
        browse.m_groupFlag = 1;
        return browse;
    }();
    // Before the options exist every browse is on the time grid.
    EXPECT_TRUE(m_document->IsBrowseTimeGrid(flagged));
    ASSERT_TRUE(m_document->InitializeContents());
    auto& options = static_cast<TestDocOptions&>(*m_document->GetOptions());
    const CDataObj day = m_document->GetDays().front()->m_day;
    // An ordinary browse gives the array of eight periods, and the group grid, with its single
    // entry, is reached through the lessons that own that array.
    const CSchedLessonArray* periods = m_document->GetBrowseLessonArray(CSchedBrowse(), day, false);
    ASSERT_NE(periods, nullptr);
    ASSERT_EQ(periods->GetSize(), 8);
    const CSchedLessonArray& groupGrid = periods->m_pOwnerLessons->m_groupGrid;
    ASSERT_EQ(groupGrid.GetSize(), 1);

    // The group grid needs both the browse's flag and the options' display. Flag 1 without the
    // display stays on the time grid, as does the display with flag 0.
    const struct GroupGridCase {
        BYTE groupFlag;
        bool groupDisplay;
        bool onGroupGrid;
    } cases[] = {{0, false, false}, {1, false, false}, {0, true, false}, {1, true, true}};
    for (const GroupGridCase& c : cases) {
        CSchedBrowse browse;
        browse.m_groupFlag = c.groupFlag;
        options.m_groupDisplay = c.groupDisplay;
        EXPECT_EQ(m_document->IsBrowseTimeGrid(browse), !c.onGroupGrid) << c.groupFlag << c.groupDisplay;
        for (const bool grid : {false, true}) {
            // Pointers are compared, so the document must return the very array of its lessons and
            // not an equal copy. The last argument makes no difference to the choice.
            EXPECT_EQ(m_document->GetBrowseLessonArray(browse, day, grid), c.onGroupGrid ? &groupGrid : periods)
                << c.groupFlag << c.groupDisplay << grid;
        }
    }
}

TEST_F(DocContentsTest, ABrowseShowsPeriodTimesWhenItsCellOptionsShowThePeriodsEndTime)
{
    const CSchedBrowse times(CDataObjs(), L"times");
    const CSchedBrowse starts(CDataObjs(), L"starts");
    const CSchedBrowse plain(CDataObjs(), L"plain");
    // Without options there is nothing to ask for the cell properties, so the answer is false even
    // for the browse that shows the times later.
    EXPECT_FALSE(m_document->ShowsPeriodTimes(times));
    ASSERT_TRUE(m_document->InitializeContents());
    auto& options = static_cast<TestDocOptions&>(*m_document->GetOptions());
    // One browse has the end time, one has a different property, and the third has no entry, which
    // covers both ways of being refused.
    options.m_periodProperties = {{L"times", kPropPeriodEndTime}, {L"starts", kPropPeriodFilledStart}};
    EXPECT_TRUE(m_document->ShowsPeriodTimes(times));
    EXPECT_FALSE(m_document->ShowsPeriodTimes(starts));
    EXPECT_FALSE(m_document->ShowsPeriodTimes(plain));
}

}  // namespace
}  // namespace test
