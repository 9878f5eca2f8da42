#pragma once
// How one value of a report column shows: for each report kind whether it shows, its place among the
// report's grid columns and its sort level; its heading, width, font, alignment, prefix and suffix and
// wrapping; and for a property that names objects of another kind, the properties of those objects
// that show, each as a grid column of its own.

#include "foundation/data/DataArrMap.h"
#include "foundation/xml/DataXml.h"
#include "platform/mfc/values/String.h"

#include <algorithm>
#include <array>
#include <type_traits>

class CGrfxFont;
class CGrfxFontDesc;
class COptFormatReportColumn;

// One property of the linked objects; entries are the same when their properties are.
struct COptFormatReportPropertyForObjToString {
    int m_propId = 0;
    CString m_title;  // empty: the format's title, or the report's own heading

    bool operator==(const COptFormatReportPropertyForObjToString& other) const { return m_propId == other.m_propId; }
};

inline constexpr int kReportKinds = 20;  // every per-kind array is indexed by the report's object kind
template <class T>
using ReportPerKind = std::array<T, kReportKinds>;

// Numbers joined with ",", kind 0 first.
CString JoinKindList(const ReportPerKind<int>& values);
// The kind's comma-separated field, 0 when missing; with singleForAll a text without a comma gives its
// number to every kind.
int KindListValue(const CString& text, int kind, bool singleForAll);

template <class T>
CString FormatKindList(const ReportPerKind<T>& values)
{
    ReportPerKind<int> numbers{};
    std::ranges::transform(values, numbers.begin(), [](T value) { return static_cast<int>(value); });
    return JoinKindList(numbers);
}

template <class T>
void ParseKindList(const CString& text, bool singleForAll, ReportPerKind<T>& values)
{
    for (int kind = 0; kind < kReportKinds; ++kind) {
        const int value = KindListValue(text, kind, singleForAll);
        if constexpr (std::is_same_v<T, bool>)
            values[static_cast<std::size_t>(kind)] = value != 0;
        else
            values[static_cast<std::size_t>(kind)] = value;
    }
}

class COptFormatReportProperty {
public:
    static constexpr int kAlignLeading = 0;
    static constexpr int kAlignCentre = 1;
    static constexpr int kAlignTrailing = 2;

    template <class T>
    using PerKind = ReportPerKind<T>;
    using LinkedList = CDataArrMap<COptFormatReportPropertyForObjToString>;

    COptFormatReportProperty(COptFormatReportColumn* owner, int objKind, int propId);
    // The source's values under another owner.
    COptFormatReportProperty(COptFormatReportColumn* owner, const COptFormatReportProperty& source);
    COptFormatReportProperty(const COptFormatReportProperty&) = delete;
    // Every value; the owner stays.
    COptFormatReportProperty& operator=(const COptFormatReportProperty& other);

    // The shared font, in bold also for the first sort level of the kind; a description given (the print
    // font) stands in for the format's own size, face and style.
    CGrfxFont* GetFont(int kind, int sizeChange, const CGrfxFontDesc* desc = nullptr);
    // Leading and trailing follow the reading direction.
    CString GetAlignmentText() const;
    bool IsVisibleForAnyKind() const;
    // In the schema order of the kind the property links to, the parents first.
    void SortLinkedProperties();

    // The attributes after "i" and "custom", which the column writes.
    void WriteXml(CDataXml::xml_node element) const;
    // What an element lacks reads as "off": no width, no wrap, first place, no linked properties.
    void ReadXml(CDataXml::xml_node element);

    COptFormatReportColumn* GetOwner() const { return m_owner; }

    int m_columnId;
    int m_objKind;
    int m_propId;
    PerKind<bool> m_visible{};
    CString m_title;
    CString m_width = L"10%";
    PerKind<int> m_sortLevel{};  // 0 unsorted, else 1 to 3
    int m_fontSize;  // tenths of a point
    CString m_fontName;
    bool m_bold = false;
    bool m_underline = false;
    bool m_italic = false;
    int m_alignment = kAlignLeading;
    CString m_prefix;
    CString m_suffix;
    bool m_wordWrap = true;
    bool m_newLine = false;
    PerKind<int> m_position{};  // 1 first
    LinkedList m_linked;
    bool m_splitToRows = false;
    bool m_splitToColumns = false;  // print and export only
    CGrfxFont* m_font = nullptr;    // owned by the font cache

private:
    COptFormatReportColumn* m_owner;
};
