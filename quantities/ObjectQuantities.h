#pragma once
// The text of an object's computed column, with the value it sorts by and the percentage that callers
// draw as a quantity bar: what is planned and scheduled against what is required, a student's
// enrolments, a subject's students, an activity's resources, times and students. One function serves
// the collections' trees, the timetable's cells, the side pane's lists and the reports, so that a
// quantity reads the same everywhere. It picks the object's counting operation by the column's
// property id and formats its answer; it reports no error and takes no lock of its own: callers hold
// the document's read lock, as the view's refresh jobs do.

class CDataObjStr;
class CDataObjs;
class CObj;
class CObjProperty;
struct CSchedFilter;

// Percentages that draw no bar; 0 and up are the share of the requirement.
enum : int {
    kQuantityNoPercent = -1,
    kQuantityPartCounted = -4,      // nothing required, and not all counted
    kQuantityNothingRequired = -6,  // the count stands without a bar
};

// Into result, and returned: the empty text and value 0 when the column shows nothing for the object;
// else the quantity alone with plainText, otherwise the quantity, a line feed and the percentage.
// The counting is over the filter's terms and the object set (days and weeks); without either, that
// of the calling thread's timetable view's current browse, and nothing without one. countingMode goes
// to the objects' counting operations (-1: their own), textPropId names referenced objects (246, the
// name), and a non-zero option lets the activities' and sets' columns show the plan where the cells
// tell nothing. value, when given, takes the column's property id and the value its formatter gives.
const CDataObjStr& FormatObjectQuantities(CDataObjStr& result, CObj* obj, int propId, bool plainText,
                                          const CSchedFilter* filter, const CDataObjs* objects, int countingMode,
                                          int textPropId, int option, int* percent, CObjProperty* value);

// The answer to the collections' computed columns (CObjQuantityView) over the view's browse; it
// leaves their drawing to the trees. app/main.cpp gives the pair to the program's services.
void InstallObjectQuantities();
void RemoveObjectQuantities();
