// Times the opening of a timetable file written from the sample timetable (tools/timetable) at the
// scale given, with 200 dated days beside the five weekly ones, each holding its weekday's lessons:
// the document made on the file and its contents built; then the days' cells read again by the
// document's loaders beside the same days read on the calling thread alone, each followed by the
// conflicts' full recalculation, which is timed apart. The file stays for tools/bench-container to
// read, the floor of any load. Used by tools/bench-document.

#include "document/VantorDoc.h"
#include "foundation/container/DataContainerFile.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/xml/DataMemoryXml.h"
#include "model/ObjActivity.h"
#include "model/ObjDay.h"
#include "model/SchedDay.h"
#include "model/collections/ObjsPlannedDays.h"
#include "platform/win/NativePath.h"
#include "schedule/cells/SchedCell.h"
#include "tests/document/TestTimetableFiles.h"
#include "tools/BenchSeconds.h"
#include "tools/timetable/BenchDocumentThread.h"
#include "tools/document/DocumentStepBench.h"
#include "tools/timetable/BenchTimetable.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using bench::Attribute;
using bench::CollectionPart;
using bench::ParseBenchPart;

constexpr int kDatedDays = 200;
// The weekly days in a term of their own; the dated days in a later term without weeks, so that
// each keeps cells of its own, from its first Monday on the five weekdays.
const COleDateTime kWeeklyTermStart(2024, 9, 2, 0, 0, 0);
const COleDateTime kWeeklyTermEnd(2024, 12, 20, 0, 0, 0);
const COleDateTime kDatedTermStart(2025, 1, 6, 0, 0, 0);
const COleDateTime kDatedTermEnd(2025, 12, 31, 0, 0, 0);

// The sample timetable's institution and cells as the program's parts: the calendar of one term and
// week, the persons, rooms and activities, and a day part for every weekly day and every dated day,
// each dated day holding the cells of its weekday.
class DocumentBenchFile {
public:
    explicit DocumentBenchFile(int scale) : m_timetable(scale) {}

    bool Write(const CString& path)
    {
        CDataContainerFile container;
        container.SetPassword(GetPasswordDigest(CString()), true);
        CVantorDoc::WriteHeaderPart(container);
        container.WriteXml(ParseBenchPart(CalendarPart()), L"");
        container.WriteXml(ParseBenchPart(PersonsPart(L"T", L"t", m_timetable.teachers)), L"");
        container.WriteXml(ParseBenchPart(PersonsPart(L"G", L"g", m_timetable.groups)), L"");
        container.WriteXml(ParseBenchPart(StudentsPart()), L"");
        container.WriteXml(ParseBenchPart(PersonsPart(L"R", L"r", m_timetable.rooms)), L"");
        container.WriteXml(ParseBenchPart(ActivitiesPart()), L"");
        for (int day = 0; day < bench::BenchTimetable::kDays; ++day)
            WriteDayPart(container, m_timetable.days[day].GetText(), day);
        COleDateTime date = kDatedTermStart;
        for (int dated = 0; dated < kDatedDays; ++dated) {
            WriteDayPart(container, CObjsPlannedDays::FormatDatedDayId(date, false), dated % bench::BenchTimetable::kDays);
            date += COleDateTimeSpan(dated % bench::BenchTimetable::kDays == 4 ? 3 : 1, 0, 0, 0);
        }
        return container.WriteToFile(path);
    }

