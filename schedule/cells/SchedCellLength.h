#pragma once
// How long a chain of placed lessons is, or how far a lesson lies from the reference point of its
// chain: in days, in minutes and in periods, with the lesson times the periods were counted on.

class CSchedLessonArray;

struct CSchedCellLength {
    int count = 0;            // days of a length; day steps of an offset
    bool byMinutes = false;   // laid out in minutes rather than on periods
    int minutes = 0;          // the length, or the difference of the starts
    int lessons = 0;          // periods of a length; the signed period distance of an offset
    bool flag = false;        // a length over several days; an offset counted on periods of one name
    const CSchedLessonArray* lessonArray = nullptr;
};
