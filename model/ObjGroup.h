#pragma once
// A group: a class, a section or a course group, with its students and teachers, the students counted
// without names, limits on its students in total and per gender, a grade, a section, a Telegram
// channel and two relations to other groups (may not overlap, may overlap). The tag of the students
// list and of the teachers list is the members' participation mode: 1 they take part in all of the
// group's activities, 2 only in some. Memberships are kept on both sides, the relations on both groups.

#include "foundation/data/DataObjs.h"
#include "model/ObjHuman.h"
#include "platform/mfc/values/String.h"

class CObjGroup : public CObjHuman {
public:
    // The participation modes of the lists' tags.
    enum : WORD { kModeAll = 1, kModeSome = 2 };

    CObjGroup();

    CString GetTelegramChannel() override;
    // 61 students, 62 teachers, 63 may not overlap, 64 may overlap, 121 unnamed students, 122 to 124
    // the limits, 255 the Telegram channel, 281 grade, 282 section.
    void* GetMemberPtr(int propId) override;
    // 17 and 18 from the modes, 120 the total of students.
    CObjProperty& GetPropertyValue(CObjProperty& out, int propId) override;
    // The four lists through their setters, with the other side; 17 and 18 as a change of the list's
    // mode, recorded before the list.
    void SetPropertyValue(CObjProperty value) override;
    // The members of the kind (-1: students and teachers) that take part in every activity.
    void GetMembers(CDataObjs& out, int kind) override;
    // The group itself or any member of it, whatever the modes; else as any object.
    bool IsRelatedTo(const CDataObjs& list) override;

    // The mode that counts for members of the kind: the collection's when it sets one, else the list's;
    // 1 for other kinds.
    int GetCountMode(int kind);
    // A student or teacher in either list, whatever the modes.
    bool IsMember(const CDataObj& ref) const;
    // The listed students not deleted and the unnamed ones; with a gender, the listed students of it.
    int CountStudents(int gender);

    // Each replaces its list (elements and tag). With backLink, the partners that leave or join the list
    // follow: a student leaving loses the group from its groups and its electives, one joining gains it
    // in its groups; a teacher in its groups; a group in the same relation. Partners that stay are left
    // as they are.
    void SetStudents(const CDataObjs& students, bool backLink);
    void SetTeachers(const CDataObjs& teachers, bool backLink);
    void SetMayNotOverlap(const CDataObjs& groups, bool backLink);
    void SetMayOverlap(const CDataObjs& groups, bool backLink);

    CDataObjs m_students;
    int m_unnamedStudents = 0;
    int m_maxStudents = 0;     // 0: no limit
    int m_maxMale = -1;        // below 0: no limit
    int m_maxFemale = -1;
    CDataObjs m_teachers;
    CDataObjs m_mayNotOverlap;
    CDataObjs m_mayOverlap;
    CString m_strGrade;
    CString m_strSection;
    CString m_strTelegram;
    // The subjects that activities link with the group; never stored, the activities rebuild it.
    CDataObjs m_subjectLinks;

private:
    // A relation list, kept symmetric through the same relation of the groups that leave or join.
    void SetRelation(CDataObjs CObjGroup::*relation, int propId, const CDataObjs& groups, bool backLink);
    // The mode of a list changes through the list, so that undo and the notices follow it.
    void SetMode(int modeProp, bool some);
    // The members' side stores the lists: a change of members alone, not of their mode, leaves the
    // collection as unchanged as it was.
    void NotifyMembersChanged(int listProp, int modeProp, bool modeChanged);
};
