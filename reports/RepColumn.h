#pragma once
// One column of a report: its id in the column vocabulary (100 and above for the activities' custom
// properties), what the column format decides for it, and its place in the grid.

#include "foundation/data/ObjPropertyIds.h"
#include "platform/mfc/values/String.h"

class CGrfxFont;

class CRepColumn {
public:
    // The column ids that the reports' own code names.
    enum : int {
        kColumnDay = 0,
        kColumnFrom = 1,
        kColumnTo = 2,
        kColumnSubject = 3,
        kColumnGroup = 4,
        kColumnStudents = 5,
        kColumnTeacher = 6,
        kColumnRoom = 7,
        kColumnEquipment = 8,
        kColumnLength = 9,
        kColumnText = 13,
        kColumnChange = 20,
        kColumnNote = 21,
        kColumnPeriod = 25,
        kColumnActivity = 26,
        kColumnConflict = 27,
        kColumnTitle = 29,
        kColumnTerm = 39,
        kColumnInstitution = 40,
        kColumnCoparticipants = 47,
        kColumnTotal = 50,
        kColumnUnits = 53,
        kColumnOwnCaptions = 59,  // the first id without a caption of its own
        kFirstCustomColumn = 100,
    };

    CRepColumn() = default;
    explicit CRepColumn(int id) : columnId(id) {}
    virtual ~CRepColumn() = default;

    int columnId = -1;
    bool allProperties = false;
    bool nameProperties = true;
    int propertyId = 0;
    int secondPropertyId = kPropName;
    int schemaValues[2] = {-1, -1};
    bool hidden = false;
    int cellKind = 0;  // 0 text, 3 objects
    bool computed = false;
    CString caption;
    int fixedWidth = -1;
    int relativeWidth = -1;
    int sortLevel = 0;
    int alignment = 0;  // 0 near, 1 centre, 2 far
    CGrfxFont* font = nullptr;  // not owned
    bool wordWrap = true;
    bool newLine = false;
    CString prefix;
    CString postfix;
    int displayOrder = 0;
    int itemIndex = 0;
    int definitionIndex = 0;
    bool rowPerObject = false;
    bool objectsToColumns = false;
    int gridColumn = -1;
};

// The caption of a column id in the current language; the notes, types, links and sequence numbers
// are worded as the current institution's activities name those properties. Empty for ids without one.
CString GetColumnCaption(int columnId);

// By display order, then item index, then definition index: negative, 0 or positive.
int CompareColumnOrder(const CRepColumn& a, const CRepColumn& b);
