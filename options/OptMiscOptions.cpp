/*
 * Stores the grid layout defaults as one element with a child for each value, and puts a layout
 * code into words. The wording depends on the code and also on whether one object, merged objects
 * or separate objects are shown.
 */
#include "options/OptMiscOptions.h"

#include "options/xml/OptXml.h"
#include "vocabulary/KindNames.h"
#include "vocabulary/PhraseLookup.h"

namespace {

constexpr UINT kPhraseHorizontal = 5754;
constexpr UINT kPhraseVertical = 5755;
constexpr UINT kPhrasePeriods = 2503;
constexpr UINT kPhraseTime = 5244;
constexpr UINT kPhraseDays = 3765;
constexpr UINT kPhraseMerged = 5853;

}  // namespace

void COptMiscOptions::WriteXml(CDataXml::xml_node parent) const
{
    // The new element is appended, so the old one has to go first or repeated writes would pile
    // up.
    OptXml::RemoveFirstChild(parent, L"misc-options");
    CDataXml::xml_node element = OptXml::AppendElement(parent, L"misc-options");
    OptXml::AppendInt(element, L"change-xy", m_changeXY);
    OptXml::AppendInt(element, L"change-xy-many", m_changeXYMany);
    OptXml::AppendInt(element, L"merged-objs-schedule-many", m_mergedObjsScheduleMany ? 1 : 0);
    OptXml::AppendInt(element, L"split-cells", m_splitCells ? 1 : 0);
}

void COptMiscOptions::ReadXml(CDataXml::xml_node parent)
{
    const CDataXml::xml_node element = OptXml::FindChild(parent, L"misc-options");
    m_changeXY = OptXml::ChildInt(element, L"change-xy", 0);
    m_changeXYMany = OptXml::ChildInt(element, L"change-xy-many", 0);
    m_mergedObjsScheduleMany = OptXml::ChildInt(element, L"merged-objs-schedule-many", 0) != 0;
    m_splitCells = OptXml::ChildInt(element, L"split-cells", 0) != 0;
}

CString FormatLayoutText(int layout, bool oneObject, int kind, bool merged, bool periods)
{
    const CString days = GetPhrase(kPhraseDays);
    const CString times = GetPhrase(periods ? kPhrasePeriods : kPhraseTime);
    const CString objects = GetKindPluralName(kind);
    const CString mergedMark = L" (" + GetPhrase(kPhraseMerged) + L")";
    // The first argument names what runs across and the second what runs down.
    const auto axes = [](const CString& horizontal, const CString& vertical) {
        return GetPhrase(kPhraseHorizontal) + L": " + horizontal + L"; " + GetPhrase(kPhraseVertical) + L": " + vertical;
    };
    switch (layout) {
    case 0:
        if (oneObject)
            return axes(days, times);
        // Separate objects share the axis of the days, whereas the merged mark goes to the other
        // axis: days across, times (merged) down. Layout 4 mirrors this with the times across.
        return merged ? axes(days, times + mergedMark) : axes(days + L"+" + objects, times);
    case 1:
        // Periods across never merge.
        return oneObject ? axes(times, days) : axes(times, days + L"+" + objects);
    // Here and in layout 3 the objects have an axis to themselves, so neither oneObject nor merged
    // changes the text.
    case 2:
        return axes(days + L"+" + times, objects);
    case 3:
        return axes(objects, days + L"+" + times);
    case 4:
        if (oneObject)
            return axes(times, days);
        return merged ? axes(times, days + mergedMark) : axes(times + L"+" + objects, days);
    default:
        return CString();
    }
}
