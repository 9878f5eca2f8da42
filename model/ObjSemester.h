#pragma once
// A term: the stretch of the calendar in which a timetable applies, with its working weekdays. Its
// generic weeks are its children. One term of an institution, the dates term, holds the dated weeks
// and days that the calendar makes; it has no length of its own. Dates are kept at the start and the
// end of their days.

#include "foundation/data/DataEnums.h"
#include "foundation/xml/DataXml.h"
#include "model/Obj.h"
#include "model/ObjProperty.h"
#include "platform/mfc/OleDateTime.h"
#include "platform/mfc/String.h"

class CObjSemester : public CObj {
public:
    CObjSemester();

    // 188 the working weekdays, 223 the first date, 224 the last, 261 the year text, 262 the type text.
    void* GetMemberPtr(int propId) override;
    // By the first dates in minutes, then by the last; else as objects are ordered.
    int CompareTo(CObj* other) override;
    // Every term element carries "dates", 1 for the dates term and 0 for any other.
    void ReadXml(CDataXml::xml_node element) override;
    void WriteXml(CDataXml::xml_node element) override;

    COleDateTime m_startDate = NoDate();
    COleDateTime m_endDate = NoDate();
    CDataEnums m_workingWeekdays;  // 0 Sunday to 6 Saturday; empty: every day
    bool m_isDatesTerm = false;
    bool m_hadLength = false;  // the term's last known answer to whether it has days
    CString m_strYear;
    CString m_strType;
};