    int Lessons() const { return static_cast<int>(m_timetable.lessons.size()); }

private:
    static std::wstring CalendarPart()
    {
        static const wchar_t* const kWeekdays[] = {L"Monday", L"Tuesday", L"Wednesday", L"Thursday", L"Friday"};
        std::wstring part = L"<D>" + TermElement(L"Y1", kWeeklyTermStart, kWeeklyTermEnd) + L"<w i=\"W1\" N=\"Week\" y=\"Y1\">";
        for (int day = 0; day < bench::BenchTimetable::kDays; ++day) {
            part += L"<d i=\"D" + std::to_wstring(day + 1) + L"\" N=\"" + kWeekdays[day] + L"\" w=\"W1\" v=\""
                    + std::to_wstring(day + 1) + L"\"/>";
        }
        return part + L"</w></y>" + TermElement(L"Y2", kDatedTermStart, kDatedTermEnd) + L"</y></D>";
    }
    static std::wstring TermElement(const wchar_t* id, const COleDateTime& start, const COleDateTime& end)
    {
        return std::wstring(L"<y") + Attribute(L"i", id) + Attribute(L"N", id) + Attribute(L"H", start.Format(L"%d/%m/%Y"))
               + Attribute(L"J", end.Format(L"%d/%m/%Y")) + L" dates=\"0\">";
    }
    template <class Objects>
    static std::wstring PersonsPart(const wchar_t* root, const wchar_t* tag, const Objects& objects)
    {
        return CollectionPart(root, objects, [tag](const CObj& obj) {
            return std::wstring(L"<") + tag + Attribute(L"i", obj.m_strId) + Attribute(L"N", obj.m_strId) + L"/>";
        });
    }
    std::wstring StudentsPart() const
    {
        std::wstring part = L"<S>";
        for (std::size_t g = 0; g < m_timetable.groups.size(); ++g) {
            for (int s = 0; s < bench::BenchTimetable::kStudentsPerGroup; ++s) {
                const CObj& student = *m_timetable.students[g * bench::BenchTimetable::kStudentsPerGroup + s];
                part += L"<s" + Attribute(L"i", student.m_strId) + Attribute(L"N", student.m_strId)
                        + Attribute(L"G", m_timetable.groups[g]->m_strId) + L"/>";
            }
        }
        return part + L"</S>";
    }
    std::wstring ActivitiesPart() const
    {
        return CollectionPart(L"A", m_timetable.activities, [](const CObjActivity& activity) {
            return L"<a" + Attribute(L"i", activity.m_strId) + Attribute(L"t", activity.GetRefs(kKindTeacher).GetText())
                   + Attribute(L"G", activity.GetRefs(kKindGroup).GetText())
                   + Attribute(L"R", activity.GetRefs(kKindRoom).GetText()) + L"/>";
        });
    }
    // The cells of the weekly day, under the part of the day named.
    void WriteDayPart(CDataContainerFile& container, const CString& dayText, int weekday) const
    {
        CDataMemoryXml xml;
        const CDataXml::xml_node root = xml.CreateRoot(L"x");
        for (const CSchedCell& lesson : m_timetable.lessons) {
            if (lesson.m_time.m_obj == m_timetable.days[weekday])
                lesson.WriteXml(root, nullptr);
        }
        container.WriteXml(xml, L"schedule\\" + dayText);
    }

    bench::BenchTimetable m_timetable;
};

// The days whose stored cells the load read.
CDataObjs ReadDays(CVantorDoc& document)
{
    CDataObjs days;
    for (CSchedDay* record : document.GetDays()) {
        const CObjDay* day = CObjDay::FromRef(record->m_day);
        if (day != nullptr && !record->m_isChangesDay && day->m_schedStored && day->m_schedLoaded)
            days.Add(record->m_day);
    }
    days.Sort(true);
    return days;
}

// What the document's loaders do, on the calling thread alone.
void ReadDaysOnOneThread(CVantorDoc& document, const CDataObjs& days)
{
    document.GetSchedules().DeleteSchedules();
    for (int i = 0; i < days.GetCount(); ++i)
        document.GetSchedules().LoadPlannedDay(days.GetAt(i));
    document.GetConflicts().RecalculateAll();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3 || std::atoi(argv[1]) < 1) {
        std::fprintf(stderr, "usage: %s scale file\n", argv[0]);
        return 2;
    }
    const int scale = std::atoi(argv[1]);
    const CString path = WindowsPathFromNative(argv[2]).c_str();
    int lessons = 0;
    {
        DocumentBenchFile file(scale);
        lessons = file.Lessons();
        if (!file.Write(path)) {
            std::fprintf(stderr, "%s: the timetable file could not be written\n", argv[2]);
            return 1;
        }
    }

    bench::BenchDocumentThread thread;
    CVantorDoc* document = nullptr;
    const double open = SecondsOf([&] { document = thread.Open(path); });
    if (document == nullptr) {
        std::fprintf(stderr, "%s: the timetable file did not open\n", argv[2]);
        return 1;
    }
    const CDataObjs days = ReadDays(*document);
    const double recalculation = SecondsOf([&] { document->GetConflicts().RecalculateAll(); });
    const double loaders = SecondsOf([&] { document->PrepareSchedules(); });
    const double alone = SecondsOf([&] { ReadDaysOnOneThread(*document, days); });
    const double step = TimeLessonStep(*document);
    thread.Close();
    std::printf("digest %ls\n", static_cast<LPCTSTR>(GetPasswordDigest(CString())));
    std::printf("%d lessons on %d days: open %.3f s; the days read by %d loaders %.3f s, on one thread %.3f s, "
                "each with the recalculation of %.3f s\n",
                lessons, days.GetCount(), open, std::min<int>(days.GetCount(), CVantorDoc::kMaxScheduleLoaders),
                loaders, alone, recalculation);
    std::printf("%d lessons: a step moving one lesson, applied and told to two views %.6f s\n", lessons, step);
    return 0;
}
