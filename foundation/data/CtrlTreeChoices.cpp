#include "foundation/data/CtrlTreeChoices.h"

#include "foundation/data/DataTreeItem.h"
#include "foundation/data/DataTreeT.h"

bool CCtrlTreeChoice::operator==(const CCtrlTreeChoice& other) const
{
    if (item != nullptr && item == other.item)
        return true;
    if (object != nullptr)
        return object == other.object;
    return item == nullptr && other.item == nullptr && other.object == nullptr;
}

void CCtrlTreeChoices::ClearItems()
{
    for (int i = 0; i < GetCount(); ++i)
        GetPtrAt(i)->item = nullptr;
    Recount();
}

void CCtrlTreeChoices::RemoveUnmarked()
{
    for (int i = 0; i < GetCount(); ++i) {
        const CDataTreeNode* item = GetPtrAt(i)->item;
        if (item == nullptr || (item->GetItem().GetStyle() & CDataTreeItem::kIndependentCheck) == 0)
            RemoveAt(i, true);
    }
    Compact();
}

void CCtrlTreeChoices::Set(const CCtrlTreeChoice& value)
{
    RemoveAll(true);
    Add(value);
}

void CCtrlTreeChoices::Copy(const Base& other)
{
    Base::Copy(other);
    Recount();
}

void CCtrlTreeChoices::Add(const CCtrlTreeChoice& value)
{
    if (IsSameElement(GetEmptyValue(), value) || IsListed(value))
        return;
    AddUnchecked(value);
}

void CCtrlTreeChoices::RemoveArray(const Base& other)
{
    Base::RemoveArray(other);
    Recount();
}

void CCtrlTreeChoices::Remove(const CCtrlTreeChoice& value)
{
    RemoveAt(Find(value), false);
}

void CCtrlTreeChoices::IntersectWith(const Base& other)
{
    Base::IntersectWith(other);
    Recount();
}

void CCtrlTreeChoices::RemoveAll(bool free)
{
    Base::RemoveAll(free);
    m_byItem.clear();
    m_byObject.clear();
    m_namingNothing = 0;
}

int CCtrlTreeChoices::AddUnchecked(const CCtrlTreeChoice& value)
{
    Count(value, 1);
    return Base::AddUnchecked(value);
}

void CCtrlTreeChoices::RemoveAt(int index, bool mark)
{
    const CCtrlTreeChoice* const entry = GetPtrAt(index);
    if (entry == nullptr)
        return;
    Count(*entry, -1);
    Base::RemoveAt(index, mark);
    if (mark)
        Count(GetEmptyValue(), 1);
}

void CCtrlTreeChoices::Compact()
{
    Base::Compact();
    Recount();
}

int CCtrlTreeChoices::Find(const CCtrlTreeChoice& value) const
{
    return IsListed(value) ? Base::Find(value) : -1;
}

bool CCtrlTreeChoices::IsListed(const CCtrlTreeChoice& value) const
{
    // The equality's three ways for an entry to match: the same item, the same object, or naming
    // nothing as the value names nothing.
    if (value.item != nullptr) {
        if (const auto found = m_byItem.find(value.item); found != m_byItem.end() && found->second > 0)
            return true;
    }
    if (value.object != nullptr) {
        if (const auto found = m_byObject.find(value.object); found != m_byObject.end() && found->second > 0)
            return true;
    }
    return value.item == nullptr && value.object == nullptr && m_namingNothing > 0;
}

void CCtrlTreeChoices::Count(const CCtrlTreeChoice& entry, int step)
{
    if (entry.item != nullptr)
        m_byItem[entry.item] += step;
    if (entry.object != nullptr)
        m_byObject[entry.object] += step;
    if (entry.item == nullptr && entry.object == nullptr)
        m_namingNothing += step;
}

void CCtrlTreeChoices::Recount()
{
    m_byItem.clear();
    m_byObject.clear();
    m_namingNothing = 0;
    for (int i = 0; i < GetCount(); ++i)
        Count(GetAt(i), 1);
}
