/*
 * Finds objects by name and short name, ignoring the case of A to Z, and pairs a teacher with the
 * student of the same short name. Each indexed kind has an ordered map for either text, where a
 * key belongs to the first object that claimed it. Add and Remove work from the texts the object
 * has at that moment, so a rename needs Remove before it and Add after it. Pairs are stored in
 * both directions, and both entries are made and dropped together.
 */
#include "model/institution/ObjSchoolNameIndex.h"

#include "foundation/data/ObjKinds.h"
#include "model/Obj.h"

namespace {

// Teachers, groups, rooms, equipment, students, subjects, terms, activities, sets: the order in which a
// search over every kind meets them.
constexpr std::array<int, 9> kNameIndexKinds = {kKindTeacher,  kKindGroup, kKindRoom,     kKindEquipment, kKindStudent,
                                                 kKindSubject, kKindTerm,  kKindActivity, kKindSet};

bool IsNameIndexKind(int kind)
{
    return std::ranges::find(kNameIndexKinds, kind) != kNameIndexKinds.end();
}

// Only A to Z fold; every other character keeps its case, so the keys do not depend on the locale.
CString FoldNameKey(const CString& text)
{
    CString key = text;
    for (int i = 0; i < key.GetLength(); ++i) {
        const wchar_t ch = key.GetAt(i);
        if (ch >= L'A' && ch <= L'Z')
            key.SetAt(i, static_cast<wchar_t>(ch - L'A' + L'a'));
    }
    return key;
}

const CString& CurrentNameOf(CObj& obj)
{
    return obj.m_strName;
}

const CString& CurrentShortNameOf(CObj& obj)
{
    return obj.GetShortNameRef();
}

}  // namespace

// The test comes before the indexing, so a kind such as -1 gives null and never reaches the array.
CObjSchoolNameIndex::KeyMap* CObjSchoolNameIndex::MapOf(std::array<KeyMap, kIndexKinds>& maps, int kind)
{
    return IsNameIndexKind(kind) ? &maps[static_cast<size_t>(kind)] : nullptr;
}

const CObjSchoolNameIndex::KeyMap* CObjSchoolNameIndex::MapOf(const std::array<KeyMap, kIndexKinds>& maps, int kind)
{
    return IsNameIndexKind(kind) ? &maps[static_cast<size_t>(kind)] : nullptr;
}

// A clash of names is reported only for an object without a short name. Two subjects "Math" with
// short names "M1" and "M2" report no holder; the first keeps "math", and the second is found by
// "m2" alone.
void CObjSchoolNameIndex::Add(CObj& obj, CObj** holder)
{
    if (holder != nullptr)
        *holder = nullptr;
    if (!IsNameIndexKind(obj.m_kind))
        return;
    const CString& shortName = obj.GetShortNameRef();
    if (!obj.m_strName.IsEmpty()) {
        const auto [entry, added] = m_names[static_cast<size_t>(obj.m_kind)].try_emplace(FoldNameKey(obj.m_strName), &obj);
        if (!added && shortName.IsEmpty() && holder != nullptr)
            *holder = entry->second;
    }
    if (shortName.IsEmpty())
        return;
    const auto [entry, added] = m_shortNames[static_cast<size_t>(obj.m_kind)].try_emplace(FoldNameKey(shortName), &obj);
    if (!added && holder != nullptr)
        *holder = entry->second;
    LinkTeacherStudent(obj, true);
}

void CObjSchoolNameIndex::EraseIfHeld(KeyMap* map, const CString& text, const CObj& obj)
{
    if (map == nullptr || text.IsEmpty())
        return;
    const auto found = map->find(FoldNameKey(text));
    // The key may belong to another object that claimed the same text first; that entry has to
    // stay.
    if (found != map->end() && found->second == &obj)
        map->erase(found);
}

void CObjSchoolNameIndex::Remove(CObj& obj)
{
    EraseIfHeld(MapOf(m_names, obj.m_kind), obj.m_strName, obj);
    if (obj.GetShortNameRef().IsEmpty() || !IsNameIndexKind(obj.m_kind))
        return;
    // The short name leaves the map before the link is cut: the former partner then searches for a
    // new match, and would find this object again if its key were still there.
    EraseIfHeld(MapOf(m_shortNames, obj.m_kind), obj.GetShortNameRef(), obj);
    LinkTeacherStudent(obj, false);
}

