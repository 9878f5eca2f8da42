#pragma once
// What an export run asks of the timetable view: the text of a lesson as the view's grid composes it.
// Until the view answers, a lesson reads as its activity's name with the names of its subjects, groups
// and teachers.

#include "platform/mfc/values/String.h"

class CSchedBrowse;
class CSchedCell;

class CPrintExpViewServices {
public:
    virtual ~CPrintExpViewServices() = default;

    // The lesson's text in the table, on one line.
    virtual CString GetLessonText(const CSchedCell& cell, const CSchedBrowse& table) const;

    // The view's answers while it is installed, else the default ones.
    static const CPrintExpViewServices& Get();
    // Null goes back to the defaults; the services must outlive their installation.
    static void Install(const CPrintExpViewServices* services);
};
