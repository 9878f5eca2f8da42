#pragma once
// What a row of a conflicts list shows of a conflict beside its texts: the kind, the record, one or two
// colour marks and, for each of up to two cells, whether it is blocked or fixated and whether the user
// checked it in a message. The list grid's row type adds the drawing of the marks.

#include "foundation/color/DataColor.h"
#include "foundation/data/DataMap.h"
#include "platform/grid/GridItemData.h"
#include "platform/win/BaseTypes.h"

#include <array>
#include <optional>

class CSchedConflict;

class CListConflictsData : public CGXItemRecord {
public:
    // One colour mark and what is known of the cell it stands for, when it stands for one.
    struct CMark {
        std::optional<CDataColor> m_color;  // unset while no view paints the cell
        bool m_blocked = false;
        bool m_fixated = false;
        bool m_checked = false;
        bool m_hidden = false;  // takes no room in the list's strip
    };

    // One mark; the data holds a reference to the record while it lives.
    explicit CListConflictsData(CSchedConflict& record);
    CListConflictsData(const CListConflictsData&) = delete;
    CListConflictsData& operator=(const CListConflictsData&) = delete;
    ~CListConflictsData() override;

    int GetKind() const { return m_kind; }
    CSchedConflict& GetRecord() const { return m_record; }
    // 1 or 2; any other count is taken as the nearer of them.
    void SetColorCount(int count);
    int GetColorCount() const { return m_count; }
    CMark& GetMark(int index) { return m_marks.at(static_cast<std::size_t>(index)); }
    const CMark& GetMark(int index) const { return m_marks.at(static_cast<std::size_t>(index)); }

private:
    int m_kind;
    CSchedConflict& m_record;
    int m_count = 1;
    std::array<CMark, 2> m_marks;
};

// The display data of a message's items, by item; the map deletes the data it holds.
using CListConflictsDataMap = CDataMapSelfDeleting<UINT, CListConflictsData*>;
