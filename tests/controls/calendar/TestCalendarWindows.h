#pragma once
// For the tests of the month calendar: an owner window that counts the day records it is asked for
// and fills those of the dates the test gave, the thread as an application thread whose main window
// the owner is, today fixed on Wednesday 15 May 2024 with weeks from Sunday, and a calendar at the
// owner's corner made with the settings the test chose.

#include "controls/ControlMessages.h"
#include "controls/calendar/CtrlCalendar.h"
#include "graphics/theme/WineFlags.h"
#include "document/VantorDoc.h"
#include "foundation/calendar/WeekArithmetic.h"
#include "foundation/data/ObjKinds.h"
#include "graphics/GrfxFont.h"
#include "graphics/GrfxServices.h"
#include "graphics/GrfxUiMetrics.h"
#include "model/ObjHoliday.h"
#include "model/collections/ObjsPlannedDays.h"
#include "model/dates/CalendarDates.h"
#include "model/institution/ObjSchool.h"
#include "platform/mfc/WinApp.h"
#include "platform/mfc/Wnd.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/document/TestAppThreads.h"
#include "tests/document/TestDocObjModel.h"
#include "tests/document/TestTimetableFiles.h"
#include "tests/support/EnglishVocabulary.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/UiTestSupport.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace test {

inline COleDateTime Day(int month, int day, int year = 2024)
{
    return COleDateTime(year, month, day, 0, 0, 0);
}

class CalendarOwner : public CWnd {
public:
    struct Answer {
        CString note;
        COLORREF text = CCtrlCalendar::kNoColor;
        std::vector<COLORREF> background;
    };

