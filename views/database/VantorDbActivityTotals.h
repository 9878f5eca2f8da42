#pragma once
// What a run of activities amounts to: periods, and minutes for the activities whose quantity is a
// time. The totals add every activity; the load counts a set once by how its activities share the
// timetable's cells: at the same time, the largest quantity of its members; one after another,
// every member; otherwise nothing.

class CObjActivity;
class CObjSet;

struct CActivityTotals {
    int periods = 0;
    int minutes = 0;

    void Reset() { *this = CActivityTotals(); }
    void AddActivity(const CObjActivity& activity) { Count(activity, 1); }
    void SubtractActivity(const CObjActivity& activity) { Count(activity, -1); }
    void AddSet(CObjSet& set) { Count(set, 1); }
    void SubtractSet(CObjSet& set) { Count(set, -1); }

    bool operator==(const CActivityTotals&) const = default;

private:
    void Count(const CObjActivity& activity, int sign);
    void Count(CObjSet& set, int sign);
};
