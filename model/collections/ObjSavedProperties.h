#pragma once
// A table of property values copied from objects, with which the lists of the database editor copy
// values from objects onto others: rows (one object each) and columns (one property each), each value
// owned. A table folds into one row that adds the values up, or splits a row into one row per
// combination of the references it holds.

#include "foundation/data/DataObjs.h"
#include "model/ObjProperty.h"

#include <map>
#include <memory>
#include <utility>

class CObj;

class CObjSavedProperties {
public:
    // Empties the values, the cells, the rows' objects and the objects saved, and the size.
    void Clear();
    // No value is stored.
    bool IsEmpty() const { return m_values.empty(); }

    int GetRowCount() const { return m_rowCount; }
    int GetColumnCount() const { return m_columnCount; }
    void SetSize(int rows, int columns);

    // An owned copy under the row and the value's property, replacing one there.
    void SetValue(int row, const CObjProperty& value);
    // Null when none.
    const CObjProperty* GetValue(int row, int propId) const;
    // The property a cell shows; 0 removes the cell, and is what a cell without one gives.
    void SetCell(int row, int column, int propId);
    int GetCell(int row, int column) const;
    void SetRowObject(int row, CObj* obj);
    // Null when none.
    CObj* GetRowObject(int row) const;
    // The objects saved, in the order of saving.
    const CDataObjs& GetSavedObjects() const { return m_savedObjects; }

    // The values of the enabled, live rows of the object's schema become the row's, and the object the
    // row's object.
    void SaveObject(int row, CObj& obj);
    // The row's values that may be pasted go onto the object, each as any change of it is set.
    void RestoreObject(int row, CObj& obj) const;
    // Whether a saved value may go onto the object. Never identifiers, deletion, parents, the day
    // selections of period lists and the objects of time scales; the "all" switches of time scales and
    // period lists go as 0; a period takes no filled range, and a start or end time only when no other
    // live period of its list has it already. The value may be changed for pasting.
    static bool CanPaste(CObj& obj, CObjProperty& value);

    // Folds every cell of the other table into row 0: its column shows the cell's property, whose
    // value adds up with CObjProperty::Add, and the cell's row object becomes row 0's. One row remains.
    void CollapseFrom(const CObjSavedProperties& other);
    // Every row of the other table becomes one row per combination of the elements of its reference
    // lists, each such cell then holding one of them as a list: the last column's element changes from
    // one row to the next, the first column's the slowest. Cells of other values are not carried; a
    // row without lists gives one empty row.
    void ExpandFrom(const CObjSavedProperties& other);

    // The rows whose objects are not sets, 0 at the least.
    int CountNonSetRows() const;
    // Every row object is an activity, and all are in one set; or none is in a set.
    bool AllActivitiesInOneSet() const;
    bool AllActivitiesWithoutSet() const;

private:
    using Cell = std::pair<int, int>;  // row, column

    // Whether every row object is an activity whose set passes the test.
    template <class SetTest>
    bool AllActivitiesWhoseSet(SetTest test) const;

    int m_rowCount = 0;
    int m_columnCount = 0;
    CDataObjs m_savedObjects;
    std::map<std::pair<int, int>, std::unique_ptr<CObjProperty>> m_values;  // by row and property id
    std::map<Cell, int> m_cells;
    std::map<int, CObj*> m_rowObjects;
};
