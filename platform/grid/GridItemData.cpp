/*
 * Makes and reads a cell's typed extra value, held in a variant whose alternative index is the
 * number of its Kind. The makers store by that index and the getters ask by the same index, so a
 * value of another kind reads as none.
 */
#include "platform/grid/GridItemData.h"

namespace {

template <CGXItemData::Kind kind, class Value>
std::optional<Value> ItemValueOf(const auto& variant)
{
    // The lookup by index gives null for any other alternative, so a wrong kind yields an empty
    // optional and no exception.
    if (const auto* value = std::get_if<static_cast<int>(kind)>(&variant))
        return *value;
    return std::nullopt;
}

}  // namespace

CGXItemData CGXItemData::Integer(int value)
{
    CGXItemData data;
    data.m_value.emplace<static_cast<int>(Kind::integer)>(value);
    return data;
}

CGXItemData CGXItemData::Colour(COLORREF colour)
{
    CGXItemData data;
    data.m_value.emplace<static_cast<int>(Kind::colour)>(colour);
    return data;
}

CGXItemData CGXItemData::Images(const CGXItemImages* images)
{
    CGXItemData data;
    // A null pointer leaves the variant at its first alternative, so GetKind answers none and not
    // images.
    if (images)
        data.m_value.emplace<static_cast<int>(Kind::images)>(images);
    return data;
}

CGXItemData CGXItemData::Fill(GXFillCallback callback)
{
    CGXItemData data;
    if (callback)
        data.m_value.emplace<static_cast<int>(Kind::fill)>(callback);
    return data;
}

CGXItemData CGXItemData::Record(CGXItemRecord* record)
{
    CGXItemData data;
    if (record)
        data.m_value.emplace<static_cast<int>(Kind::record)>(record);
    return data;
}

std::optional<int> CGXItemData::GetInteger() const
{
    return ItemValueOf<Kind::integer, int>(m_value);
}

std::optional<COLORREF> CGXItemData::GetColour() const
{
    return ItemValueOf<Kind::colour, COLORREF>(m_value);
}

const CGXItemImages* CGXItemData::GetImages() const
{
    // A missing kind becomes null, so callers have one case to test.
    return ItemValueOf<Kind::images, const CGXItemImages*>(m_value).value_or(nullptr);
}

GXFillCallback CGXItemData::GetFill() const
{
    return ItemValueOf<Kind::fill, GXFillCallback>(m_value).value_or(nullptr);
}
