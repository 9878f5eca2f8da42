#pragma once
// A subject (kind 5): what activities are about, nested under parent subjects (departments,
// faculties) whose schedules show its activities too. Of its lists only the subjects it may not
// overlap are stored with it, kept on both subjects; its students, teachers and rooms are the other
// side of the lists those keep, and the setters change both sides.

#include "foundation/data/DataObjStrs.h"
#include "foundation/data/DataObjs.h"
#include "foundation/data/DataObjsMapObjs.h"
#include "model/Obj.h"
#include "platform/mfc/values/String.h"

#include <vector>

class CObjActivity;

class CObjSubject : public CObj {
public:
    CObjSubject();

    CString GetTelegramChannel() override;
    void* GetMemberPtr(int propId) override;
    // The types and levels as one text.
    CObjProperty& GetPropertyValue(CObjProperty& out, int propId) override;
    // The linked lists through their setters with the back-link on, the types and levels from their
    // text; nothing for an equal value.
    void SetPropertyValue(CObjProperty value) override;
    // Against another subject: one of a not-for-scheduling type after one that is not, then the same
    // for the extracurricular types.
    int CompareSpecial(CObj* other) override;

    // Each records the old value for undo. With the back-link on, the partners that leave lose the
    // subject from their own list and those that join gain it.
    void SetStudents(const CDataObjs& students, bool backLink);
    void SetStudentsPerTerm(const CDataObjsMapObjs& students, bool backLink);
    void SetTeachers(const CDataObjs& teachers, bool backLink);
    void SetRooms(const CDataObjs& rooms, bool backLink);
    // The subject itself may be listed; it changes no other subject then.
    void SetMayNotOverlap(const CDataObjs& subjects, bool backLink);
    // From a list text; nothing, no undo record either, for the list the subject has. The types move
    // the planned quantities of the activities of the subject and its descendants with them.
    void SetTypes(const CString& text);
    void SetLevels(const CString& text);

    // The students of the subject in the terms: the general ones unless the students collection reads
    // subjects per term; then as for a student's subjects in terms.
    void GetTermStudents(const CDataObjs& terms, CDataObjs& out);
    // The subject's own types or levels, else those of its parents, up the parents.
    void CollectTypes(CDataObjStrs& out);
    void CollectLevels(CDataObjStrs& out);

    CDataObjs m_students;
    CDataObjsMapObjs m_termStudents;
    CDataObjs m_teachers;
    CDataObjs m_rooms;
    CDataObjs m_mayNotOverlap;
    int m_maxStudents = 0;  // 0: no limit
    CString m_strTelegram;
    CDataObjStrs m_types;
    CDataObjStrs m_levels;
    // The groups that activities name with the subject, counted by the activities; never stored.
    CDataObjs m_groupLinks;

private:
    // The activities that name the subject or one of its descendants, each once.
    std::vector<CObjActivity*> CollectActivities();
    void SetTextList(CDataObjStrs& list, int propId, const CString& text);
    void CollectTexts(CDataObjStrs CObjSubject::*list, CDataObjStrs& out);
};
