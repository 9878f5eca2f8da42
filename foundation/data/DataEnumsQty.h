#pragma once
// A multiset of enumeration values: each value maps to its non-zero count. An entry whose count comes
// to 0 is removed.

#include "platform/mfc/values/Map.h"

template <class T>
class CDataArrMap;

class CDataEnumsQty : public CMap<int, int, int, int> {
public:
    CDataEnumsQty() : CMap(10) {}

    // The count becomes the old one (0 when absent) plus n.
    void Add(int value, int n);
    void Subtract(int value, int n) { Add(value, -n); }
    void AddOne(int value) { Add(value, 1); }
    void AddEach(const CDataArrMap<int>& values);
    void AddAll(const CDataEnumsQty& other);
    void SubtractAll(const CDataEnumsQty& other);
    void Copy(const CDataEnumsQty& other);

    // -1 when there is no entry.
    int GetMinValue() const;
    int GetMaxValue() const;
    // Adds every value that has an entry to out, in the map's order, and answers out's count.
    int GetValues(CDataArrMap<int>& out) const;

private:
    void AddEntries(const CDataEnumsQty& other, int sign);
    int GetExtremeValue(bool max) const;
};
