#pragma once
// The program's two-dimensional array: rows, each a framework array of the same number of columns.
// Resizing to the size it has changes nothing; otherwise rows are made or dropped and every row is
// sized to the columns, new elements value-initialised. An index outside the rows or columns raises
// the framework's invalid-argument exception.

#include "platform/mfc/values/Array.h"
#include "platform/mfc/values/InvalidArgException.h"

#include <memory>
#include <vector>

template <class T>
class CDataTwoDimArray {
public:
    int GetRows() const { return m_rows; }
    int GetCols() const { return m_cols; }

    void Resize(int rows, int cols)
    {
        if (rows < 0 || cols < 0)
            AfxThrowInvalidArgException();
        if (rows == m_rows && cols == m_cols)
            return;
        m_data.resize(static_cast<size_t>(rows));
        for (std::unique_ptr<CArray<T>>& row : m_data) {
            if (row == nullptr)
                row = std::make_unique<CArray<T>>();
            row->SetSize(cols);
        }
        m_rows = rows;
        m_cols = cols;
    }

    T& At(int row, int col) { return Row(row).GetAt(col); }
    const T& At(int row, int col) const { return Row(row).GetAt(col); }

    // Every element becomes the value.
    void Fill(const T& value)
    {
        for (std::unique_ptr<CArray<T>>& row : m_data) {
            for (INT_PTR col = 0; col < row->GetSize(); ++col)
                (*row)[col] = value;
        }
    }

private:
    CArray<T>& Row(int row) const
    {
        if (row < 0 || row >= m_rows)
            AfxThrowInvalidArgException();
        return *m_data[static_cast<size_t>(row)];
    }

    std::vector<std::unique_ptr<CArray<T>>> m_data;
    int m_rows = 0;
    int m_cols = 0;
};
