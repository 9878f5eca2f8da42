#pragma once
// The user's values of one constraint kind for one object (a teacher, group, room, ...): per variant
// (every activity, those not online, online ones) the values by item key (-1: the whole instance).
// Setting values records the ones they replace in the document's open undo step first. The engine's
// instances compiled from it register per variant; they are told when the instance goes.
//
// An instance that its set removed stays alive, unlisted, while the undo journal or a compiled instance
// may still point at it; values put back into it (as undo does) list it again.

#include "document/VantorDocPart.h"
#include "engine/constraints/InstanceValues.h"
#include "foundation/data/DataObjs.h"

#include <array>
#include <map>
#include <memory>
#include <set>

class CAutoCompiledInstance;
class CInstances;

class CConstInstance final : public CVantorConstInstance {
public:
    static constexpr int kVariants = kValueKinds;

    CConstInstance(CInstances& owner, const CDataObj& object);
    ~CConstInstance();
    CConstInstance(const CConstInstance&) = delete;
    CConstInstance& operator=(const CConstInstance&) = delete;

    int GetKey() const { return m_key; }
    const CDataObjs& GetObjects() const { return m_objects; }
    CDataObj GetObject() const { return m_objects.GetAt(0); }
    // Whether its set lists it.
    bool IsListed() const { return m_listed; }

    // Empty values when the key has none.
    CInstanceValues GetValues(int variant, int key) const;
    std::unique_ptr<CVantorInstanceValues> GetInstanceValues(int variant, int key) const override;
    // Records the values it replaces, then stores; an unlisted instance is listed again.
    void SetInstanceValues(int variant, int key, const CVantorInstanceValues& values) override;
    void SetMinText(int variant, int key, const CString& text);
    void SetMaxText(int variant, int key, const CString& text);
    void SetDesText(int variant, int key, const CString& text);
    void SetIgnoredScore(int variant, int key, const CAutoScore& score);
    // Stored without the undo journal: the status is the engine's, not the user's.
    void SetStatus(int variant, int key, const CString& status, const CInstanceValues::CStatusFlags& flags);
    // The variant's values by key.
    const std::map<int, CInstanceValues>& GetAllValues(int variant) const { return m_values[static_cast<size_t>(variant)]; }
    bool HasValues(int variant, int key) const;
    bool HasAnyValues(int variant) const;
    // The status of the key from the compiled instances, stored; the summed unweighted score.
    CAutoScore UpdateStatus(int variant, int key);

    void AddCompiledInstance(int variant, CAutoCompiledInstance* compiled);
    void RemoveCompiledInstance(int variant, CAutoCompiledInstance* compiled);

    CVantorInstanceValuesEntry ReadInstanceValuesXml(CDataXml::xml_node element) const override;
    void WriteInstanceValuesXml(CDataXml::xml_node parent, int variant, int key,
                                const CVantorInstanceValues& values) const override;
    // Reads the element's values and stores them under its variant and key.
    void ReadXml(CDataXml::xml_node element);

private:
    friend class CInstances;

    template <class Change>
    void ChangeValues(int variant, int key, Change change);

    CInstances& m_owner;
    int m_key = -1;
    CDataObjs m_objects;  // the one constrained object
    std::array<std::map<int, CInstanceValues>, kVariants> m_values;
    std::array<std::set<CAutoCompiledInstance*>, kVariants> m_compiled;  // not owned
    bool m_listed = true;
};
