/*
 * Keeps the cell options of one object type and moves them to and from XML. One table of keys
 * drives both directions for the switches, while the four text formats read and write themselves.
 * Reading starts from the defaults because writing leaves out the switches that equal them, and it
 * ends by arranging the formats, whose drawing order and fonts are otherwise out of date.
 */
#include "options/OptCellSettings.h"

#include "options/xml/OptXml.h"
#include "vocabulary/KeywordTables.h"

#include <algorithm>
#include <iterator>

namespace {

// Ties an XML key to its switch through a member pointer; a switch missing from the table would be
// neither written nor read.
struct CSwitchKey {
    LPCTSTR key;
    int COptCellSwitches::*value;
};

// In the order they are written.
constexpr CSwitchKey kSwitchKeys[] = {
    {L"same-as-default", &COptCellSwitches::sameAsDefault},
    {L"auto-lower-grid-font", &COptCellSwitches::autoLowerGridFont},
    {L"can-force-angle", &COptCellSwitches::canForceAngle},
    {L"hide-same-object-name", &COptCellSwitches::hideSameObjectName},
    {L"highlight-missing-view", &COptCellSwitches::highlightMissingView},
    {L"highlight-missing", &COptCellSwitches::highlightMissing},
    {L"merge-set-cells", &COptCellSwitches::mergeSetCells},
    {L"merge-subject-cells", &COptCellSwitches::mergeSubjectCells},
    {L"merge-activity-cells", &COptCellSwitches::mergeActivityCells},
    {L"merge-extracurricular-cells", &COptCellSwitches::mergeExtracurricularCells},
    {L"merge-consecutive-lesson-cells", &COptCellSwitches::mergeConsecutiveLessonCells},
    {L"merged-objs-schedule", &COptCellSwitches::mergedObjsSchedule},
    {L"smallest-font-size", &COptCellSwitches::smallestFontSize},
    {L"min-cell-lines", &COptCellSwitches::minCellLines},
    {L"show-change-indication", &COptCellSwitches::showChangeIndication},
    {L"canceled-cells", &COptCellSwitches::canceledCells},
    {L"gradient-colors", &COptCellSwitches::gradientColors},
};

}  // namespace

COptCellSettings::COptCellSettings()
{
    Reset();
}

void COptCellSettings::Reset()
{
    for (int i = 0; i < kFormats; ++i) {
        m_formats[i] = COptFormatTextCell();
        // The assignment above brings in a fresh format's view key of 30, so the real key is set
        // after it.
        m_formats[i].m_viewKey = kFormatKeys[i];
    }
    m_switches = COptCellSwitches();
}

void COptCellSettings::CopySwitches(const COptCellSettings& other)
{
    m_switches = other.m_switches;
}

// m_objectType and the fallback format keep their own values.
void COptCellSettings::Assign(const COptCellSettings& other)
{
    // Each format copied is arranged.
    m_formats = other.m_formats;
    CopySwitches(other);
}

void COptCellSettings::ArrangeFormats()
{
    std::ranges::for_each(m_formats, &COptFormatTextCell::Arrange);
}

void COptCellSettings::Zoom(int step)
{
    for (COptFormatTextCell& format : m_formats) {
        // This changes only the stored sizes; Arrange then updates the fonts of the properties it
        // places.
        format.ChangeFontSize(step);
        format.Arrange();
    }
}

COptFormatTextCell& COptCellSettings::GetFormat(int key)
{
    // Key 11 is found at index 2. Unknown keys share one fallback, so a change made through one of
    // them shows for the others too.
    const auto found = std::ranges::find(kFormatKeys, key);
    return found != kFormatKeys.end() ? m_formats[std::distance(kFormatKeys.begin(), found)] : m_fallback;
}

const COptFormatTextCell& COptCellSettings::GetFormat(int key) const
{
    return const_cast<COptCellSettings&>(*this).GetFormat(key);
}

void COptCellSettings::WriteXml(CDataXml::xml_node parent) const
{
    OptXml::RemoveFirstChild(parent, L"cell-options");
    CDataXml::xml_node options = OptXml::AppendElement(parent, L"cell-options");
    // A smallestFontSize of 80 is written and the default 60 is not, so changing a default also
    // changes how saved settings read back.
    const COptCellSwitches fresh;
    for (const CSwitchKey& each : kSwitchKeys)
        if (m_switches.*each.value != fresh.*each.value)
            OptXml::AppendInt(options, each.key, m_switches.*each.value);
    OptXml::RemoveFirstChild(parent, L"cell-formatting");
    CDataXml::xml_node formatting = OptXml::AppendElement(parent, L"cell-formatting");
    for (int i = 0; i < kFormats; ++i) {
        CDataXml::xml_node cell = OptXml::AppendElement(formatting, L"c");
        cell.append_attribute(L"type", g_strObjKindKeywords.GetKeyword(kFormatKeys[i]));
        m_formats[i].WriteXml(cell);
    }
}

bool COptCellSettings::ReadXml(CDataXml::xml_node parent)
{
    Reset();
    const CDataXml::xml_node options = OptXml::FindChild(parent, L"cell-options");
    for (const CSwitchKey& each : kSwitchKeys)
        m_switches.*each.value = OptXml::ChildInt(options, each.key, m_switches.*each.value);
    // Any non-zero number in the XML counts as on.
    m_switches.showChangeIndication = m_switches.showChangeIndication != 0 ? 1 : 0;
    const CDataXml::xml_node formatting = OptXml::FindChild(parent, L"cell-formatting");
    for (unsigned i = 0; i < formatting.child_count(); ++i) {
        const CDataXml::xml_node cell = formatting.child_at(i);
        if (cell.kind() != CDataXml::node_element)
            continue;
        const int key = ObjKindFromKeyword(OptXml::AttributeText(cell, L"type"));
        // An unknown type is skipped here, since GetFormat would have it read into the shared
        // fallback.
        if (std::ranges::find(kFormatKeys, key) != kFormatKeys.end())
            GetFormat(key).ReadXml(cell);
    }
    ArrangeFormats();
    return !formatting.empty();
}
