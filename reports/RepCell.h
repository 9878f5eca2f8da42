#pragma once
// The cell of a report row in one column: a free text, objects, or typed values by property id, with
// the marks that the report kinds set. Every change of an attached row's cell is announced to the
// report before and after, so that the sums follow it.

#include "foundation/data/DataObjs.h"
#include "reports/RepCellValue.h"

#include <memory>

class CGrfxFontDesc;
class CObjActivity;
class CRepColumn;
class CRepRow;

class CRepCell : public CRepCellValue {
public:
    CRepCell(CRepRow* row, int columnId) : m_row(row), m_columnId(columnId) {}
    CRepCell(const CRepCell&) = delete;
    virtual ~CRepCell() = default;
    // Content and marks, not the row, the column, the glyph or the own value; the copy computes its
    // texts anew.
    CRepCell& operator=(const CRepCell& other);

    int GetColumnId() const { return m_columnId; }
    CRepRow* GetRow() const { return m_row; }

    void SetText(const CString& newText);
    // Deleted objects are left out.
    void SetObjects(const CDataObjs& objects);
    void AddObjects(const CDataObjs& objects);
    const CDataObjs& GetObjects() const { return m_objects; }
    // One value per property id: a second of the same id replaces the first.
    void SetValue(const CObjProperty& property);
    CRepCellValue* FindValue(int propId) const;

    // Chaining setters of the marks; the colour is the report's of the status role.
    CRepCell& SetColorRole(int role);
    CRepCell& AddFlags(UINT flags);
    CRepCell& SetGlyph(const CString& glyphText);
    CRepCell& SetSortNumber(int number);
    int GetSortNumber() const { return m_sortNumber; }

    // Sets the content again, so that a report the row has just joined counts it.
    void Reapply();

    // The text the cell shows in the column (null: the name of objects), with its colour, image and
    // glyph where asked. A computed column's text is the report's for each object, kept until the
    // column's properties or the objects change; a cell with a text alone keeps it.
    CString GetText(const CRepColumn* column, COLORREF* color = nullptr, int* image = nullptr,
                    CString* glyphText = nullptr);
    CObjProperty GetValue(const CRepColumn* column);
    // The column's font with the style of the cell, the row and the shown value added; nothing that
    // the font has is taken away.
    void ApplyFont(CGrfxFontDesc& font, const CRepColumn& column) const;

private:
    struct CacheKey {
        int propId = 0;
        int secondPropId = 0;
        bool operator==(const CacheKey&) const = default;
    };

    void ChangeObjects(const CDataObjs& objects, bool add);
    // The column's texts are the report's: the cell holds objects, or the column the institution's.
    bool IsComputedIn(const CRepColumn* column) const;
    void FillCache(const CRepColumn& column);
    CString FormatObjects(int propId, int secondPropId) const;
    // An activity's students with those of the row's students column standing for its own.
    CString CountParticipants(CObjActivity& activity) const;

    CRepRow* m_row;
    int m_columnId;
    int m_sortNumber = -1;
    CDataObjs m_objects;
    std::unique_ptr<CRepCellValues> m_values;
    CacheKey m_cacheKey;
    CRepCellValue m_cache;  // of a computed column, for m_cacheKey
};
