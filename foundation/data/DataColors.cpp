#include "foundation/data/DataColors.h"

#include "foundation/data/DataObjStrs.h"
#include "foundation/text/LeadingNumber.h"

#include <algorithm>
#include <span>

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0;

}  // namespace

CDataColors::CDataColors()
    : CDataColors(CDataColor())
{
}

CDataColors::CDataColors(const CDataColor& colour)
{
    Add(colour);
}

CDataColors::CDataColors(const CDataColors& other)
    : CArray()
{
    Copy(other);
}

CDataColors& CDataColors::operator=(const CDataColors& other)
{
    Copy(other);
    return *this;
}

void CDataColors::SetSingle(const CDataColor& colour)
{
    SetSize(1);
    GetAt(0) = colour;
}

void CDataColors::ParseRgbList(const CString& text)
{
    const CDataObjStrs items(text);
    SetSize(items.GetCount());
    for (int i = 0; i < items.GetCount(); ++i)
        GetAt(i).SetRgb(static_cast<COLORREF>(ReadLeadingInt(items.GetPtrAt(i)->m_strText)));
}

bool CDataColors::IsBlackAndWhiteOnly() const
{
    return std::ranges::all_of(Entries(), [](const CDataColor& colour) {
        return colour.EqualsRgb(kBlack) || colour.EqualsRgb(kWhite);
    });
}

bool CDataColors::IsUniform() const
{
    if (IsEmpty())
        return false;
    const CDataColor& first = GetAt(0);
    return std::ranges::all_of(Entries(), [&first](const CDataColor& colour) { return colour == first; });
}

void CDataColors::LightenAll(int percent)
{
    std::ranges::for_each(Entries(), [percent](CDataColor& colour) { colour.Lighten(percent); });
}

bool CDataColors::HasEntry(CDataColor::Flag flag, bool with) const
{
    return std::ranges::any_of(Entries(), [flag, with](const CDataColor& colour) { return colour.HasFlag(flag) == with; });
}

void CDataColors::SetFlagOnAll(CDataColor::Flag flag, bool set)
{
    std::ranges::for_each(Entries(), [flag, set](CDataColor& colour) { colour.SetFlag(flag, set); });
}

std::span<CDataColor> CDataColors::Entries()
{
    return {GetData(), static_cast<std::size_t>(GetSize())};
}

std::span<const CDataColor> CDataColors::Entries() const
{
    return {GetData(), static_cast<std::size_t>(GetSize())};
}

void CDataColors::RemoveFlagged(CDataColor::Flag flag)
{
    for (INT_PTR index = GetSize() - 1; index >= 0; --index) {
        if (GetAt(index).HasFlag(flag))
            RemoveAt(index);
    }
}

void CDataColorsList::Copy(const CDataColorsList& other)
{
    if (&other == this)
        return;
    RemoveAll();
    for (POSITION position = other.GetHeadPosition(); position != nullptr;)
        AddTail(other.GetNext(position));
}

void CDataColorsList::Flatten(CDataColors& out) const
{
    out.RemoveAll();
    for (POSITION position = GetHeadPosition(); position != nullptr;)
        out.Append(GetNext(position));
}
