#pragma once
// The extra value that a cell's style carries for its cell control: a small typed value. Each
// control reads only the kind it expects and takes any other kind as none, so a cell given the
// wrong kind draws as a cell without one instead of having a colour called or a code followed as a
// pointer. The grid never owns what the pointers point to: the list that sets them keeps them alive
// as long as its cells name them.

#include "platform/gdi/handles/GdiTypes.h"
#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

#include <optional>
#include <variant>

class CGXControl;
class CGXGridCore;
class CWnd;

// The images that an image cell draws by index.
class CGXItemImages {
public:
    virtual ~CGXItemImages() = default;
    // The width of an image drawn at that height.
    virtual int GetImageWidth(int height) const = 0;
    // The tint is a colour, or CLR_INVALID for the image's own colours.
    virtual void DrawImage(HDC dc, int index, int x, int y, int size, COLORREF tint) const = 0;
};

// The base of the records that a marker cell draws; a control takes the record it reads by its
// own derived type.
class CGXItemRecord {
public:
    virtual ~CGXItemRecord() = default;
};

// Fills the drop list of a combo box cell with its items: (control, grid, row, column, the cell's
// value, the list window).
using GXFillCallback = void (*)(CGXControl* control, CGXGridCore* grid, int row, int col, const CString& value,
    CWnd* list);

class CGXItemData {
public:
    enum class Kind { none, integer, colour, images, fill, record };

    CGXItemData() = default;
    static CGXItemData Integer(int value);
    static CGXItemData Colour(COLORREF colour);
    // A null pointer makes no value.
    static CGXItemData Images(const CGXItemImages* images);
    static CGXItemData Fill(GXFillCallback callback);
    static CGXItemData Record(CGXItemRecord* record);

    Kind GetKind() const { return static_cast<Kind>(m_value.index()); }
    std::optional<int> GetInteger() const;
    std::optional<COLORREF> GetColour() const;
    const CGXItemImages* GetImages() const;
    GXFillCallback GetFill() const;
    // The record when it is one of that type.
    template <class Record>
    Record* GetRecord() const
    {
        const auto* record = std::get_if<static_cast<int>(Kind::record)>(&m_value);
        return record ? dynamic_cast<Record*>(*record) : nullptr;
    }

    bool operator==(const CGXItemData& other) const = default;

private:
    // In the order of Kind.
    std::variant<std::monostate, int, COLORREF, const CGXItemImages*, GXFillCallback, CGXItemRecord*> m_value;
};
