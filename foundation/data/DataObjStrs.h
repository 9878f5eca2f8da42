#pragma once
// A list of distinct, non-empty texts, each with an optional number and colour (the departments of an
// object, the parts of a split text). Its tag holds the kind of separator its text was split at, which
// chooses how Format joins it.

#include "foundation/data/DataArrMap.h"
#include "foundation/data/DataObjStr.h"
#include "platform/mfc/values/List.h"

class CCtrlTreeChoices;
class CDataTree;
class CObjTextFormat;

class CDataObjStrs : public CDataArrMap<CDataObjStr> {
public:
    // Options of FromText: each takes a character out of the separators, but kLineEndsSeparate, which
    // adds CR and LF.
    enum : int {
        kCommaJoins = 0x0001,
        kSemicolonJoins = 0x0002,
        kSlashJoins = 0x0004,
        kStarJoins = 0x0008,
        kAtJoins = 0x0010,
        kLineEndsSeparate = 0x0100,
        kBracketsJoin = 0x0200,
    };

    CDataObjStrs() = default;
    explicit CDataObjStrs(const CString& text, int options = 0, wchar_t separator = 0, bool parseNumbers = false,
                          bool parseColors = false);

    // Splits the text at a caller's separator, or at any of ",", "/", ";", "*", "@" and the six brackets
    // less those the options take out. A part in double quotes keeps its separators; one blank after a
    // separator is skipped; empty and repeated parts are dropped. The tag becomes the kind of the last
    // separator that has one (";" 0x2, "*" 0x8, "@" 0x80, ")" 0x100, "]" 0x200, "}" 0x400, "(" 0x800,
    // "[" 0x1000, "{" 0x2000; 1 when none). An empty text leaves the list empty with its tag as it was.
    void FromText(const wchar_t* text, int length, int options, wchar_t separator, bool parseNumbers, bool parseColors);
    void FromText(const CString& text, int options, wchar_t separator, bool parseNumbers, bool parseColors);
    // Whether FromText, with the options and no separator of the caller's, reads the text as one element
    // that is the text as it stands, with the tag 1: it is not empty, and nothing in it is a quote or
    // cuts it.
    static bool IsSingleElement(const wchar_t* text, int length, int options);
    // The elements joined by the descriptor's separator, or by the tag: ", " for bit 0x1 or 0x8, else
    // "; " for bit 0x2, else nothing. An element that holds a separator is written in double quotes, so
    // that the splitter reads it back whole.
    CString Format(const CObjTextFormat& format) const;

    void ToStringList(CStringList& out) const;
    // Numbers and colours are not read from the strings.
    void SetFromStringList(const CStringList& strings);

    // Checks the row whose text is the whole list; without one, for every text A:B:C, the row C below
    // the row B below the row A (ignoring case; a part not found searches the next from the top).
    void MarkTreeItems(CCtrlTreeChoices& out, CDataTree& tree) const;

    // The index of the first element whose text the other list holds; 0 for the list itself; -1 when
    // none.
    int FindAnyOf(const CDataObjStrs& other) const;
    bool Intersects(const CDataObjStrs& other) const { return FindAnyOf(other) != -1; }
    // The number of the element with that text, 0 when there is none.
    int GetNumberOf(const CDataObjStr& element) const;
    // Sets the number of the element with that text, adding it when missing; a number of 0 with
    // removeWhenZero removes the element instead.
    void SetNumberOf(const CDataObjStr& element, bool removeWhenZero);
};
