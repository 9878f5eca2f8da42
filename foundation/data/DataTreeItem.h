#pragma once
// One row of a tree: the object it stands for, its image, style word (check-box kind and options), line
// flags, background and row merging, and one cell per column with the cell's text and text style. Plain
// data: the tree control reads and writes it; it never draws. Every cell operation takes a column index,
// and a column outside the cells makes a setter do nothing and a getter give its empty answer.

#include "foundation/data/DataStringID.h"
#include "foundation/data/DataTreeImage.h"
#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

#include <atomic>
#include <memory>
#include <utility>
#include <vector>

class CDataObjs;
class CObj;

inline constexpr COLORREF kTreeNoColor = 0xFFFFFFFF;

struct CDataTreeCell {
    enum Style : WORD {
        kBold = 0x0001,
        kUnderline = 0x0002,
        kItalic = 0x0004,
        kStrikeOut = 0x0008,
        kLink = 0x0010,
        kOwnEditKind = 0x0020,    // the cell's edit kind applies instead of the column's
        kTextFromOwner = 0x0040,  // the text is asked from the tree's owner when shown or sorted
        kLinkButton = 0x0080,     // a link drawn as a filled button; set and cleared with kLink
        kHighlight = 0x0200,
        kDisabled = 0x0400,       // greyed; in column 0 the row cannot be selected
        kLeftAligned = 0x0800,
    };

    CDataStringID text;                     // a phrase id is read in the language of the moment
    const CString* externalText = nullptr;  // owned elsewhere; stands in for the text while set
    COLORREF color = kTreeNoColor;          // none: the control's default
    WORD style = 0;
    BYTE editKind = 0;
    BYTE span = 255;  // following columns covered; 255: the column's default
};

class CDataTreeItem {
public:
    enum Flag : BYTE {
        kObjectItem = 0x01,  // the object pointer is a CObj that sorting and object links use
        kReadOnlyCheck = 0x02,
        kRowLineOn = 0x04,   // a line under the row even when the control draws none
        kRowLineOff = 0x08,  // no line under the row even when the control draws them
        kColumnLines = 0x10,
        kAutoMerge = 0x20,   // the row grows over following siblings as far as its wrapped text needs
    };
    enum Style : DWORD {
        kIndependentCheck = 0x8000,  // a plain click toggles it, and it stays when another row gets checked
    };

    CDataTreeItem();
    virtual ~CDataTreeItem();
    CDataTreeItem(const CDataTreeItem&) = delete;
    CDataTreeItem& operator=(const CDataTreeItem&) = delete;

    DWORD GetData() const { return m_data; }
    void SetData(DWORD data) { m_data = data; }
    CObj* GetObject() const { return m_object; }
    // The object of an object row, else null.
    CObj* GetItemObject() const { return HasFlag(kObjectItem) ? m_object : nullptr; }
    void SetObject(CObj* object) { m_object = object; }
    // Background image updates write the image's state and stamp it with the number of their update;
    // a stamp of -1 never goes stale. They write the options and the stamp on their worker while the
    // control paints: both are read and written here as relaxed atomics, which is all painting needs.
    CDataTreeImage& GetImage() { return m_image; }
    const CDataTreeImage& GetImage() const { return m_image; }
    DWORD GetImageOptions() const
    {
        return std::atomic_ref<DWORD>(const_cast<DWORD&>(m_image.options)).load(std::memory_order_relaxed);
    }
    void SetImageOptions(DWORD options)
    {
        std::atomic_ref<DWORD>(m_image.options).store(options, std::memory_order_relaxed);
    }
    int GetImageStamp() const { return m_imageStamp.load(std::memory_order_relaxed); }
    void SetImageStamp(int stamp) { m_imageStamp.store(stamp, std::memory_order_relaxed); }
    DWORD GetStyle() const { return m_style; }
    void SetStyle(DWORD style) { m_style = style; }
    bool HasFlag(Flag flag) const { return (m_flags & flag) != 0; }
    void SetFlag(Flag flag, bool on);
    COLORREF GetBackground() const { return m_background; }
    void SetBackground(COLORREF color) { m_background = color; }
    // The colour shown as a swatch before the row's text, and its width in pixels (0: no swatch).
    COLORREF GetSwatchColor() const { return m_swatchColor; }
    int GetSwatchWidth() const { return m_swatchWidth; }
    void SetColorSwatch(COLORREF color, int width)
    {
        m_swatchColor = color;
        m_swatchWidth = width;
    }
    // The objects the row refers to besides its own; made empty on demand with create, else null
    // until then.
    CDataObjs* GetRelatedObjects(bool create);
    void DeleteRelatedObjects();

    // A different count replaces every cell with a default one; the same count keeps them.
    void SetCellCount(int count);
    int GetCellCount() const { return static_cast<int>(m_cells.size()); }
    CDataTreeCell* GetCell(int column);
    const CDataTreeCell* GetCell(int column) const;

