/*
 * A compiled instance registers itself with a constraint instance for one variant, records the
 * keys it is asked to measure and answers with a preset status. The fixture installs the factory
 * of the engine's constraints, fills the document and gives tests typed access to the constraints,
 * the undo journal and the instance of an object. The factories must be set before the contents
 * are initialized, and the destructor clears them so that the next test starts without them.
 */
#pragma once
// A document of the English vocabulary whose constraints are the engine's, and a compiled instance that
// reports a status it is given and forgets its document instance when told.

#include "document/SchedUndo.h"
#include "document/VantorDoc.h"
#include "document/VantorDocPart.h"
#include "engine/patterns/AutoCompiled.h"
#include "engine/constraints/ConstInstance.h"
#include "engine/constraints/Constraints.h"
#include "engine/constraints/Instances.h"
#include "model/Obj.h"
#include "tests/document/TestDocFileSchool.h"
#include "tests/support/StringPrinter.h"

#include <ostream>
#include <vector>

// Values in a failure message.
inline void PrintTo(const CInstanceValues& values, std::ostream* out)
{
    for (const CString& text : {values.m_strMin, values.m_strMax, values.m_strDes, values.m_strStatus,
                                values.m_ignored.Format()}) {
        PrintTo(text, out);
        *out << " ";
    }
}

namespace test {

class TestCompiledInstance final : public CAutoCompiledInstance {
public:
    TestCompiledInstance(CConstInstance* instance, int variant) : m_instance(instance), m_variant(variant)
    {
        // The destructor withdraws under the same variant, so m_variant must keep its value for
        // the object's whole life.
        m_instance->AddCompiledInstance(m_variant, this);
    }
    ~TestCompiledInstance()
    {
        if (m_instance != nullptr)
            m_instance->RemoveCompiledInstance(m_variant, this);
    }
    // A copy would hold m_instance without having been registered, and its destructor would
    // withdraw a pointer that was never added.
    TestCompiledInstance(const TestCompiledInstance&) = delete;
    TestCompiledInstance& operator=(const TestCompiledInstance&) = delete;

    CAutoInstanceStatus MeasureStatus(int key) override
    {
        m_keys.push_back(key);
        return m_status;
    }
    void DetachDocumentInstance() override { m_instance = nullptr; }

    CConstInstance* m_instance;
    int m_variant;
    CAutoInstanceStatus m_status;
    std::vector<int> m_keys;
};

class EngineDocTest : public DocFileSchoolTest {
protected:
    EngineDocTest()
    {
        SetDocPartFactories({&CConstraints::MakeForDocument, nullptr, nullptr});
        m_document->InitializeContents();
    }
    ~EngineDocTest() override { SetDocPartFactories({}); }

    CConstraints& Constraints() { return static_cast<CConstraints&>(*m_document->GetConstraints()); }
    CSchedUndo& Journal() { return m_document->GetUndo(); }
    bool BeginConstraintStep() { return Journal().BeginStep(nullptr, L"Constraint", 0xFABFFF, RECT{}); }
    CConstInstance& InstanceOf(int constraintKind, const CObj& obj)
    {
        // The key joins the constraint kind with the kind of the object. Neither result is checked
        // for null before it is used.
        return *Constraints().GetInstances(CInstances::MakeKey(constraintKind, obj.m_kind), true)->GetInstance(obj.m_selfRef, true);
    }
};

}  // namespace test
