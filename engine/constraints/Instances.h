#pragma once
// The instances of one constraint kind over one object kind (the instance key: the constraint kind in
// the high 16 bits, the object kind in the low ones), by object. It owns its instances, those it
// removed too: they stay alive, unlisted, until the set goes (a new reading of the contents or the
// document's end), since the undo journal and compiled instances may still point at them.

#include <map>
#include <memory>
#include <vector>

class CConstInstance;
class CDataObj;
class CObj;
class CSchedUndo;

class CInstances {
public:
    CInstances(int key, CSchedUndo& journal) : m_key(key), m_journal(journal) {}
    ~CInstances();
    CInstances(const CInstances&) = delete;
    CInstances& operator=(const CInstances&) = delete;

    static int MakeKey(int constraintKind, int objKind) { return (constraintKind << 16) | objKind; }
    static int ConstraintKindOf(int key) { return key >> 16; }
    static int ObjKindOf(int key) { return key & 0xFFFF; }
    // Object kind 0 to 49 and constraint kind 0 to 17.
    static bool IsValidKey(int key);

    int GetKey() const { return m_key; }
    CSchedUndo& GetJournal() const { return m_journal; }
    // The listed instance of the reference's object; made when there is none and create is set.
    CConstInstance* GetInstance(const CDataObj& object, bool create);
    // Unlists the object's instance, which lives on.
    void RemoveInstance(const CDataObj& object);
    // Lists the instance again, in place of any other of its object, which is unlisted.
    void ListAgain(CConstInstance& instance);
    int GetCount() const { return static_cast<int>(m_listed.size()); }
    const std::map<CObj*, CConstInstance*>& GetListed() const { return m_listed; }
    // The listed instances in the order they were made, which unlike the map's order of addresses is
    // the same on every run.
    std::vector<CConstInstance*> GetListedInOrder() const;

private:
    int m_key = -1;
    CSchedUndo& m_journal;
    std::vector<std::unique_ptr<CConstInstance>> m_owned;  // listed and removed
    std::map<CObj*, CConstInstance*> m_listed;
};
