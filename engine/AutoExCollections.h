#pragma once
// An engine record's exclusive collections: per type, the objects its activities require (one
// collection at the front, which every activity that lists required objects of the type extends), and
// one collection of alternatives per activity that lets the engine choose a room. Each collection's
// entries are owned by it; the collections own their objects sets and reference lists, never the
// exclusive objects themselves.

#include "engine/AutoExObjects.h"
#include "foundation/data/DataObjs.h"

#include <memory>
#include <vector>

class CAutoEngine;
struct CAutoExTypeInfo;

class CAutoExCollection {
public:
    explicit CAutoExCollection(CAutoExTypeInfo* type) : m_pType(type) {}
    // The copy's entries are owned by the copy.
    CAutoExCollection(const CAutoExCollection& other);
    CAutoExCollection& operator=(const CAutoExCollection&) = delete;

    // The activity joins the references, and the list's objects the entries, owned by this collection.
    void AddReference(const CAutoEngine& engine, const CDataObj& activity, const CDataObjs& list);

    CAutoExTypeInfo* m_pType;
    CAutoExObjects m_objects;
    // The activities that asked for the objects.
    CDataObjs m_refs;
};

class CAutoExCollections {
public:
    CAutoExCollections() = default;
    CAutoExCollections(const CAutoExCollections& other) { Assign(other); }
    CAutoExCollections& operator=(const CAutoExCollections& other)
    {
        Assign(other);
        return *this;
    }

    // The activity's rooms or equipment of the type: required ones extend the first collection of the
    // type without alternatives (made at the front when there is none); alternative rooms, or every
    // room the activity accepts when its list of alternatives is empty, make a new collection at the
    // end. A list that is neither adds nothing.
    void AddForActivity(const CAutoEngine& engine, CAutoExTypeInfo* type, const CDataObj& activity);
    // Copies of the other's collections, in order.
    void Assign(const CAutoExCollections& other);
    void RemoveAll() { m_collections.clear(); }

    // The first collection of the type whose references hold the reference.
    CAutoExCollection* FindByReference(const CAutoExTypeInfo* type, const CDataObj& ref) const;
    // The first collection of the object's type that holds the object.
    CAutoExCollection* FindByObject(CAutoExObjectInfo* object) const;
    int IndexOf(const CAutoExCollection* collection) const;

    int GetCount() const { return static_cast<int>(m_collections.size()); }
    CAutoExCollection& GetAt(int index) const { return *m_collections.at(static_cast<size_t>(index)); }

private:
    std::vector<std::unique_ptr<CAutoExCollection>> m_collections;
};