void CObjSchoolNameIndex::Clear()
{
    for (KeyMap& map : m_names)
        map.clear();
    for (KeyMap& map : m_shortNames)
        map.clear();
    m_persons.clear();
}

template <class Search>
CObj* CObjSchoolNameIndex::FindInKinds(int kind, Search search)
{
    if (kind != -1)
        return search(kind);
    for (const int each : kNameIndexKinds) {
        if (CObj* found = search(each))
            return found;
    }
    return nullptr;
}

CObj* CObjSchoolNameIndex::FindExact(const KeyMap* map, const CString& text)
{
    if (map == nullptr)
        return nullptr;
    const auto found = map->find(FoldNameKey(text));
    return found != map->end() ? found->second : nullptr;
}

CObj* CObjSchoolNameIndex::FindStart(const KeyMap* map, const CString& text, const CString& (*current)(CObj&))
{
    if (map == nullptr)
        return nullptr;
    // The first key not ordered before the text is the only candidate needed, because keys sharing
    // a start lie together: with "history", "math a" and "math b", the text "MA" lands on "math
    // a". An empty text lands on the first key and matches it.
    const auto found = map->lower_bound(FoldNameKey(text));
    if (found == map->end())
        return nullptr;
    // The key may be stale when the object was renamed behind the index's back: test the text it has.
    const CString start = current(*found->second).Left(text.GetLength());
    return FoldNameKey(start) == FoldNameKey(text) ? found->second : nullptr;
}

CObj* CObjSchoolNameIndex::FindByName(const CString& text, int kind) const
{
    return FindInKinds(kind, [&](int each) { return FindExact(MapOf(m_names, each), text); });
}

CObj* CObjSchoolNameIndex::FindByShortName(const CString& text, int kind) const
{
    return FindInKinds(kind, [&](int each) { return FindExact(MapOf(m_shortNames, each), text); });
}

CObj* CObjSchoolNameIndex::FindByNamePrefix(const CString& text, int kind) const
{
    return FindInKinds(kind, [&](int each) { return FindStart(MapOf(m_names, each), text, &CurrentNameOf); });
}

CObj* CObjSchoolNameIndex::FindByShortNamePrefix(const CString& text, int kind) const
{
    return FindInKinds(kind,
                       [&](int each) { return FindStart(MapOf(m_shortNames, each), text, &CurrentShortNameOf); });
}

CObj* CObjSchoolNameIndex::FindPrefix(const CString& text, int kind) const
{
    // Unlike the searches above, this one does not take -1 for every kind; it returns null.
    if (!IsNameIndexKind(kind))
        return nullptr;
    if (CObj* found = FindByNamePrefix(text, kind))
        return found;
    return FindByShortNamePrefix(text, kind);
}

CObj* CObjSchoolNameIndex::GetLinkedPerson(const CObj& obj) const
{
    const auto found = m_persons.find(&obj);
    return found != m_persons.end() ? found->second : nullptr;
}

void CObjSchoolNameIndex::LinkTeacherStudent(CObj& obj, bool relink)
{
    if (obj.m_kind != kKindTeacher && obj.m_kind != kKindStudent)
        return;
    if (relink) {
        const int partnerKind = obj.m_kind == kKindTeacher ? kKindStudent : kKindTeacher;
        // A partner that is already linked, to this object or another, keeps its link, and nothing
        // changes.
        if (CObj* partner = FindByShortName(obj.GetShortNameRef(), partnerKind)) {
            if (GetLinkedPerson(*partner) == nullptr) {
                m_persons[&obj] = partner;
                m_persons[partner] = &obj;
            }
            return;
        }
    }
    // Reached when unlinking, or when no object of the other kind holds the short name.
    CObj* partner = GetLinkedPerson(obj);
    m_persons.erase(&obj);
    if (partner == nullptr)
        return;
    m_persons.erase(partner);
    // The freed partner may match another object now. Both entries are gone by then, so the nested
    // call finds no link to cut and goes no deeper.
    LinkTeacherStudent(*partner, true);
}
