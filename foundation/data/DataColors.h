#pragma once
// The colours of one thing (a cell with several lessons shows several), and lists of such sets.

#include "foundation/color/DataColor.h"
#include "platform/mfc/values/Array.h"
#include "platform/mfc/values/List.h"

#include <span>

// Holds one entry, fixed black, when made without a colour.
class CDataColors : public CArray<CDataColor> {
public:
    CDataColors();
    explicit CDataColors(const CDataColor& colour);
    CDataColors(const CDataColors& other);
    CDataColors& operator=(const CDataColors& other);

    void SetSingle(const CDataColor& colour);
    // One fixed colour per item of a separated text of decimal numbers, an item that is no number giving
    // black; a repeated item counts once, as the text list keeps each text once. Entries that were there
    // keep their flags.
    void ParseRgbList(const CString& text);

    // True for an empty array.
    bool IsBlackAndWhiteOnly() const;
    // False for an empty array.
    bool IsUniform() const;

    bool HasEntryWithoutMark1() const { return HasEntry(CDataColor::kMark1, false); }
    bool HasEntryWithoutMark2() const { return HasEntry(CDataColor::kMark2, false); }
    bool HasEntryWithMark2() const { return HasEntry(CDataColor::kMark2, true); }

    void SetMark2(bool set) { SetFlagOnAll(CDataColor::kMark2, set); }
    void SetSoftContrast(bool set) { SetFlagOnAll(CDataColor::kSoftContrast, set); }

    // The other entries keep their order.
    void RemoveMarked1() { RemoveFlagged(CDataColor::kMark1); }
    void RemoveMarked2() { RemoveFlagged(CDataColor::kMark2); }

    void LightenAll(int percent);

private:
    std::span<CDataColor> Entries();
    std::span<const CDataColor> Entries() const;
    bool HasEntry(CDataColor::Flag flag, bool with) const;
    void SetFlagOnAll(CDataColor::Flag flag, bool set);
    void RemoveFlagged(CDataColor::Flag flag);
};

class CDataColorsList : public CList<CDataColors> {
public:
    CDataColorsList() : CList(10) {}

    void Copy(const CDataColorsList& other);
    // All the sets of the list one after the other; empty for an empty list.
    void Flatten(CDataColors& out) const;
};
