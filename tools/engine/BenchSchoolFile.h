#pragma once
// The generated school (tools/engine/BenchSchool.h) as a timetable file of the program's parts: the
// week, teachers, classes with their options' sub-groups, students, rooms, activities with their
// lengths and weekly periods, the days' cells of the planted timetable (all of it, every other
// activity's or none) and the constraints derived from it. The engine benchmark writes it, and the engine's tests read it.

#include "platform/mfc/values/String.h"
#include "tools/engine/BenchSchool.h"

class CVantorDoc;

#include <string>

namespace bench {

class BenchSchoolFile {
public:
    enum Timetable { kFull, kHalf, kNone };

    BenchSchoolFile(const BenchSchool& school, Timetable timetable) : m_school(school), m_timetable(timetable) {}

    bool Write(const CString& path) const;
    // The school with each lesson where the document's timetable, read from a file of it, has a cell of
    // its activity and length, the rest unplaced: written whole, the file holds that timetable. The
    // cells' rooms are not kept, as the file gives each activity its one room.
    static BenchSchool PlacedAsIn(const BenchSchool& school, CVantorDoc& document);
    // The identifier in the file of the generator's object of that index: the prefix and the index from 1.
    static std::wstring Id(const wchar_t* prefix, int index);

private:
    static std::wstring CalendarPart();
    std::wstring PeriodsPart() const;
    std::wstring TeachersPart() const;
    static std::wstring ClassName(int c);
    // The options' sub-groups stand inside the element of their class, their parent.
    std::wstring ClassesPart() const;
    // A student is in its class and in the sub-group of its option.
    std::wstring StudentsPart() const;
    static std::wstring SubjectsPart();
    // The buildings and the hall are rooms of their own, the parents of the rooms they hold.
    std::wstring RoomsPart() const;
    std::wstring EquipmentPart() const;
    // The electives of a year inside their set.
    std::wstring ActivitiesPart() const;
    std::wstring ActivityElement(int a) const;
    // An option's students come in through their classes' sub-groups.
    std::wstring OptionGroupList(int a) const;
    // Every other activity's cells in the half timetable, a year's options all or none, as they are
    // placed together.
    bool IsPlanted(const BenchSchool::Activity& activity, int a) const;
    std::wstring DayPart(int day) const;
    static std::wstring ConstElement(const wchar_t* objType, const wchar_t* constType, const std::wstring& obj,
                                     const wchar_t* minimum, const wchar_t* maximum, const wchar_t* desirable);
    // What the planted timetable keeps: every class has its six periods a day from the first.
    std::wstring ConstraintsPart() const;

    const BenchSchool& m_school;
    Timetable m_timetable;
};

}  // namespace bench
