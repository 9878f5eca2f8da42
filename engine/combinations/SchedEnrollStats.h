#pragma once
// How far a choice of activities would take the activities over their limits: per activity, for the
// student being enrolled, the overflow of the limit for all students (mask 1), of the limit of a
// gender (mask 2) and of the quotas per group (mask 4), each worked out once and kept for the student.

#include <map>

class CObjActivity;
class CObjStudent;
class CDataObjs;

class CSchedEnrollStats {
public:
    static constexpr int kAllStudents = 1;
    static constexpr int kByGender = 2;
    static constexpr int kByGroup = 4;

    // Of a count against a limit (-1: none).
    struct CRecord {
        int totalOverflow = 0;
        int largestOverflow = 0;
        int fewestFree = -1;  // -1: not known
        int largestCount = -1;

        static CRecord Of(int count, int limit);
        void Add(const CRecord& other);
    };

    explicit CSchedEnrollStats(CObjStudent& student) : m_student(student) {}

    // The sum over the activities of the list.
    CRecord Sum(const CDataObjs& activities, int mask);
    // Whether the list takes an activity over one of its limits, by the first mask that has a total.
    bool HasOverflow(const CDataObjs& activities);
    // Positive when the second list is the better one: less overflow for all students, then by gender,
    // then per group, each by total before largest; then more free places, then fewer participants.
    int Compare(const CDataObjs& a, const CDataObjs& b);

private:
    struct CEntry {
        int computed = 0;  // the masks worked out
        CRecord records[3];
    };
    const CRecord& Get(CObjActivity& activity, int mask);
    CRecord Compute(CObjActivity& activity, int mask) const;

    CObjStudent& m_student;
    std::map<CObjActivity*, CEntry> m_entries;
};
