#pragma once
// The property schema of one object kind: its rows in display order, owned, with the look-ups that
// collections, panes and the XML reader and writer use, and the reordering of rows by the user.

#include "model/ObjPropertyInfo.h"
#include "platform/mfc/values/String.h"

#include <memory>
#include <span>
#include <vector>

class CObjPropertyInfos {
public:
    // Appends the row; null is refused. Returns the row.
    CObjPropertyInfo* Add(std::unique_ptr<CObjPropertyInfo> row);
    // Inserts the row at the index, or appends it past the end; null is refused. Returns the row.
    CObjPropertyInfo* Insert(int index, std::unique_ptr<CObjPropertyInfo> row);
    // Empties the schema and hands its rows over, in order.
    std::vector<std::unique_ptr<CObjPropertyInfo>> TakeAll();
    int GetCount() const { return static_cast<int>(m_rows.size()); }
    // Null outside the schema.
    CObjPropertyInfo* GetAt(int index) const
    {
        return index >= 0 && index < GetCount() ? m_rows[static_cast<std::size_t>(index)].get() : nullptr;
    }

    // Each finds the first row, null when none.
    CObjPropertyInfo* Find(int propId) const;
    CObjPropertyInfo* FindByKey(const CString& key) const;
    CObjPropertyInfo* FindByAttribute(const CString& attr) const;
    // Deleted rows are passed over.
    CObjPropertyInfo* FindByCaption(const CString& caption) const;
    // A row that refers to the kind; usable: enabled and not excluded.
    CObjPropertyInfo* FindForKind(int kind, bool usable) const;
    // A row that refers to the kind and is enabled and not deleted.
    bool HasRowForKind(int kind) const;

    // False without a row.
    bool IsEnabled(int propId) const;
    bool AnyEnabled(std::span<const int> propIds) const;
    // A user-defined property has a row.
    bool HasExtraProperties() const;
    int IndexOf(int propId) const;  // -1 when none
    // The row is live, enabled, and has a column width while it shows the property.
    bool IsShownInView(int propId, int shownPropId) const;

    // Swaps the row with the nearest row above (below) that has a visible tree node, or with the first
    // (last) row when none has. An index without a row above (below) does nothing.
    void MoveUp(int index);
    void MoveDown(int index);
    // Moves the row at the index to right after the row of the property; nothing when either is
    // missing or they are the same row.
    void MoveAfter(int index, int propId);

private:
    template <class Match>
    CObjPropertyInfo* FindFirst(Match match) const;

    std::vector<std::unique_ptr<CObjPropertyInfo>> m_rows;
};
