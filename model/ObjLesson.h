#pragma once
// A period (kind 13): one named time range of the institution's day, such as the first lesson or the
// lunch break. Its parent is its period list. The times are kept as entered and, once the document has
// built its lesson times, as it moved them: an end that is not after the start is read as later on
// the same day.

#include "foundation/data/DataObj.h"
#include "model/Obj.h"
#include "model/ObjProperty.h"

class CSchedLessonArray;

class CObjLesson : public CObj {
public:
    // m_break.
    enum : int { kNoBreak = 0, kBreak = 1, kShortBreak = 2 };

    // The list becomes the only parent; none for the empty reference.
    explicit CObjLesson(const CDataObj& list);

    void* GetMemberPtr(int propId) override;
    // The length (214) from the moved times, and its text (265); -1 and empty when either is unset or
    // the end lies before the start.
    CObjProperty& GetPropertyValue(CObjProperty& out, int propId) override;
    // Also while its list, or the list's time scale, is deleted.
    bool IsDeleted() override;

    // By its own flag, or by its list's.
    bool IsOnline();
    // What the document does as it builds its lesson times: with both times set, an end of 0 becomes
    // the end of the day and an end not after the start moves on by half days; the filled range
    // defaults to the moved times.
    void NormalizeTimes();
    int GetLength() const;

    // The minutes from the entered start to the entered end of a live period, 0 for anything else:
    // what a length given in minutes is spread over.
    static int SpreadLengthOf(const CDataObj& ref);

    int m_start = -1;  // minutes from midnight, -1 unset
    int m_end = -1;
    int m_normalizedStart = -1;
    int m_normalizedEnd = -1;
    CSchedLessonArray* m_pLessonArray = nullptr;  // the document's, set while it builds its lesson times
    int m_filledStart = -1;
    int m_filledEnd = -1;
    int m_break = kNoBreak;
    bool m_blocked = false;
    bool m_online = false;
};

// The name of a period list or a time scale: the phrase of what it is, "for" and what it holds for,
// or "(?)" when that is empty.
CString NamePeriodHolder(int phrase, const CString& holdsFor);
