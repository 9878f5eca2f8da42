#pragma once
// The institution's index of objects by the texts users type: per kind, one map from the name and one
// from the short name, folding only the letters A to Z. It also pairs a teacher and a student that
// stand for one person, by equal short names; the pairing lives here until the teachers and students
// keep it themselves. Objects are not owned: each must be taken out before it is destroyed.

#include "platform/mfc/values/String.h"

#include <algorithm>
#include <array>
#include <map>

class CObj;

class CObjSchoolNameIndex {
public:
    // Indexes the object under its name and short name; a key stays with its first holder. The holder
    // of a taken short name is reported, and that of a taken name when the object has no short name.
    void Add(CObj& obj, CObj** holder = nullptr);
    void Remove(CObj& obj);
    void Clear();

    // The object of the kind (-1: the indexed kinds in their order) whose name, or short name, equals
    // the text; null when none.
    CObj* FindByName(const CString& text, int kind) const;
    CObj* FindByShortName(const CString& text, int kind) const;
    // The first object in key order whose name, or short name, begins with the text.
    CObj* FindByNamePrefix(const CString& text, int kind) const;
    CObj* FindByShortNamePrefix(const CString& text, int kind) const;
    // Type-ahead: by name first, then by short name.
    CObj* FindPrefix(const CString& text, int kind) const;

    // The teacher paired with a student, or the student paired with a teacher; null when unpaired.
    CObj* GetLinkedPerson(const CObj& obj) const;

private:
    // Keys in the order of their characters, as strings compare, by the lengths the keys hold instead
    // of measured again at every step of a search; compared in place, as names are a few characters
    // long and a call to the library's comparison costs more than they do.
    struct KeyLess {
        bool operator()(const CString& left, const CString& right) const
        {
            const LPCTSTR leftText = left;
            const LPCTSTR rightText = right;
            return std::lexicographical_compare(leftText, leftText + left.GetLength(), rightText,
                                                rightText + right.GetLength());
        }
    };
    using KeyMap = std::map<CString, CObj*, KeyLess>;
    static constexpr int kIndexKinds = 50;

    // The kind's map of the set, null for a kind that is not indexed.
    static KeyMap* MapOf(std::array<KeyMap, kIndexKinds>& maps, int kind);
    static const KeyMap* MapOf(const std::array<KeyMap, kIndexKinds>& maps, int kind);
    // The text's own map or, for -1, the first hit over the indexed kinds.
    template <class Search>
    static CObj* FindInKinds(int kind, Search search);
    static CObj* FindExact(const KeyMap* map, const CString& text);
    static CObj* FindStart(const KeyMap* map, const CString& text, const CString& (*current)(CObj&));
    static void EraseIfHeld(KeyMap* map, const CString& text, const CObj& obj);
    // With relink, pairs the object with an unpaired partner of its short name; otherwise, or without
    // one, unpairs it and lets its old partner pair anew.
    void LinkTeacherStudent(CObj& obj, bool relink);

    std::array<KeyMap, kIndexKinds> m_names;
    std::array<KeyMap, kIndexKinds> m_shortNames;
    std::map<const CObj*, CObj*> m_persons;
};
