/*
 * Builds an automatic engine for a view and tests what its construction leaves behind: the status
 * texts, the question about contradictions, the window property, the progress frame and the list
 * of compiled constraint kinds. BuildEngine prepares the school, constructs the engine and
 * releases it, all on the first window's thread, and copies what the tests need into plain members
 * first. The assertions then read those copies together with what the view, the progress bar and
 * the answering window recorded. The number of periods steers the outcome: 8 gives no message, 21
 * gives one contradiction, and 12 and 13 lie on either side of the limit for progress steps.
 */
#include "engine/AutoEngine.h"

#include "engine/constraints/AutoConstraint.h"
#include "engine/constraints/Constraint.h"
#include "foundation/threads/UtilProgress.h"
#include "model/ObjDayLessons.h"
#include "model/ObjLesson.h"
#include "model/ObjObjectLessons.h"
#include "model/ObjWeek.h"
#include "model/collections/ObjsLessons.h"
#include "model/collections/ObjsPlannedDays.h"
#include "model/institution/ObjSchool.h"
#include "platform/mfc/WinApp.h"
#include "platform/ui/windows/WindowProperties.h"
#include "tests/document/TestAnsweringMessageWindow.h"
#include "tests/document/TestDocEditWindows.h"
#include "tests/document/TestDocFileSchool.h"
#include "tests/engine/TestEngineSchool.h"
#include "tests/engine/TestEngineView.h"
#include "vocabulary/PhraseLookup.h"

#include <gtest/gtest.h>

#include <string>

namespace test {
namespace {

// An engine built on the first window's thread, as the solver pane of its view builds it, over a week
// of two days whose time scale has the number of periods asked.
class AutoEngineHostTest : public DocEditWindowsTest {
protected:
    // The engine is released on the window's thread when the pane did not take it over.
    void BuildEngine(int periods)
    {
        m_first.Run([&] {
            CObjSchool& school = *m_document->GetSchool();
            auto& calendar = *static_cast<CObjsPlannedDays*>(school.GetObjs(kKindDay));
            auto* week = new CObjPlannedWeek(CDataObj());
            week->m_strId = L"W";
            calendar.m_weeks.Add(week, false, nullptr, false);
            // The week and its days are appended to the filter, which is not emptied here. A test
            // that builds twice therefore shows the earlier week and days as well, unless it
            // resets the filter in between.
            m_view.m_browse.m_filter.m_weeks.Add(week->m_selfRef);
            for (const wchar_t* id : {L"D1", L"D2"}) {
                auto* day = new CObjPlannedDay(week->m_selfRef);
                day->m_strId = id;
                calendar.Add(day, false, nullptr, false);
                m_view.m_browse.m_filter.m_days.Add(day->m_selfRef);
            }
            auto& lessons = *static_cast<CObjsLessons*>(school.GetObjs(kKindPeriod));
            CArray<CObj*> scales;
            lessons.m_timeScales.GetObjArray(scales);
            // Retires the scales already in the school, including the one left by an earlier call,
            // so that the scale added below is the only one not deleted and the number of periods
            // asked for holds.
            for (INT_PTR i = 0; i < scales.GetSize(); ++i)
                scales[i]->m_deleted = true;
            auto* scale = new CObjObjectLessons();
            scale->m_strId = L"S";
            lessons.m_timeScales.Add(scale, false, nullptr, false);
            auto* list = new CObjDayLessons(scale->m_selfRef);
            list->m_strId = L"L";
            lessons.m_lists.Add(list, false, nullptr, false);
            for (int p = 0; p < periods; ++p) {
                auto* period = new CObjLesson(list->m_selfRef);
                period->m_strId = CString(L"P") + std::to_wstring(p + 1).c_str();
                // Periods follow each other without a gap: p = 0 runs from 420 to 450 and p = 7
                // from 630 to 660.
                period->m_start = 420 + 30 * p;
                period->m_end = 450 + 30 * p;
                lessons.Add(period, false, nullptr, false);
            }
            // Scale, list and periods were put into their collections directly, so the lesson
            // arrays are dropped and built again, and the calendar after them, before an engine
            // reads either.
            m_document->ReleaseLessonArrays(true);
            m_document->BuildLessonArrays(false);
            m_document->RebuildCalendar();
            // A failure here leaves only the lambda, not the test. On a first build the result
            // members then keep their start values, which the tests do not accept.
            ASSERT_TRUE(m_document->SetAutomaticOwner(true, RECT{}));
            auto* engine = new CAutoEngine(&m_view);
            // Automatic ownership spans just the construction and is given back before the results
            // are read.
            m_document->SetAutomaticOwner(false, RECT{});
            m_ready = engine->m_bReady;
            m_messages = static_cast<int>(engine->m_messages.size());
            // The property on the main window must hold this very engine, so the comparison has to
            // be made before the release.
            m_property = GetProp(m_first.thread.m_mainWnd, CAutoEngine::kWindowProperty) == engine;
            m_progressLeftOpen = IsProgressActive();
            for (const auto& kind : engine->m_constraints.GetConstraints())
                m_kinds.emplace_back(kind->m_typeCode, kind->m_side);
            // Comes last because everything above reads the engine; after the release the tests
            // have only the copies.
            engine->Release(false, CUtilThreadSafeBase::kWaitInfinite);
        });
    }