    int asked = 0;
    std::map<DATE, Answer> answers;  // by the day's value
    std::vector<std::pair<WPARAM, LPARAM>> commands;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_APP_CALENDAR_DAY_INFO) {
            ++asked;
            auto& info = *reinterpret_cast<CCtrlCalendar::CDayInfo*>(wParam);
            const auto found = answers.find(AtStartOfDay(info.date).m_dt);
            if (found != answers.end()) {
                info.note = found->second.note;
                info.textColor = CDataColor(found->second.text);
                if (!found->second.background.empty()) {
                    info.background.RemoveAll();
                    for (const COLORREF colour : found->second.background)
                        info.background.Add(CDataColor(colour));
                }
            }
            return 0;
        }
        if (message == WM_COMMAND)
            commands.emplace_back(wParam, lParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class CalendarTest : public testing::Test {
public:
    static constexpr SYSTEMTIME kToday{2024, 5, 3, 15, 9, 0, 0, 0};

protected:
    void SetUp() override
    {
        m_owner.CreateEx(0, nullptr, L"Owner", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr);
        m_thread.m_mainWnd = m_owner.m_hWnd;
        m_threads.Enter(m_thread);
        PumpUntilIdle();
    }
    void TearDown() override
    {
        m_calendar.reset();
        m_owner.DestroyWindow();
        m_threads.Leave(m_thread);
        DeleteAllFonts();
    }
    // Made (not shown until asked) at the owner's corner.
    CCtrlCalendar& Make(int width = 280, int height = 240)
    {
        m_calendar = std::make_unique<CCtrlCalendar>();
        configure(*m_calendar);
        EXPECT_TRUE(m_calendar->Create(WS_VISIBLE, CRect(0, 0, width, height), &m_owner, 7));
        PumpUntilIdle();
        return *m_calendar;
    }
    CCtrlCalendar& Calendar() { return *m_calendar; }

    // The box that shows the date on the page; -1 for none.
    static int BoxOf(CCtrlCalendar& calendar, const COleDateTime& date)
    {
        for (int box = 0; box < SECCalendar::kDayBoxCount; ++box) {
            if (IsSameDay(calendar.GetDayBox(box).m_date, date))
                return box;
        }
        return -1;
    }
    int BoxOf(const COleDateTime& date) { return BoxOf(Calendar(), date); }
    CPoint CentreOf(const COleDateTime& date) { return Calendar().GetDayBox(BoxOf(date)).m_rect.CenterPoint(); }
    static LPARAM At(CPoint point) { return MAKELPARAM(point.x, point.y); }
    void Press(CPoint point, UINT keys = 0) { Calendar().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | keys, At(point)); }
    void Release(CPoint point, UINT keys = 0) { Calendar().SendMessage(WM_LBUTTONUP, keys, At(point)); }
    void ClickAt(CPoint point, UINT keys = 0)
    {
        Press(point, keys);
        Release(point, keys);
    }
    // A press on the first date, moves over the days between in the direction of the second, and a
    // release on it.
    void DragDays(const COleDateTime& from, const COleDateTime& to, UINT keys = 0)
    {
        Press(CentreOf(from), keys);
        const double step = to > from ? 1.0 : -1.0;
        for (COleDateTime day = from + COleDateTimeSpan(step); !IsSameDay(day, to + COleDateTimeSpan(step));
             day += COleDateTimeSpan(step))
            Calendar().SendMessage(WM_MOUSEMOVE, MK_LBUTTON | keys, At(CentreOf(day)));
        Release(CentreOf(to), keys);
    }
    std::vector<COleDateTime> Selected()
    {
        std::vector<COleDateTime> dates;
        int kind = 0;
        Calendar().GetSelectedDates(dates, kind);
        return dates;
    }
    // The days from first to last whose weekdays (0 Sunday) are listed; every day without a list.
    static std::vector<COleDateTime> Days(const COleDateTime& first, const COleDateTime& last,
                                          std::vector<int> weekdays = {})
    {
        std::vector<COleDateTime> days;
        for (COleDateTime day = first; day <= last; day += COleDateTimeSpan(1.0)) {
            if (weekdays.empty() || std::ranges::find(weekdays, day.GetDayOfWeek() - 1) != weekdays.end())
                days.push_back(day);
        }
        return days;
    }

    ScopedValue<bool> m_rightToLeft{g_bRightToLeft, false};
    ScopedValue<bool> m_wine{RunningOnWine, false};
    ScopedValue<int> m_firstDay{g_nFirstDayOfWeek, 1};
    ScopedValue<int> m_textHeight{UiTextHeight, 17};
    ManualClock m_clock{kToday};
    ScratchFolder m_home;
    ScopedEnvironment m_environment{{{"VANTOR_HOME", m_home.Path().c_str()}}};
    CWinApp m_app{L"CalendarTest"};
    CGrfxServices m_services;
    EnglishVocabulary m_vocabulary{m_app};
    TestThreadMap m_threads;
    TestAppThread m_thread;
    CalendarOwner m_owner;
    // Display settings for the calendar Make makes.
    std::function<void(CCtrlCalendar&)> configure = [](CCtrlCalendar&) {};
    std::unique_ptr<CCtrlCalendar> m_calendar;
};

// The same with a document of a new file shown by the thread, to whose institution the test adds
// holidays.
class CalendarDocumentTest : public CalendarTest {
protected:
    void SetUp() override
    {
        CalendarTest::SetUp();
        m_document = GetOrCreateDocument(TimetableDesc(L"", L""), nullptr);
        m_document->GetSchool()->CreateCollections();
        m_objModel = std::make_unique<TestDocObjModel>();
    }
    void TearDown() override
    {
        m_calendar.reset();
        m_objModel.reset();
        LeaveDocument(m_thread);
        CalendarTest::TearDown();
    }
    CObjsPlannedDays& PlannedDays()
    {
        return *static_cast<CObjsPlannedDays*>(m_document->GetSchool()->GetObjs(kKindDay));
    }
    CObjHoliday& AddHoliday(const wchar_t* name, const COleDateTime& first, const COleDateTime& last)
    {
        auto* const holiday = new CObjHoliday();
        holiday->m_strId = name;
        holiday->m_strName = name;
        holiday->m_startDate = first;
        holiday->m_endDate = AtEndOfDay(last);
        PlannedDays().m_holidays.Add(holiday, false, nullptr, false);
        return *holiday;
    }

    CVantorDoc* m_document = nullptr;
    std::unique_ptr<TestDocObjModel> m_objModel;
};

}  // namespace test
