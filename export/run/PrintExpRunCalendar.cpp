// The calendar writer: one calendar file per table, every lesson an event on each date it takes place.

#include "export/run/PrintExpRun.h"

#include "document/VantorAppThread.h"
#include "document/VantorDoc.h"
#include "export/run/IcsText.h"
#include "export/run/PrintExpRunHost.h"
#include "export/run/PrintExpViewServices.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/log/UtilLogs.h"
#include "foundation/text/DataTextFile.h"
#include "model/ObjDay.h"
#include "model/ObjSemester.h"
#include "model/dates/CalendarDates.h"
#include "model/seams/ObjInstitution.h"
#include "options/export/OptExports.h"
#include "schedule/SchedSchedules.h"
#include "schedule/browse/SchedBrowse.h"
#include "schedule/cells/SchedCell.h"
#include "vocabulary/PhraseLookup.h"

#include <vector>

namespace {

constexpr int kItemExportTo = 8;
constexpr UINT kPhraseDayOfWeek = 5320;
constexpr UINT kPhraseFillDayOfWeek = 5733;
constexpr UINT kPhraseDates = 3866;
constexpr UINT kPhraseFillTermDates = 5730;

// The identifier, else the name.
CString IdOf(const CDataObj& obj)
{
    const CString id = obj.GetTextFor(kPropId);
    return id.IsEmpty() ? obj.GetTextFor(kPropName) : id;
}

// What the institution lacked to give a weekly day its dates.
struct MissingDates {
    bool termDates = false;
    bool weekdays = false;
};

// The dates of the day: its own for a dated day; for a weekly one, those of its term on which the
// calendar puts it.
std::vector<COleDateTime> DatesOfDay(const CDataObj& day, MissingDates& missing)
{
    if (day.IsDatedDay())
        return {day.GetDayDate()};
    const auto* term = dynamic_cast<const CObjSemester*>(day.GetParent().GetParent().m_pObj);
    if (term == nullptr || !IsValidDate(term->m_startDate) || !IsValidDate(term->m_endDate) ||
        term->m_startDate > term->m_endDate) {
        missing.termDates = true;
        return {};
    }
    const auto* weekly = dynamic_cast<const CObjPlannedDay*>(day.m_pObj);
    if (day.GetKind() == kKindDay && (weekly == nullptr || weekly->m_weekdays.GetCount() == 0)) {
        missing.weekdays = true;
        return {};
    }
    CObjInstitution* school = GetCurrentSchool();
    std::vector<COleDateTime> dates;
    const COleDateTime first = AtStartOfDay(term->m_startDate);
    for (COleDateTime date = first; school != nullptr && date <= term->m_endDate; date += COleDateTimeSpan(1, 0, 0, 0)) {
        if (school->GetDayForDate(date, true) == day)
            dates.push_back(date);
    }
    return dates;
}

// One calendar file of a table, line by line.
class CalendarFile {
public:
    CalendarFile(const CString& path, const CString& stamp, const CString& mailDomain)
        : m_file(path, textEncodingUtf8, false), m_stamp(stamp), m_mailDomain(mailDomain)
    {
        Line(L"BEGIN:VCALENDAR");
        Line(L"VERSION:2.0");
        Line(L"PRODID:-//MEROVA//QUINTARA//EN");
    }
    CalendarFile(const CalendarFile&) = delete;
    CalendarFile& operator=(const CalendarFile&) = delete;