    CWinApp m_app{L"AutoEngineHostTest"};
    EnglishVocabulary m_english{m_app};
    TestEngineView m_view{m_document};
    // Neither -1 nor the two flags' start values are results a test expects, so a build that
    // stopped early cannot pass for a good one.
    int m_ready = -1;
    int m_messages = -1;
    bool m_property = false;
    bool m_progressLeftOpen = true;
    // Type code and side of each compiled kind, in the set's order.
    std::vector<std::pair<int, int>> m_kinds;
};

TEST_F(AutoEngineHostTest, WithoutContradictionsThePaneTakesTheEngineAtOnceAndNothingIsAsked)
{
    // Cancel is the prepared answer so that an unexpected question would show twice: in the
    // window's list and as an engine that is not ready.
    AnsweringMessageWindow window(CAutoEngine::kCancelAnswer);
    BuildEngine(8);
    EXPECT_EQ(m_ready, 1);
    EXPECT_EQ(m_messages, 0);
    EXPECT_EQ(m_view.m_attached, std::vector{0});
    EXPECT_TRUE(window.shown.empty());
    EXPECT_TRUE(m_property);
    // The bar was given its range; the frame is closed at the end.
    EXPECT_FALSE(m_first.progressBar.Seen({kProgressBarSetRange}).empty());
    EXPECT_FALSE(m_progressLeftOpen);
}

TEST_F(AutoEngineHostTest, TheStatusTextStartsWithEnteringTheModeAndGrowsALinePerStep)
{
    BuildEngine(8);
    const std::vector<CString>& texts = m_view.m_texts;
    // One opening text and eight steps. Each text must begin with the whole of the one before, and
    // only the added part is compared: for i = 1 to 7 it opens with a line break, for i = 8 with a
    // new paragraph.
    ASSERT_EQ(texts.size(), 9U);
    EXPECT_EQ(texts[0], CString(L"|{118}+{Entering automatic mode}+{I am now initializing the automatic construction "
                                L"engine. Please wait.\n}"));
    for (size_t i = 1; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i].Left(texts[i - 1].GetLength()), texts[i - 1]) << i;
        // The loading of the timetable opens a paragraph of its own.
        const CString opening = i + 1 < texts.size() ? CString(L"{\n") : L"|{}+{ }+{" + GetPhrase(3562) + L"...}";
        EXPECT_EQ(texts[i].Mid(texts[i - 1].GetLength()).Left(opening.GetLength()), opening) << i;
    }
    EXPECT_NE(texts[1].Find(L"Days...\nPeriods...}"), -1);
    // The rooms' and equipment's names are those of the institution's kind.
    EXPECT_NE(texts[2].Find(L"{\n" + GetPhrase(2502) + L"...}"), -1);
    EXPECT_NE(texts[3].Find(L"{\n" + GetPhrase(2505) + L"...}"), -1);
}

