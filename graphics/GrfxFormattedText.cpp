#include "graphics/GrfxFormattedText.h"

#include "graphics/GrfxFont.h"

#include <iterator>

namespace {

bool KeysAllFiltered(const CGrfxFormattedTextSection& section, const CDataArrMap<int>& filter)
{
    for (int i = 0; i < section.subSections.GetCount(); ++i) {
        if (filter.Find(section.subSections.GetAt(i).key) < 0)
            return false;
    }
    return true;
}

}  // namespace

CGrfxFormattedText::CGrfxFormattedText(const CGrfxFormattedText& other)
    : sections(other.sections)
    , defaultFlags(other.defaultFlags)
    , angle(other.angle)
    , angleOverride(other.angleOverride)
    , lastRect(other.lastRect)
{
}

CGrfxFormattedText& CGrfxFormattedText::operator=(const CGrfxFormattedText& other)
{
    sections = other.sections;
    defaultFlags = other.defaultFlags;
    angle = other.angle;
    angleOverride = other.angleOverride;
    lastRect = other.lastRect;
    return *this;
}

void CGrfxFormattedText::AppendFormattedTextSection(const CGrfxFormattedTextSection& section)
{
    if (!sections.empty()) {
        CGrfxFormattedTextSection& last = sections.back();
        if (last.text == section.text && last.subSections == section.subSections)
            return;
        if (!section.standalone && !section.HasBackground() && !last.HasBackground()) {
            last.AppendText(section.text);
            last.weight += section.weight;
            last.subSections.AddArray(section.subSections);
            if (section.wordWrap)
                last.wordWrap = true;
            return;
        }
    }
    sections.push_back(section);
}

void CGrfxFormattedText::Clear()
{
    sections.clear();
    lastRect = RECT{};
}

void CGrfxFormattedText::SetTextColor(CDataColor color)
{
    for (CGrfxFormattedTextSection& section : sections)
        section.textColor = color;
}

void CGrfxFormattedText::ReplaceText(const CString& what, const CString& with, int fromSection)
{
    if (fromSection < 0 || fromSection >= static_cast<int>(sections.size()))
        return;
    for (auto section = std::next(sections.begin(), fromSection); section != sections.end(); ++section)
        section->text.Replace(what, with);
}

CGrfxFont* CGrfxFormattedText::GetSmallestFont(int maxSize) const
{
    CGrfxFont* smallest = nullptr;
    for (const CGrfxFormattedTextSection& section : sections) {
        if (section.activeFont && (!smallest || section.activeFont->desc.size < smallest->desc.size))
            smallest = section.activeFont;
    }
    if (smallest && maxSize != -1 && maxSize < smallest->desc.size) {
        CGrfxFontDesc capped = smallest->desc;
        capped.size = maxSize;
        return GetGrfxFontByDesc(capped);
    }
    return smallest;
}

CString CGrfxFormattedText::GetPlainText(const CDataArrMap<int>& filter) const
{
    CString plain;
    for (const CGrfxFormattedTextSection& section : sections) {
        if (section.text.IsEmpty() || (!filter.IsEmpty() && KeysAllFiltered(section, filter)))
            continue;
        if (section.standalone && !plain.IsEmpty())
            plain += L'\n';
        plain += section.text;
    }
    return plain;
}
