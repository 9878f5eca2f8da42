#pragma once
// The grid layout defaults of the timetable: how the axes are laid out for one object and for
// several, whether several objects merge into one schedule, whether cells are split.

#include "foundation/xml/DataXml.h"
#include "platform/mfc/values/String.h"

class COptMiscOptions {
public:
    void Clear() { *this = COptMiscOptions(); }

    // All four values, always.
    void WriteXml(CDataXml::xml_node parent) const;
    void ReadXml(CDataXml::xml_node parent);

    int m_changeXY = 0;      // the layout code for one object, when the browse has none of its own
    int m_changeXYMany = 0;  // the layout code for several objects
    bool m_mergedObjsScheduleMany = false;
    bool m_splitCells = false;
};

// The axes of a layout code in words, for one object, several merged or several apart; periods names
// the periods rather than the time. Empty for a code that is none.
CString FormatLayoutText(int layout, bool oneObject, int kind, bool merged, bool periods);
