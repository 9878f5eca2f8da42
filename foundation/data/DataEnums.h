#pragma once
// A set of enumeration values (days of the week, kinds, grades) with its display texts, shown and read
// through a tree of choices whose rows carry the values as their data words. -1 is never held. The
// vocabulary's days list stands for the days of the week, 0 Sunday to 6 Saturday, named by its phrases.

#include "foundation/data/DataArrMap.h"
#include "platform/mfc/values/String.h"

#include <initializer_list>

class CCtrlTreeChoices;
class CDataTree;

class CDataEnums : public CDataArrMap<int> {
public:
    CDataEnums() : CDataArrMap(0, -1) {}
    // In their order; -1 and repeated values are dropped.
    CDataEnums(std::initializer_list<int> values);

    // Through the days list: the day's short or full name, or with numeric its number counted from 1;
    // empty for a value that is no day. Through another tree: the text of the row whose data word is the
    // value, or with numeric the row's text in column 1 (the value + 1 when that is empty); empty when no
    // row carries it. Without a tree: the value, or with numeric the value + 1.
    static CString FormatValue(int value, CDataTree* tree, bool shortNames, bool numeric);
    // The vocabulary's name of a day of the week, 0 Sunday; empty for a value that is no day.
    static CString GetWeekdayName(int day, bool shortName);
    // The texts of the values that are not empty, joined with ", ", in the order of the week through the
    // days list and ascending through any other tree. The set itself keeps its order: it is what is stored.
    CString Format(CDataTree* tree, bool shortNames, bool numeric) const;
    // Adds a value for each item of a separated text: the data word of the tree's first row that has the
    // item's text in any column (ignoring case), else, for an item that begins with a digit, its number.
    // Other items are ignored; the values held stay.
    void FromText(const CString& text, CDataTree* tree);

    // out becomes a plain check of the row that carries each value, in the set's order; a value that no
    // row carries is left out.
    void ToObjs(CCtrlTreeChoices& out, CDataTree& tree) const;
    // The set becomes the data words of the rows that the choices check, in their order.
    void FromChoices(const CCtrlTreeChoices& choices);

    // The values taken as days of the week, in the order of the configured week.
    void SortDays();
    // -1 when empty.
    int GetMax() const;
    // Negative when this set goes first: an empty set after any other, then the smaller largest value,
    // then the smaller count.
    int CompareByMax(const CDataEnums& other) const;
};
