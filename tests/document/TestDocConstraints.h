/*
 * Setting a value on an instance first hands the values it replaces to the journal, then stores
 * the new ones, so a test can watch a step carry constraint values. Written elements hold the
 * instance's name, which the constraints part matches to find the instance again, while the
 * instance itself parses the kind, key and texts. The part and its instances refer to one journal
 * that they do not own, so it must outlive them.
 */
#pragma once
// For the tests of constraint values in undo steps: a small constraints part whose instances, found by
// name, keep three value texts per kind and key, record what they replace into a journal as the
// constraints' setters do, and read and write their values as an element of their own.

#include "document/SchedUndo.h"
#include "document/VantorDocPart.h"
#include "foundation/xml/DataXml.h"
#include "platform/mfc/values/String.h"

#include <array>
#include <map>
#include <memory>
#include <vector>

namespace test {

class TestInstanceValues final : public CVantorInstanceValues {
public:
    TestInstanceValues() = default;
    TestInstanceValues(const CString& minimum, const CString& maximum, const CString& desired)
        : m_min(minimum), m_max(maximum), m_desired(desired)
    {
    }

    std::unique_ptr<CVantorInstanceValues> Clone() const override
    {
        return std::make_unique<TestInstanceValues>(*this);
    }
    bool operator==(const TestInstanceValues& other) const
    {
        return m_min == other.m_min && m_max == other.m_max && m_desired == other.m_desired;
    }

    CString m_min;
    CString m_max;
    CString m_desired;
};

// The cast is unchecked: the values passed must really be a TestInstanceValues, as those made by
// this class's Clone, read or get methods are.
inline const TestInstanceValues& TestValuesOf(const CVantorInstanceValues& values)
{
    return static_cast<const TestInstanceValues&>(values);
}

class TestConstInstance final : public CVantorConstInstance {
public:
    TestConstInstance(CSchedUndo& journal, const CString& name) : m_journal(journal), m_name(name) {}
    TestConstInstance(const TestConstInstance&) = delete;
    TestConstInstance& operator=(const TestConstInstance&) = delete;

    std::unique_ptr<CVantorInstanceValues> GetInstanceValues(int kind, int key) const override
    {
        // Looks up with find, so that reading never adds an entry; a key without one yields three
        // empty texts. The kind indexes the array directly and must lie from 0 to kValueKinds - 1.
        const auto found = m_values[kind].find(key);
        return std::make_unique<TestInstanceValues>(found != m_values[kind].end() ? found->second : TestInstanceValues());
    }
    void SetInstanceValues(int kind, int key, const CVantorInstanceValues& values) override
    {
        // Must come before the assignment, or the journal would be given the new values as the
        // old. Setting 1, 3, 2 on an unused key records three empty texts. The object passed lives
        // only until this statement ends.
        m_journal.RecordConstraintValues(*this, kind, key, *GetInstanceValues(kind, key));
        m_values[kind][key] = TestValuesOf(values);
    }
    // Only parses: nothing is stored or journaled here, and the instance attribute is left to
    // FindInstance.
    CVantorInstanceValuesEntry ReadInstanceValuesXml(CDataXml::xml_node element) const override
    {
        CVantorInstanceValuesEntry entry;
        entry.kind = element.find_attribute(L"kind").value_as_long();
        entry.key = element.find_attribute(L"key").value_as_long();
        entry.values = std::make_unique<TestInstanceValues>(Text(element, L"min"), Text(element, L"max"),
                                                            Text(element, L"des"));
        return entry;
    }
    void WriteInstanceValuesXml(CDataXml::xml_node parent, int kind, int key,
                                const CVantorInstanceValues& values) const override
    {
        CDataXml::xml_node element = parent.append_child(CDataXml::node_element);
        element.set_name(L"value");
        element.append_attribute(L"instance", m_name);
        element.append_attribute(L"kind", L"").SetIntValue(kind);
        element.append_attribute(L"key", L"").SetIntValue(key);
        element.append_attribute(L"min", TestValuesOf(values).m_min);
        element.append_attribute(L"max", TestValuesOf(values).m_max);
        element.append_attribute(L"des", TestValuesOf(values).m_desired);
    }

    // The stored values, empty ones when there are none.
    TestInstanceValues Values(int kind, int key) const { return TestValuesOf(*GetInstanceValues(kind, key)); }

    CSchedUndo& m_journal;
    CString m_name;
    std::array<std::map<int, TestInstanceValues>, kValueKinds> m_values;

private:
    static CString Text(CDataXml::xml_node element, LPCTSTR name)
    {
        // A missing attribute gives null, which becomes an empty text.
        const LPCTSTR value = element.find_attribute(name).value_or_null();
        return value != nullptr ? CString(value) : CString();
    }
};

class TestDocConstraints final : public CVantorDocConstraints {
public:
    explicit TestDocConstraints(CSchedUndo& journal) : m_journal(journal) {}

    TestConstInstance& Add(const CString& name)
    {
        // Each instance has its own allocation, so the returned reference stays valid as the
        // vector grows.
        return *m_instances.emplace_back(std::make_unique<TestConstInstance>(m_journal, name));
    }
    CVantorConstInstance* FindInstance(CDataXml::xml_node element) override
    {
        const LPCTSTR name = element.find_attribute(L"instance").value_or_null();
        for (const auto& instance : m_instances) {
            // An element without the attribute matches nothing; of instances with equal names, the
            // first added is found.
            if (name != nullptr && instance->m_name == name)
                return instance.get();
        }
        return nullptr;
    }

    CSchedUndo& m_journal;
    std::vector<std::unique_ptr<TestConstInstance>> m_instances;
};

}  // namespace test
