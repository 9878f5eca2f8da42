#pragma once
// One fill of a browse's grid: the counts of its layout, the corner, the headers of days, objects and
// periods with their texts, merges, rotations and separators, the time units of the lines, the bands
// of holidays, of days outside the terms and of objects too large to show, the title row and the
// merge rules; or, when the browse has nothing to lay out, the message that says why.

#include "foundation/color/DataColor.h"
#include "foundation/data/DataObjs.h"
#include "grid/cell/GridRowCol.h"
#include "platform/mfc/values/String.h"
#include "views/VantorBrowseLayout.h"

class CDataMapPtrToString;
class CGridCells;
class CGridInnerTextCell;
class CGridTextCell;
class COptCellSettings;
class CSchedBrowse;
class CSchedLesson;
class CSchedLessonArray;
class CVantorView;

class CVantorGridFiller {
public:
    // The object takes part in too many activities for its timetable to be shown.
    static constexpr int kMaxShownActivities = 1000;

    CVantorGridFiller(CVantorView& view, CGridCells& grid, CSchedBrowse& browse);
    void Fill();

    // The message of a browse that has nothing to lay out; empty when it has.
    CString GetMessage() const;

private:
    // A header's rectangle of positions.
    struct CSpan {
        CGridRowCol first;
        CGridRowCol last;
    };

    void LayOutCounts();
    void FillCorner();
    void FillDayHeader(int day);
    void FillObjectHeader(int day, int object);
    void FillPeriodHeaders(int day, int object);
    // The entry's text in the block: composed with its period when periods show their details, else
    // as a label of the period header format.
    void ShowPeriod(CGridInnerTextCell& block, const CSchedLesson& entry, const CString& text, int angle) const;
    // The second period line: a block for each period of the time scale, placed by its minutes.
    void FillTimeScaleLine(int day, int object);
    void FillBands(int day, int object);
    // The times and bands of the object's own periods where the lines have no common periods list.
    void FillObjectPeriods(int day, int object);
    // A slot's line goes where no day shows a period there that is not hidden.
    void HidePeriodLines();
    void FillTitle();
    void SetMergeRules();

    // The fixed lines of the kind, across the header side that the span lies on.
    CSpan HeaderSpan(CVantorBrowseLayout::CLine line, bool inFixedRows, int from, int to) const;
    // The positions from one slot to another along the body, on the axis the headers follow.
    void BodyExtent(const CVantorBrowseLayout::CSlot& a, const CVantorBrowseLayout::CSlot& b, bool alongCols, int& from,
                    int& to) const;
    void PutHeader(const CSpan& span, const CGridTextCell& cell);
    CGridTextCell HeaderCell(DWORD flags) const;
    // Composed by the header format of the key from the field map, turned by the angle (-1: none).
    void ComposeHeader(CGridInnerTextCell& block, int key, const CDataObjs& objects, const CDataMapPtrToString& fields,
                       int angle, const CDataObj* headerObject) const;
    // Twice (or the factor times) the line width after the line, unless it is wider already.
    void WidenLineAfter(int line, bool rows, int factor);
    // A band over an object's day line, or the part of it from start to end minutes.
    struct CBand {
        CString text;
        CDataColor background;
        CDataColor textColor;
        // Composed by the period header format for the first one, from the fields when given.
        CDataObjs objects;
        const CDataMapPtrToString* fields = nullptr;
        bool centred = false;
        int start = -1;
        int end = -1;
        // None when the composition left it empty.
        bool skipEmpty = false;
    };
    void AddBand(int day, int object, const CBand& band);
    CDataColor Theme(int slot) const;
    bool IsMonochrome() const;
    const CSchedLessonArray* DayList(int day) const;

    CVantorView& m_view;
    CGridCells& m_grid;
    CSchedBrowse& m_browse;
    const COptCellSettings* m_options = nullptr;
    CVantorBrowseLayout m_layout;
    int m_code = 0;
    int m_theme = 0;
    bool m_monochrome = false;
    // Every object's name is too short to wrap.
    bool m_shortObjectNames = false;
};