    // The external text while one is set, else the cell's own.
    CString GetCellText(int column) const;
    // Clears the external text.
    void SetCellText(int column, CDataStringID text);
    // Null clears it.
    void SetCellTextBuffer(int column, const CString* text);
    // -1 leaves the cell empty.
    void SetCellNumber(int column, int number);
    CString GetText() const { return GetCellText(0); }
    void SetText(CDataStringID text) { SetCellText(0, std::move(text)); }

    void SetCellColor(COLORREF color, int column);
    // Outside the cells: the theme's default text colour, never kTreeNoColor.
    COLORREF GetCellColor(int column) const;

    void SetCellBold(bool on, int column) { SetCellStyle(CDataTreeCell::kBold, on, column); }
    bool IsCellBold(int column) const { return HasCellStyle(CDataTreeCell::kBold, column); }
    void SetCellUnderline(bool on, int column) { SetCellStyle(CDataTreeCell::kUnderline, on, column); }
    bool IsCellUnderline(int column) const { return HasCellStyle(CDataTreeCell::kUnderline, column); }
    void SetCellItalic(bool on, int column) { SetCellStyle(CDataTreeCell::kItalic, on, column); }
    bool IsCellItalic(int column) const { return HasCellStyle(CDataTreeCell::kItalic, column); }
    void SetCellStrikeOut(bool on, int column) { SetCellStyle(CDataTreeCell::kStrikeOut, on, column); }
    bool IsCellStrikeOut(int column) const { return HasCellStyle(CDataTreeCell::kStrikeOut, column); }
    void SetCellLink(bool on, int column) { SetCellStyle(CDataTreeCell::kLink, on, column); }
    bool IsCellLink(int column) const { return HasCellStyle(CDataTreeCell::kLink, column); }
    void SetCellLinkButton(bool on, int column)
    {
        SetCellStyle(CDataTreeCell::kLink | CDataTreeCell::kLinkButton, on, column);
    }
    bool IsCellLinkButton(int column) const { return HasCellStyle(CDataTreeCell::kLinkButton, column); }
    void SetCellHighlight(bool on, int column) { SetCellStyle(CDataTreeCell::kHighlight, on, column); }
    bool IsCellHighlight(int column) const { return HasCellStyle(CDataTreeCell::kHighlight, column); }
    bool IsCellDisabled(int column) const { return HasCellStyle(CDataTreeCell::kDisabled, column); }
    void SetCellLeftAligned(bool on, int column) { SetCellStyle(CDataTreeCell::kLeftAligned, on, column); }
    bool IsCellLeftAligned(int column) const { return HasCellStyle(CDataTreeCell::kLeftAligned, column); }
    void SetCellTextCallback(int column, bool on) { SetCellStyle(CDataTreeCell::kTextFromOwner, on, column); }
    bool IsCellTextCallback(int column) const { return HasCellStyle(CDataTreeCell::kTextFromOwner, column); }

    // First to last inclusive (last -1: the first only); columns outside the cells are skipped.
    void SetCellsDisabled(bool on, int first, int last);

    // The kind is stored also when own is false.
    void SetCellEditKind(bool own, BYTE kind, int column);
    // Writes the stored kind; true when it applies instead of the column's.
    bool GetCellEditKind(int column, BYTE& kind) const;

    void SetCellSpan(int column, BYTE span);
    // 0 outside the cells.
    BYTE GetCellSpan(int column) const;

    // A row line on clears the row-line-off flag and the other way round.
    void SetRowLines(bool rowLine, bool columnLines);
    bool IsReadOnly() const { return HasFlag(kReadOnlyCheck); }
    void SetAutoSpan(bool on) { SetFlag(kAutoMerge, on); }
    bool IsAutoSpan() const { return HasFlag(kAutoMerge); }
    // Positive n: the row covers the n following sibling rows; -1, -2, ...: the first, second, ... row
    // covered by an earlier one.
    void SetMergedRows(signed char rows) { m_mergedRows = rows; }
    int GetMergedRows() const { return m_mergedRows; }

private:
    void SetCellStyle(WORD bits, bool on, int column);
    bool HasCellStyle(WORD bits, int column) const;

    DWORD m_data = 0;  // the owner's word; for object rows the object's kind
    CObj* m_object = nullptr;
    std::unique_ptr<CDataObjs> m_relatedObjects;
    CDataTreeImage m_image;
    std::atomic<int> m_imageStamp = 0;
    DWORD m_style = 0;
    BYTE m_flags = 0;
    COLORREF m_background = kTreeNoColor;
    COLORREF m_swatchColor = kTreeNoColor;
    int m_swatchWidth = 0;
    signed char m_mergedRows = 0;
    std::vector<CDataTreeCell> m_cells;
};
