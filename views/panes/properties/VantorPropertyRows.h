#pragma once
// Row ids of the properties pane that name no stored property of their own: the rows of cells that
// choose among an activity's alternatives, and the "Same Day As" row of a day; and the activity's
// students, a row of its own among the activities' resource rows.

namespace property_rows {

inline constexpr int kSameDayAs = 37;
inline constexpr int kActivityStudents = 80;
// The objects chosen for a cell of kinds 0 to 5, the start and end room, the teacher roles.
inline constexpr int kCellChosenFirst = 103;
inline constexpr int kCellChosenLast = 108;
inline constexpr int kCellChosenStartRoom = 35;
inline constexpr int kCellChosenEndRoom = 36;
inline constexpr int kCellChosenMainTeachers = 109;
inline constexpr int kCellChosenObservers = 111;

}  // namespace property_rows
