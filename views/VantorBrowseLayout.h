#pragma once
// How a browse's objects, days and time slots lie on a grid for one layout code: the body and header
// line counts, the order of the header lines, and every position mapped to a day, a slot of that day
// and an object, and back. It reads the browse's day records as PrepareBrowseTimes left them and knows
// nothing of the document.
//
// Codes: 0 days across, each split into its objects, slots down; 1 the same turned; 2 objects down,
// all slots of all days across; 3 the same turned; 4 days down, objects across, each split into slots.

#include <cstddef>
#include <vector>

class CSchedBrowse;

class CVantorBrowseLayout {
public:
    static constexpr int kCodeCount = 5;

    // What a header row or column shows.
    enum class CLine { kTitle, kObject, kDayGroup, kDay, kPeriodList, kTimeScale };

    // A slot of the browse: the day's index, the slot's index within the day, the object's index.
    struct CSlot {
        int day = -1;
        int slot = -1;
        int object = -1;
    };

    CVantorBrowseLayout(const CSchedBrowse& browse, int code);

    int GetCode() const { return m_code; }
    // Merged objects count as one.
    int GetObjectCount() const { return m_objects; }
    int GetDayCount() const { return static_cast<int>(m_days.size()); }
    int GetSlotCount() const { return m_slots; }
    int GetTotalSlotCount() const { return m_totalSlots; }
    int GetDaySlotCount(int day) const { return m_days[static_cast<std::size_t>(day)].count; }

    int GetFixedRowCount() const { return static_cast<int>(m_rowLines.size()); }
    int GetFixedColCount() const { return static_cast<int>(m_colLines.size()); }
    int GetRowCount() const { return GetFixedRowCount() + m_bodyRows; }
    int GetColCount() const { return GetFixedColCount() + m_bodyCols; }
    // Top to bottom and left to right; a two-line period header keeps its second line next to the body.
    const std::vector<CLine>& GetFixedRows() const { return m_rowLines; }
    const std::vector<CLine>& GetFixedCols() const { return m_colLines; }
    // Whether the slots of a day run along the columns.
    bool AreSlotsAcross() const { return m_code == 1 || m_code == 2 || m_code == 4; }
    // Whether the objects shown apart lie side by side along the columns, for a layout code.
    static bool AreObjectsAcross(int code) { return code == 0 || code == 3 || code == 4; }

    // False for a header position, past the body, past the day's slots and for a browse without
    // objects, days or slots.
    bool GetSlotAt(int row, int col, CSlot& slot) const;
    // -1 where GetSlotAt is false.
    int GetObjectAt(int row, int col) const;
    // The day index of a position on the day axis, header lines included; -1 off the days.
    int GetDayAt(int row, int col) const;
    // False for a slot outside the browse.
    bool GetPosition(const CSlot& slot, int& row, int& col) const;
    // The object's header cell over the day (its first line where it spans several); false outside.
    bool GetObjectHeader(int day, int object, int& row, int& col) const;

private:
    struct CDay {
        int offset = 0;
        int count = 0;
    };

    void LayOutHeaders(bool title, int dayLines, int periodLines);
    // The day whose slots hold the index of all slots, -1 when none does.
    int FindDayOfSlot(int index) const;
    bool IsBodySlot(int day, int slot) const;

    int m_code;
    int m_objects;      // merged: 1
    int m_realObjects;  // 0: nothing maps
    std::vector<CDay> m_days;
    int m_slots = 0;
    int m_totalSlots = 0;
    int m_title = 0;
    int m_dayLines = 1;
    int m_periodLines = 1;
    int m_bodyRows = 0;
    int m_bodyCols = 0;
    std::vector<CLine> m_rowLines;
    std::vector<CLine> m_colLines;
};