TEST_F(AutoEngineHostTest, TheAnswerToTheContradictionsDecidesWhetherThePaneTakesTheEngine)
{
    const struct {
        int answer;
        int ready;
        std::vector<int> attached;
    } cases[] = {{CAutoEngine::kContinueAnswer, 1, {1}}, {CAutoEngine::kCancelAnswer, 0, {}}};
    for (const auto& [answer, ready, attached] : cases) {
        // The view outlives the cases, so its list of attachments and its filter are emptied;
        // otherwise the second case would also see the first one's entry, week and days.
        m_view.m_attached.clear();
        m_view.m_browse.m_filter = CSchedFilter();
        AnsweringMessageWindow window(answer);
        // 21 periods are one more than the 20 the question names, which gives exactly one
        // contradiction.
        BuildEngine(21);
        EXPECT_EQ(m_messages, 1);
        EXPECT_EQ(m_ready, ready) << answer;
        EXPECT_EQ(m_view.m_attached, attached) << answer;
        ASSERT_EQ(window.shown.size(), 1U);
        const CSchedMessageParams& question = window.shown[0];
        EXPECT_EQ(question.m_caption, CString(L"Contradictions (1)"));
        EXPECT_NE(question.m_text.Find(L">Continue \u00BB}+{800}+"), -1);
        EXPECT_NE(question.m_text.Find(L">Cancel}+{801}"), -1);
        EXPECT_NE(question.m_text.Find(L"|{75}+{}+{"), -1);
        EXPECT_NE(question.m_text.Find(L"20 periods"), -1);
        EXPECT_EQ(question.m_anchor, m_view.m_engineBar);
        EXPECT_EQ(question.m_options, 2U);
    }
}

TEST_F(AutoEngineHostTest, TheKindsAreCompiledInTheirOrderWithProgressStepsOnlyAboveTwelvePeriods)
{
    BuildEngine(12);
    // The scheduling kind comes first, with the records.
    const std::vector<std::pair<int, int>> order = {
        {kConstraintScheduling, 0},      {kConstraintWeeklyGaps, 0},      {kConstraintDailyGaps, 0},       {kConstraintGapSize, 1},
        {kConstraintGapSize, 2},         {kConstraintWeeklyLateStarts, 0}, {kConstraintLateStartSize, 0},
        {kConstraintLessonsPerDay, 0},   {kConstraintLessonsPerWeek, 0},  {kConstraintAdjacency, 1},
        {kConstraintAdjacency, 2},       {kConstraintLessonRange, 0},     {kConstraintLastLesson, 0},
        {kConstraintFilledLessons, 0},   {kConstraintFilledDays, 0},      {kConstraintGapOfDaysSize, 1},
        {kConstraintGapOfDaysSize, 2},
    };
    // Types with two sides appear twice in a row, side 1 before side 2, the others once with side
    // 0: 14 types give 17 entries.
    EXPECT_EQ(m_kinds, order);
    const size_t atTwelve = m_first.progressBar.Seen({kProgressBarSetPosition}).size();
    // The bar's record is cleared, and so are the kinds, because BuildEngine appends to them. The
    // second count then covers the build with 13 periods alone.
    m_first.progressBar.ClearSeen();
    m_kinds.clear();
    BuildEngine(13);
    EXPECT_EQ(m_kinds, order);
    EXPECT_GT(m_first.progressBar.Seen({kProgressBarSetPosition}).size(), atTwelve);
}

}  // namespace
}  // namespace test
