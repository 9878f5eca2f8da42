#pragma once
// Codes that the composition and the colouring of cells share.

#include "foundation/data/ObjKinds.h"
#include "platform/win/BaseTypes.h"

// The change marks of a cell that stand for a changed object of each of the kinds 0 to 5.
inline constexpr ULONGLONG kAllKindChangeMarks = 0x3F;
inline constexpr COLORREF kCellWhite = 0xFFFFFF;

// The code a cell answers a kind's objects by: students and teachers with those of their groups.
inline int CellObjectsCode(int kind)
{
    if (kind == kKindStudent)
        return kKindStudentsAndGroupStudents;
    if (kind == kKindTeacher)
        return kKindTeachersAndGroupTeachers;
    return kind;
}
