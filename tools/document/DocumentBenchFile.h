#pragma once
// The sample timetable of tools/timetable at a scale, written as a timetable file: the calendar of one
// term and week with 200 dated days in a later term, the persons, rooms and activities, and a day part
// for every weekly and dated day, each dated day holding the cells of its weekday. Read by
// tools/bench-document and tools/bench-view.

#include "document/VantorDoc.h"
#include "foundation/container/DataContainerFile.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/xml/DataMemoryXml.h"
#include "model/ObjActivity.h"
#include "model/collections/ObjsPlannedDays.h"
#include "schedule/cells/SchedCell.h"
#include "tests/document/TestTimetableFiles.h"
#include "tools/timetable/BenchDocumentThread.h"
#include "tools/timetable/BenchTimetable.h"

#include <string>

namespace bench {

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
        for (int day = 0; day < BenchTimetable::kDays; ++day)
            WriteDayPart(container, m_timetable.days[day].GetText(), day);
        COleDateTime date = kDatedTermStart;
        for (int dated = 0; dated < kDatedDays; ++dated) {
            WriteDayPart(container, CObjsPlannedDays::FormatDatedDayId(date, false), dated % BenchTimetable::kDays);
            date += COleDateTimeSpan(dated % BenchTimetable::kDays == 4 ? 3 : 1, 0, 0, 0);
        }
        return container.WriteToFile(path);
    }

    int Lessons() const { return static_cast<int>(m_timetable.lessons.size()); }

private:
    static std::wstring CalendarPart()
    {
        static const wchar_t* const kWeekdays[] = {L"Monday", L"Tuesday", L"Wednesday", L"Thursday", L"Friday"};
        std::wstring part = L"<D>" + TermElement(L"Y1", kWeeklyTermStart, kWeeklyTermEnd) + L"<w i=\"W1\" N=\"Week\" y=\"Y1\">";
        for (int day = 0; day < BenchTimetable::kDays; ++day) {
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
            for (int s = 0; s < BenchTimetable::kStudentsPerGroup; ++s) {
                const CObj& student = *m_timetable.students[g * BenchTimetable::kStudentsPerGroup + s];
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

    BenchTimetable m_timetable;
};

}  // namespace bench
