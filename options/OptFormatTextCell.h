#pragma once
// The whole text format of one kind of grid cell (a lesson, an object heading, a day or a period
// heading): a format for each of the fifteen object kinds such a cell shows, and the nine places that
// Arrange fills with the visible properties in drawing order.

#include "foundation/xml/DataXml.h"
#include "options/OptFormatTextCellObj.h"
#include "options/OptFormatTextCellPart.h"

#include <array>

class CDC;

class COptFormatTextCell {
public:
    static constexpr int kKinds = 15;
    // The object kinds that have a format, in the order they are arranged and written.
    static constexpr std::array<int, kKinds> kKindKeys = {0, 1, 2, 37, 38, 3, 26, 4, 5, 6, 7, 30, 31, 11, 13};
    static constexpr int kSmallestFontSize = 60;
    static constexpr int kLargestFontSize = 300;

    COptFormatTextCell();
    COptFormatTextCell(const COptFormatTextCell& other);
    COptFormatTextCell& operator=(const COptFormatTextCell& other);

    // The view key and every object format, then arranged.
    void CopyFrom(const COptFormatTextCell& other);
    // The fallback format for a kind outside the fifteen.
    COptFormatTextCellObj& GetTextCellFormat(int kind);
    const COptFormatTextCellObj& GetTextCellFormat(int kind) const;
    COptFormatTextCellObj& GetAt(int index) { return m_objects[index]; }

    // Rebuilds the nine places from the visible, enabled properties and numbers them.
    void Arrange();
    int GetArrangedCount() const;
    const COptFormatTextCellProperty* FindArrangedProperty(int propId) const;
    // The greatest height of "W" over the visible fonts resized as GetSmallestFontSize resizes them.
    int GetLineHeight(CDC* dc, int step, int floor) const;
    // Every property's size by the step, kept within the smallest and largest sizes.
    void ChangeFontSize(int step);

    // One "o" element per object format that is not fresh.
    void WriteXml(CDataXml::xml_node parent) const;
    void ReadXml(CDataXml::xml_node element);

    const COptFormatTextCellPart& GetPosition(int index) const { return m_positions[index]; }

    int m_viewKey = 30;

private:
    void Place(COptFormatTextCellProperty* format);

    std::array<COptFormatTextCellObj, kKinds> m_objects;
    COptFormatTextCellObj m_fallback;
    std::array<COptFormatTextCellPart, COptFormatTextCellPart::kPositions> m_positions;
};
