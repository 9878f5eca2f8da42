#pragma once
// An array of lesson times as a reader holds it (CSchedLessons::Hold): the set that owns the array stays
// for as long as any reader holds one of its arrays, however often the lesson times are built again
// meanwhile.

#include <memory>

class CSchedLessonArray;

using CSchedLessonArrayHold = std::shared_ptr<const CSchedLessonArray>;
