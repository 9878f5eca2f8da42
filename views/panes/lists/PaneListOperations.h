#pragma once
// The operation codes of WM_APP_THREAD_CALL that the side pane's list windows answer for the jobs of
// their queues. Each record's slots point at the job's own variables in the order given; a result
// goes through the record's result pointer.

#include "foundation/threads/UtilWorkingThreadMessageData.h"

#include <cstddef>

// The argument in the record's slot, and a result written where the record points.
template <class Value>
Value& OperationArgument(CUtilWorkingThreadMessageData& data, int index)
{
    return *static_cast<Value*>(data.m_slots[static_cast<std::size_t>(index)]);
}

template <class Value>
void AnswerOperation(CUtilWorkingThreadMessageData& data, const Value& value)
{
    if (data.m_result != nullptr)
        *static_cast<Value*>(data.m_result) = value;
}

// The activities list.
namespace ActivitiesListOperation {
inline constexpr int kShowRows = 0;         // first row, last row, int flags: a row is hidden unless its flag is 0
inline constexpr int kIsRowHidden = 1;      // row; result: bool
inline constexpr int kRowOfObject = 2;      // object; result: the row, -1 without one
inline constexpr int kObjectOfRow = 3;      // row; result: the object
inline constexpr int kRowDataOfRow = 4;     // row; result: the row data
inline constexpr int kRowOfRowData = 5;     // row data; result: the row
inline constexpr int kRowCount = 6;         // result: int
inline constexpr int kRowBlock = 7;         // row, first row out, last row out; result: bool
inline constexpr int kHoldUpdates = 8;      // int: 1 holds the grid's updates, 0 releases them
inline constexpr int kPaintState = 9;       // row, CSchedFilter, bool skip hidden
inline constexpr int kResetState = 10;      // row
inline constexpr int kRedraw = 11;
inline constexpr int kScheduledQuantity = 12;  // CObjActivity*, terms, days, int* percent; result: CObjQuantity
}  // namespace ActivitiesListOperation

// The changes list.
namespace ChangesListOperation {
inline constexpr int kShowRows = 0;     // first row, last row, int flags: 1 hidden, 0 shown
inline constexpr int kRowCount = 1;     // result: int
inline constexpr int kRemoveRow = 2;    // row
inline constexpr int kGetRowInfo = 3;   // row, object out, range out, type word out
inline constexpr int kAddObjectRows = 4;   // row, object; result: int
inline constexpr int kAddSectionRows = 5;  // row, object, key; result: int
inline constexpr int kSortRows = 6;
inline constexpr int kRedraw = 7;
inline constexpr int kUpdateEmptyText = 8;
}  // namespace ChangesListOperation

// The conflicts list.
namespace ConflictsListOperation {
inline constexpr int kShowRows = 0;     // first row, last row, int flags: 1 hidden, 0 shown
inline constexpr int kRowCount = 1;     // result: int
inline constexpr int kClear = 2;
inline constexpr int kGetRowInfo = 3;   // row, object out, range out, kind word out, partner out
inline constexpr int kRemoveRow = 4;    // row
inline constexpr int kBeginAdding = 5;  // result: the row count, the truncation mark cleared
inline constexpr int kAddObjectRows = 6;       // row, object; result: int
inline constexpr int kAddPartnerRows = 7;      // row, object, key; result: int
inline constexpr int kAddPartnerListRows = 8;  // row, object, keys; result: int
inline constexpr int kSortRows = 9;
inline constexpr int kRedraw = 10;
inline constexpr int kUpdateEmptyText = 11;
}  // namespace ConflictsListOperation
