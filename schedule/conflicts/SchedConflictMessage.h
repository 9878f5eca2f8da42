#pragma once
// The markup of the new-conflicts message: one section per conflict item, headed by the kind's icon,
// the title with the object, the explanation and the section's number, and closed by what the kind
// shows of the cells and values; above them a warning with the answers. Items also decide whether
// the user may go on: a kind that the institution makes blocking offers only Cancel.

#include "platform/mfc/values/String.h"

class CSchedCell;
class CSchedConflict;
class CSchedDocument;

class CSchedConflictMessage {
public:
    static constexpr int kMaxSections = 999;
    // A section's number field is the base plus its counter.
    static constexpr int kSectionNumberBase = 1000;
    static constexpr int kContinueAnswer = 1;
    static constexpr int kCancelAnswer = 2;
    // Check marks in front of a cell's line: one the user may check, one of a fixated cell, one shown
    // while only Cancel is offered.
    static constexpr int kMarkCheckable = 1;
    static constexpr int kMarkFixated = 3;
    static constexpr int kMarkDisabled = 4;

    // Only conflicts of the kinds get sections.
    CSchedConflictMessage(CSchedDocument& document, int kinds);

    bool IsFull() const { return m_sections >= kMaxSections; }
    // Takes the item in, in the order shown: it may stop the user from going on, and unless its kind is
    // not shown or the message is full it gets a section, maybe an empty one. The section's counter,
    // from 1; 0 for none.
    int Add(const CSchedConflict& record);

    int GetSectionCount() const { return m_sections; }
    bool MayContinue() const { return m_mayContinue; }
    // The warning, the answers and the sections.
    CString GetText() const;
    CString GetCaption() const;

    // The record's cells, the earlier-starting first; null where it has none.
    static void GetCells(const CSchedConflict& record, const CSchedCell*& first, const CSchedCell*& second);

private:
    struct Item;
    struct Section;

    // False for an item whose kind has no form of section, which shows nothing.
    bool FillSection(const Item& item, Section& section) const;
    // The record's time by the lessons of its object when it lies on them, else by the clock.
    CString FormatItemTime(const CSchedConflict& record) const;

    CSchedDocument& m_document;
    int m_kinds;
    bool m_mayContinue = true;
    int m_sections = 0;
    CString m_body;
};
