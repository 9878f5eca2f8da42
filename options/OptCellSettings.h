#pragma once
// The cell options of one object type: the text formats of its four kinds of grid cell, and the
// switches for merging, highlighting, small text and canceled cells.

#include "foundation/xml/DataXml.h"
#include "options/OptFormatTextCell.h"

#include <array>

// The switches, with the defaults of a fresh record.
struct COptCellSwitches {
    int sameAsDefault = 1;  // the default record is used in this one's place
    int hideSameObjectName = 1;
    int mergeActivityCells = 1;
    int mergeSetCells = 1;
    int mergeSubjectCells = 0;
    int mergeExtracurricularCells = 1;
    int mergeConsecutiveLessonCells = 1;
    int highlightMissingView = 1;
    int highlightMissing = 0;  // when printing and exporting
    int mergedObjsSchedule = 0;
    int autoLowerGridFont = 1;
    int smallestFontSize = 60;  // tenths of a point
    int canForceAngle = 1;
    int minCellLines = 1;
    int showChangeIndication = 1;
    int canceledCells = 2;  // 0 empty, 1 marked canceled, 2 struck through
    int gradientColors = 1;

    bool operator==(const COptCellSwitches&) const = default;
};

class COptCellSettings {
public:
    static constexpr int kFormats = 4;
    // The formats' keys: a lesson, an object heading, a day heading, a period heading.
    static constexpr std::array<int, kFormats> kFormatKeys = {30, 31, 11, 13};
    static constexpr int kKeyCell = 30;
    static constexpr int kKeyObjectTitle = 31;
    static constexpr int kKeyDay = 11;
    static constexpr int kKeyPeriod = 13;

    COptCellSettings();

    void Reset();
    // The switches only.
    void CopySwitches(const COptCellSettings& other);
    void Assign(const COptCellSettings& other);
    void ArrangeFormats();
    // Every font larger or smaller by the step.
    void Zoom(int step);

    // The key's format, or the fallback of a fresh format for any other key.
    COptFormatTextCell& GetFormat(int key);
    const COptFormatTextCell& GetFormat(int key) const;
    COptFormatTextCell& GetFormatAt(int index) { return m_formats[index]; }
    const COptFormatTextCell& GetFormatAt(int index) const { return m_formats[index]; }

    // "cell-options" with the switches that differ from a fresh record, then "cell-formatting".
    void WriteXml(CDataXml::xml_node parent) const;
    // Whether the parent held a "cell-formatting".
    bool ReadXml(CDataXml::xml_node parent);

    int m_objectType = -1;
    COptCellSwitches m_switches;

private:
    std::array<COptFormatTextCell, kFormats> m_formats;
    COptFormatTextCell m_fallback;
};
