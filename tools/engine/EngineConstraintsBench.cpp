/*
 * Times the document's constraints twice: loaded from the container and validated, then as one
 * undo step written to XML text and read back. Both parts work on the document's own instances and
 * change them. The first empties and reloads them, and the second sets values on what the first
 * has loaded, so their order matters.
 */
#include "tools/engine/EngineConstraintsBench.h"

#include "document/SchedUndo.h"
#include "document/SchedUndoDepth.h"
#include "document/VantorDoc.h"
#include "engine/constraints/ConstInstance.h"
#include "engine/constraints/Constraints.h"
#include "engine/constraints/Instances.h"
#include "foundation/xml/DataMemoryXml.h"
#include "tests/model/TestXmlText.h"
#include "tools/BenchSeconds.h"

#include <malloc.h>

#include <map>
#include <string>
#include <vector>

namespace bench {
namespace {

constexpr int kStepValues = 1000;

double ReadGoalSeconds(const std::string& size)
{
    static const std::map<std::string, double> goals = {{"S", 0.005}, {"M", 0.020}, {"L", 0.080}};
    return goals.at(size);
}

// Gathers plain pointers and copies no instance. ValidateEveryInstance calls this within the timed
// part, so the gathering counts in the seconds.
std::vector<CConstInstance*> ListedInstances(const CConstraints& constraints)
{
    std::vector<CConstInstance*> instances;
    for (const auto& [key, set] : constraints.GetAllInstances()) {
        for (const auto& [object, instance] : set->GetListed())
            instances.push_back(instance);
    }
    return instances;
}

// The entries validated and those whose texts do not validate.
std::pair<int, int> ValidateEveryInstance(const CConstraints& constraints)
{
    int entries = 0;
    int invalid = 0;
    // The sets and flags are shared by all entries, which keeps their construction out of the cost
    // of each one.
    CConstraintValueSet allowed;
    CConstraintValueSet desired;
    CConstraintValueFlags flags;
    for (const CConstInstance* instance : ListedInstances(constraints)) {
        for (int variant = 0; variant < CConstInstance::kVariants; ++variant) {
            // An entry is one key of one variant: an instance with three keys in each of two
            // variants counts as six.
            for (const auto& [key, values] : instance->GetAllValues(variant)) {
                ++entries;
                if (values.BuildValueSets(CInstanceValues::kBothSides, allowed, desired, flags) != kValuesValid)
                    ++invalid;
            }
        }
    }
    return {entries, invalid};
}

// The step as the other users get it: the program's XML text, in UTF-8.
std::string StepText(const CSchedUndoDepth& step)
{
    CDataMemoryXml xml;
    const CDataXml::xml_node document = xml.CreateEmpty().create_document();
    step.WriteXml(document);
    return test::XmlText(document);
}

void ReportReadAndValidate(CConstraints& constraints, CVantorDoc& document, const EngineBenchRun& run)
{
    // Emptied before the heap is read, so that the load makes the instances anew and the
    // difference counts them from nothing.
    constraints.RemoveAllInstances();
    const size_t heapBefore = mallinfo2().uordblks;
    std::pair<int, int> checked;
    const double seconds = SecondsOf([&] {
        constraints.LoadFromContainer(*document.GetContainer());
        checked = ValidateEveryInstance(constraints);
    });
    // Bytes in use fall again when memory is freed, unlike the peak, so the temporary lists of the
    // validation are not in the difference.
    const size_t heap = mallinfo2().uordblks - heapBefore;
    const size_t instances = ListedInstances(constraints).size();
    const std::string counts = "instances " + std::to_string(instances) + " entries " + std::to_string(checked.first) +
                               " invalid " + std::to_string(checked.second) + " bytes/instance " +
                               std::to_string(instances != 0 ? heap / instances : 0);
    PrintFigure("constraints-read-validate", run, seconds, counts, ReadGoalSeconds(run.size));
}

void ReportStep(CConstraints& constraints, CVantorDoc& document, const EngineBenchRun& run)
{
    const std::vector<CConstInstance*> instances = ListedInstances(constraints);
    // Without instances there is nothing to change, and the loop below would divide by zero.
    if (instances.empty())
        return;
    CSchedUndo& journal = document.GetUndo();
    if (!journal.BeginStep(nullptr, L"Constraints", 0xFABFFF, RECT{}))
        return;
    // Item keys of their own, so that every value is a change of its own.
    for (int i = 0; i < kStepValues; ++i) {
        // With 300 instances, i = 650 gives key 2 on instance 50: the key goes up by one after
        // each full round, so no pair of instance and key comes twice.
        const int key = i / static_cast<int>(instances.size());
        instances[static_cast<size_t>(i) % instances.size()]->SetMinText(0, key, L"1!");
    }
    journal.EndStep();
    // Read only after EndStep, when the last step in the list is the one just made.
    const CSchedUndoDepth& step = journal.GetUndoSteps().back();
    std::string text;
    CSchedUndoDepth read;
    // The seconds cover both directions, with the conversion of the text to a CString between
    // them.
    const double seconds = SecondsOf([&] {
        text = StepText(step);
        read.ReadXmlText(CString(text.c_str()));
    });
    // Counted in the step that was read back, not in the one written, so a figure equal to
    // kStepValues shows that the changes survived the round trip.
    size_t values = 0;
    for (const auto& [instance, variants] : read.GetData()->m_constraints) {
        for (const auto& keys : variants)
            values += keys.size();
    }
    const std::string counts = "values " + std::to_string(values) + " text-KB " + std::to_string(text.size() / 1024);
    PrintFigure("constraints-step-1000-write-read", run, seconds, counts, 0.010);
}

}  // namespace

void ReportConstraintFigures(CVantorDoc& document, const EngineBenchRun& run)
{
    auto& constraints = static_cast<CConstraints&>(*document.GetConstraints());
    ReportReadAndValidate(constraints, document, run);
    ReportStep(constraints, document, run);
}

}  // namespace bench
