/*
 * Keeps a kind's rows in one vector of owning pointers and searches it from the front, so the
 * display order also decides which of several matching rows is found. The pointers handed out are
 * borrowed: they stay valid while rows are reordered, since only the owning pointers move, and end
 * with the row itself. Add and Insert turn null away, which lets the searches and moves
 * dereference each entry unchecked.
 */
#include "model/ObjPropertyInfos.h"

#include <algorithm>
#include <utility>

template <class Match>
CObjPropertyInfo* CObjPropertyInfos::FindFirst(Match match) const
{
    const auto found = std::ranges::find_if(m_rows, [&match](const auto& row) { return match(*row); });
    return found != m_rows.end() ? found->get() : nullptr;
}

CObjPropertyInfo* CObjPropertyInfos::Add(std::unique_ptr<CObjPropertyInfo> row)
{
    if (!row)
        return nullptr;
    m_rows.push_back(std::move(row));
    return m_rows.back().get();
}

CObjPropertyInfo* CObjPropertyInfos::Insert(int index, std::unique_ptr<CObjPropertyInfo> row)
{
    if (!row)
        return nullptr;
    // An index outside the present rows appends, a negative one too.
    const auto position = index >= 0 && index < GetCount() ? m_rows.begin() + index : m_rows.end();
    return m_rows.insert(position, std::move(row))->get();
}

std::vector<std::unique_ptr<CObjPropertyInfo>> CObjPropertyInfos::TakeAll()
{
    return std::exchange(m_rows, {});
}

CObjPropertyInfo* CObjPropertyInfos::Find(int propId) const
{
    return FindFirst([propId](const CObjPropertyInfo& row) { return row.GetPropertyId() == propId; });
}

CObjPropertyInfo* CObjPropertyInfos::FindByKey(const CString& key) const
{
    return FindFirst([&key](const CObjPropertyInfo& row) { return row.m_strId == key; });
}

CObjPropertyInfo* CObjPropertyInfos::FindByAttribute(const CString& attr) const
{
    return FindFirst([&attr](const CObjPropertyInfo& row) { return row.m_strAttr == attr; });
}

CObjPropertyInfo* CObjPropertyInfos::FindByCaption(const CString& caption) const
{
    return FindFirst([&caption](const CObjPropertyInfo& row) { return !row.m_deleted && row.GetCaption().EqualsText(caption); });
}

CObjPropertyInfo* CObjPropertyInfos::FindForKind(int kind, bool usable) const
{
    // The usable test does not look at the deletion mark, whereas HasRowForKind checks that mark
    // but not the excluded one.
    return FindFirst([kind, usable](const CObjPropertyInfo& row) {
        return row.m_nRefKind == kind && (!usable || (row.m_bEnabled && !row.m_bExcluded));
    });
}

bool CObjPropertyInfos::HasRowForKind(int kind) const
{
    return FindFirst([kind](const CObjPropertyInfo& row) {
        return row.m_nRefKind == kind && row.m_bEnabled && !row.m_deleted;
    }) != nullptr;
}

bool CObjPropertyInfos::IsEnabled(int propId) const
{
    const CObjPropertyInfo* row = Find(propId);
    return row != nullptr && row->m_bEnabled;
}

bool CObjPropertyInfos::AnyEnabled(std::span<const int> propIds) const
{
    return std::ranges::any_of(propIds, [this](int propId) { return IsEnabled(propId); });
}

bool CObjPropertyInfos::HasExtraProperties() const
{
    return FindFirst([](const CObjPropertyInfo& row) { return row.m_bExtra; }) != nullptr;
}

int CObjPropertyInfos::IndexOf(int propId) const
{
    const auto found = std::ranges::find(m_rows, propId, [](const auto& row) { return row->GetPropertyId(); });
    return found != m_rows.end() ? static_cast<int>(found - m_rows.begin()) : -1;
}

bool CObjPropertyInfos::IsShownInView(int propId, int shownPropId) const
{
    const CObjPropertyInfo* row = Find(propId);
    return row != nullptr && !row->m_deleted && row->m_bEnabled && row->HasColWidth(shownPropId);
}

void CObjPropertyInfos::MoveUp(int index)
{
    if (index <= 0 || index >= GetCount())
        return;
    // Rows without a visible node are stepped over, but the loop stops at 0 whatever that row
    // shows. With index 3 and no node for rows 2 and 1, j runs 2, 1, 0; rows 0 and 3 trade places,
    // and rows 1 and 2 stay where they are.
    int j = index - 1;
    while (j > 0 && !m_rows[static_cast<std::size_t>(j)]->HasVisibleNode())
        --j;
    std::swap(m_rows[static_cast<std::size_t>(j)], m_rows[static_cast<std::size_t>(index)]);
}

void CObjPropertyInfos::MoveDown(int index)
{
    if (index < 0 || index >= GetCount() - 1)
        return;
    // The mirror of MoveUp: the last row ends the search without being tested.
    int i = index + 1;
    while (i < GetCount() - 1 && !m_rows[static_cast<std::size_t>(i)]->HasVisibleNode())
        ++i;
    std::swap(m_rows[static_cast<std::size_t>(index)], m_rows[static_cast<std::size_t>(i)]);
}

void CObjPropertyInfos::MoveAfter(int index, int propId)
{
    const CObjPropertyInfo* target = Find(propId);
    if (index < 0 || index >= GetCount() || target == nullptr || target == GetAt(index))
        return;
    const auto position = m_rows.begin() + index;
    // The slot holds null from here until the erase, so no look-up may run in between.
    std::unique_ptr<CObjPropertyInfo> moved = std::move(*position);
    m_rows.erase(position);
    // The target is looked up again because the erase shifts it when it stood below the moved row.
    // In A B C D, moving A after C leaves B C D with C at 1, and inserting at 2 gives B C A D.
    m_rows.insert(m_rows.begin() + IndexOf(propId) + 1, std::move(moved));
}
