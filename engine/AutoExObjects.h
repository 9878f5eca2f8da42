#pragma once
// Which exclusive objects something uses and how many of each: the objects a record asks for, or a
// cell holds at a slot. Each entry's notes carry the amount and the collection it belongs to; entries
// match when their owners are equal. The choose-one flag marks objects that are alternatives, of which
// one is to be used.

#include "engine/AutoExObjectInfo.h"
#include "engine/containers/AutoFlatMap.h"
#include "foundation/data/DataObjs.h"

class CAutoEngine;
class CAutoExCollection;
class CAutoExCollections;

struct CAutoCellNotes {
    bool Matches(const CAutoCellNotes& other) const { return m_pOwner == other.m_pOwner; }

    int m_first = 0;
    // How much of the object is used.
    int m_amount = 1;
    int m_third = 0;
    CAutoExCollection* m_pOwner = nullptr;
};

class CAutoExObjects {
public:
    using Map = CAutoFlatMap<CAutoExObjectInfo*, CAutoCellNotes, CAutoExObjectOrder>;

    // The other's flag and entries.
    void Assign(const CAutoExObjects& other) { *this = other; }
    // An entry held with matching notes adds the other's amount to its own; any other takes the
    // other's notes.
    void AddAll(const CAutoExObjects& other);
    // An entry held with matching notes keeps what is left of its amount, and goes when nothing is;
    // entries without a match stay.
    void Subtract(const CAutoExObjects& other);
    // The same entries with the same amounts and owners.
    bool IsEqual(const CAutoExObjects& other) const;
    bool IsDifferent(const CAutoExObjects& other) const { return !IsEqual(other); }

    bool Lookup(CAutoExObjectInfo* object, CAutoCellNotes& notes) const;
    bool Contains(CAutoExObjectInfo* object) const { return m_objects.contains(object); }
    // The object, or one of its second partners (a room's parts).
    bool ContainsOrPartner(CAutoExObjectInfo* object) const;
    void SetAt(CAutoExObjectInfo* object, const CAutoCellNotes& notes) { m_objects[object] = notes; }
    void Remove(CAutoExObjectInfo* object) { m_objects.erase(object); }
    // The flag stays.
    void RemoveAll() { m_objects.clear(); }
    void SetOwner(CAutoExCollection* owner);
    // Entries owned by a collection of from go to the collection of to, of the same type, that holds
    // the owner's first reference.
    void RemapOwners(const CAutoExCollections& from, const CAutoExCollections& to);
    // The engine's records of the list's rooms and equipment, each with the reference's quantity (1
    // for none) and the owner; a list of alternatives sets the choose-one flag.
    void AddFromReferences(const CAutoEngine& engine, const CDataObjs& refs, CAutoExCollection* owner);
    // The objects of the owner's entries.
    CDataObjs SelectByOwner(const CAutoExCollection* owner) const;

    int GetCount() const { return static_cast<int>(m_objects.size()); }
    const Map& GetObjects() const { return m_objects; }

    int m_chooseOne = 0;

private:
    Map m_objects;
};