    // The event of the cell on the date; none for a blocked cell without a note.
    void WriteEvent(const CSchedCell& cell, const CSchedBrowse& table, const COleDateTime& date, const CString& uidStart,
                    int sequence)
    {
        const bool blocked = cell.IsBlocked();
        if (blocked && cell.GetText().IsEmpty())
            return;
        const CString start = FormatIcsLocalTime(date, cell.m_time.m_start);
        CString uid;
        uid.Format(L"%s-%d-%s@%s", LPCTSTR(uidStart), sequence, LPCTSTR(start.Left(13)), LPCTSTR(m_mailDomain));
        Line(L"BEGIN:VEVENT");
        Line(L"UID:" + EscapeIcsText(uid));
        Line(L"DTSTAMP:" + m_stamp);
        Line(L"DTSTART:" + start);
        Line(L"DTEND:" + FormatIcsLocalTime(date, cell.m_time.m_end));
        Line(L"TRANSP:OPAQUE");
        if (blocked) {
            Line(L"SUMMARY:" + EscapeIcsText(cell.GetText()));
        } else {
            Line(L"SUMMARY:" + EscapeIcsText(CPrintExpViewServices::Get().GetLessonText(cell, table)));
            if (const CString rooms = cell.GetPropertyText(kKindRoom, kPropName); !rooms.IsEmpty())
                Line(L"LOCATION:" + EscapeIcsText(rooms));
            std::vector<CString> resources;
            CDataObjs equipment;
            CSchedCell::TextQuery query;
            query.objects = &equipment;
            cell.GetPropertyText(kKindEquipment, kPropName, query);
            for (int i = 0; i < equipment.GetCount(); ++i)
                resources.push_back(equipment.GetPtrAt(i)->GetTextFor(kPropName));
            if (!resources.empty())
                Line(L"RESOURCES:" + JoinIcsTexts(resources));
        }
        Line(L"END:VEVENT");
    }

    void Finish()
    {
        Line(L"END:VCALENDAR");
        m_file.Close();
    }

private:
    void Line(const CString& text) { m_file.WriteString(FoldIcsLine(text) + L"\r\n"); }

    CDataTextFileWrite m_file;
    CString m_stamp;
    CString m_mailDomain;
};

}  // namespace

bool CPrintExpRun::ExportCalendar(bool openAfter)
{
    CVantorDoc* document = GetCurrentDoc();
    if (document == nullptr)
        return false;
    const CString folder = PrepareExportFolder({L".Ics"});
    if (folder.IsEmpty())
        return false;

    const CString stamp = FormatIcsUtcTime(m_clock());
    MissingDates missing;
    bool written = false;
    const int count = static_cast<int>(m_tables.size());
    for (int t = 0; t < count && !IsCancelled(); ++t) {
        ShowProgress({t, count, false, CString()});
        CSchedBrowse& table = *m_tables[static_cast<std::size_t>(t)];
        m_currentTable = &table;
        if (table.m_objects.GetCount() == 0)
            continue;
        const CString path = GetExportFilePath(folder, table, CString(), true) + L".Ics";
        table.m_exportFlag = 1;
        CString terms;
        for (int i = 0; i < table.m_filter.m_terms.GetCount(); ++i)
            terms += (i > 0 ? L"-" : L"") + IdOf(table.m_filter.m_terms.GetAt(i));
        try {
            CalendarFile file(path, stamp, m_mailDomain);
            for (int o = 0; o < table.m_objects.GetCount() && !IsCancelled(); ++o) {
                const CDataObj object = table.m_objects.GetAt(o);
                const CString uidStart = L"S" + terms + L"R" + IdOf(object);
                int sequence = 0;
                for (int d = 0; d < table.m_filter.m_days.GetCount(); ++d) {
                    const CDataObj day = table.m_filter.m_days.GetAt(d);
                    CSchedCellQuery query;
                    query.withBlocked = true;
                    const CSchedCellPtr cells =
                        document->GetSchedules().GetCells(object, CSchedTime(day, 0, kMinutesOfTwoDays), query);
                    for (const COleDateTime& date : DatesOfDay(day, missing)) {
                        for (const CSchedCell* cell = cells.GetFirst(); cell != nullptr; cell = cell->m_next)
                            file.WriteEvent(*cell, table, date, uidStart, sequence++);
                    }
                }
            }
            file.Finish();
        } catch (CFileException* failure) {
            WriteLog2(g_logsFile, kLogWarning, CString(), L"The calendar file cannot be written:", path);
            failure->Delete();
            continue;
        }
        table.GetExportData(true)->m_calendarFile = path;
        written = true;
    }
    m_currentTable = nullptr;

    if (missing.termDates || missing.weekdays) {
        const bool dates = missing.termDates;
        m_host.ShowTipWithButton(kItemExportTo,
                                 GetPhrase(dates ? kPhraseDates : kPhraseDayOfWeek) + L"\r" +
                                     GetPhrase(dates ? kPhraseFillTermDates : kPhraseFillDayOfWeek),
                                 kPhraseShowMe, dates ? kCommandTermDates : kCommandDayOfWeek, kButtonTipTimeout);
        return false;
    }
    if (openAfter && written && !IsCancelled())
        m_host.OpenFolder(folder);
    return written && !IsCancelled();
}
