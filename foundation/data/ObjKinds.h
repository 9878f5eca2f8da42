#pragma once
// The object kinds: the code every institution object, collection and reference list carries. The
// codes are stored in timetable files and must never change.

inline constexpr int kKindTeacher = 0;
inline constexpr int kKindGroup = 1;
inline constexpr int kKindRoom = 2;
inline constexpr int kKindEquipment = 3;
inline constexpr int kKindStudent = 4;
inline constexpr int kKindSubject = 5;
// Teachers to subjects are the resources an activity takes place with.
inline constexpr int kKindLastResource = kKindSubject;
inline constexpr int kKindActivity = 6;
inline constexpr int kKindSet = 7;
inline constexpr int kKindChangeActivities = 8;  // the institution's key of the daily changes' activities
inline constexpr int kKindWeek = 9;
inline constexpr int kKindChangesWeek = 10;
inline constexpr int kKindDay = 11;
inline constexpr int kKindChangesDay = 12;
inline constexpr int kKindPeriod = 13;
inline constexpr int kKindPeriodList = 14;
inline constexpr int kKindTimeScale = 15;
inline constexpr int kKindConflict = 16;  // only named, in the captions of conflict messages
inline constexpr int kKindInstitution = 19;
inline constexpr int kKindVocabulary = 20;  // the institution's own phrases and switches
inline constexpr int kKindPropertyInfo = 21;  // a row of a property schema
inline constexpr int kKindTerm = 22;
inline constexpr int kKindMonth = 23;
inline constexpr int kKindYear = 24;
inline constexpr int kKindHoliday = 25;
// The members of a cell's groups that take part in all of the groups' activities.
inline constexpr int kKindGroupStudents = 26;
inline constexpr int kKindGroupTeachers = 27;
inline constexpr int kKindCell = 30;
inline constexpr int kKindBlockedCell = 32;
// Parts of an activity's room and teacher lists by role.
inline constexpr int kKindStartRoom = 37;     // the first room with OBJREF_START_ROOM
inline constexpr int kKindEndRoom = 38;       // the first room with OBJREF_END_ROOM
inline constexpr int kKindCollection = 39;    // a collection itself
inline constexpr int kKindMainTeachers = 42;  // teachers with neither role bit
inline constexpr int kKindAssistants = 43;    // OBJREF_ASSISTANT
inline constexpr int kKindObservers = 44;     // OBJREF_OBSERVER
// A cell's own students or teachers joined by those of its groups, sorted.
inline constexpr int kKindStudentsAndGroupStudents = 47;
inline constexpr int kKindTeachersAndGroupTeachers = 48;
