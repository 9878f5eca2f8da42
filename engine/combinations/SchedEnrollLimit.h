#pragma once
// The most students an activity takes, in all or of a gender, the tighter of the activity's own and
// its set's, with the students it has now: what the enrolment search orders candidates by and counts
// overflows against.

class CObjActivity;

struct CSchedEnrollLimit {
    bool applies = false;
    int free = 0;   // places left; 0 or below: full
    int count = 0;  // students taking part now
    int limit = -1;

    // Gender 0 all students, 1 and 2 the students of that gender.
    static CSchedEnrollLimit Of(CObjActivity& activity, int gender);
};
