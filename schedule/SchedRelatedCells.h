#pragma once
// The cells that belong with given cells in the document's schedules: the other periods and days of
// one lesson, and the other activities of a set at the same times or next to them in sequence; and
// the folding of one lesson's cells into its first cell, which counts its further periods and days,
// and back. Dragging, deleting and inspecting a cell, the conflict texts and the combination search
// need the whole group. Lesson times and the day sequence of a browse come from the document.
//
// Every query but ExpandCells holds the schedules' lock for its whole run; ExpandCells reads only the
// chain it is given.

#include "foundation/data/DataObjsMap.h"
#include "schedule/cells/SchedCellPtr.h"
#include "schedule/cells/SchedLessonArrayHold.h"

#include <functional>

class CObj;
class CObjActivity;
class CSchedBrowse;
class CSchedCell;
class CSchedDocument;
class CSchedLessonArray;
struct CSchedFilter;
class CSchedSchedules;

class CSchedRelatedCells {
public:
    CSchedRelatedCells(CSchedSchedules& schedules, CSchedDocument& document);

    // The cells of each multi-day lesson on the neighbouring days of the browse, as far as they go on.
    CSchedCellPtr GetSpanCells(const CSchedCell* first, const CSchedBrowse* browse, bool ownOnly);
    // The cells that make one lesson with the given ones: the periods before and after on the same day
    // with their span cells, and the given cells' span cells. The given cells are not in it.
    CSchedCellPtr GetLinkedCells(const CSchedCell* first, const CSchedBrowse* browse, bool ownOnly);
    // In chain order, each cell followed by copies for the further periods and days it counts; every
    // cell of the result counts none.
    CSchedCellPtr ExpandCells(const CSchedCell* first, const CSchedBrowse* browse);
    // The inverse: the cells of one lesson folded into copies of their first cells, in chain order.
    // The chain's cells carry the visited mark only while it runs.
    CSchedCellPtr CompactCells(CSchedCell* first, const CSchedBrowse* browse);
    // The filed cells that the given ones stand for: those of activities laid out in minutes replaced
    // by the equal filed cells at their times, blocked cells and cells outside the institution's
    // activities left out.
    CSchedCellPtr ResolveCells(const CSchedCell* first, bool ownOnly);
    // The cells of the other activities of a set whose activities take place together, at the cells'
    // times; marked as related.
    CSchedCellPtr GetParallelCells(const CSchedCell* first, bool ownOnly, bool widenFirst, bool includeFixated);
    // The cells of the set's activities that come before and after the cells' activities in a set
    // whose activities follow each other, nearest first as long as they go on; marked as related.
    CSchedCellPtr GetSequenceCells(const CSchedCell* first, bool ownOnly);

    // The exporters' collectors, over the cells of each object on each day of the filter at the
    // filter's time there (an unset bound leaving that side open): the objects the cells involve
    // (their activities and resources, blocked cells their objects), each once; or the cells'
    // activities, with the objects whose cells they are listed under each in the map when given.
    void CollectCellObjects(const CDataObjs& objects, const CSchedFilter& filter, CDataObjs& out);
    void CollectCellActivities(const CDataObj& object, const CSchedFilter& filter, CDataObjs& activities,
                               CDataObjsMap<CDataObjs>* map);

private:
    void ForEachFilteredCell(const CDataObj& object, const CSchedFilter& filter,
                             const std::function<void(const CSchedCell&)>& visit);
    // The lessons that the cell's time covers exactly, in the lesson times of its activity on its day.
    struct CCoveredLessons {
        CSchedLessonArrayHold array;
        int first = 0;
        int last = -1;
    };
    bool FindCoveredLessons(const CSchedCell& cell, CCoveredLessons& found);
    // The time of the period of the name on the day in the lesson times of the cell's activity, and its
    // index there; unset when it has none.
    CSchedTime FindNamedLesson(const CSchedCell& cell, const CDataObj& day, const CString& name, int* index,
                               CSchedLessonArrayHold* array);
    // The activity's cells that fill the time exactly, taking the context object of the cell; empty
    // when they do not.
    CSchedCellPtr GetFillingCells(CObjActivity& activity, const CSchedTime& time, const CSchedCell& context,
                                  bool ownOnly);
    void AppendSpanCells(CSchedCellPtr& result, const CSchedCell& cell, CObjActivity& activity,
                         const CSchedBrowse* browse, bool ownOnly);
    // Copies of the cell on up to count lessons of the array after the index.
    static void AppendFollowingPeriods(CSchedCellPtr& result, const CSchedCell& cell, const CSchedLessonArray& array,
                                       const CDataObj& day, int after, int count);
    // Folds into the copy the chain's cells of the lesson on the following days and periods.
    void FoldLesson(CSchedCell& copy, CSchedCell* first, const CSchedCell& cell, const CObjActivity& activity,
                    const CCoveredLessons& lessons, const CSchedBrowse* browse);

    // Under the lock, for each unblocked cell of an activity in a set of the type, what visit adds of
    // the set's other activities, given the chain's own activities; the result marked as related.
    using CSetVisit = std::function<void(const CSchedCell& cell, CObjActivity& activity, CObj& set,
                                         const CDataObjs& own, CSchedCellPtr& result)>;
    CSchedCellPtr CollectInSets(const CSchedCell* first, int setType, const CSetVisit& visit);

    CSchedSchedules& m_schedules;
    CSchedDocument& m_document;
};
