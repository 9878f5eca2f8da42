#pragma once
// The engine's compiled constraint set: the constraint kinds and every instance that binds one to a
// group, and the problem queue of the included instances that score above zero, worst on top. It
// owns the kinds and the instances; the queue, the groups and the records only point at instances.
// Built and changed on the model's thread; the workers only read the kinds and instances.

#include "engine/patterns/AutoScore.h"
#include "foundation/data/DataObjs.h"
#include "foundation/data/DataPriorityQueue.h"
#include "platform/mfc/values/String.h"

#include <map>
#include <memory>
#include <span>
#include <vector>

class CAutoConstraint;
class CAutoConstraintInstance;
class CAutoGroup;
class CConstInstance;

class CAutoConstraints {
public:
    // The filter bits of the violations list.
    enum Filter : int {
        kFilterScheduling = 2,
        kFilterOthers = 4,
        kFilterMarked = 8,
    };
    using ProblemQueue = CDataPriorityQueue<CAutoConstraintInstance*, CAutoScore, CAutoConstraintInstance*>;

    // Out of line: the kinds and instances are complete only there.
    CAutoConstraints();
    CAutoConstraints(const CAutoConstraints&) = delete;
    CAutoConstraints& operator=(const CAutoConstraints&) = delete;
    virtual ~CAutoConstraints();

    CAutoConstraint* AddConstraint(std::unique_ptr<CAutoConstraint> constraint);
    // The group's instance of the constraint and variant, bound to the document instance and loaded
    // with its values; none, and an existing one removed, when the document instance holds no values
    // for the variant.
    CAutoConstraintInstance* GetOrCreateInstance(CAutoConstraint* constraint, CAutoGroup* group,
                                                 CConstInstance* document, int index);
    void RemoveInstance(CAutoConstraintInstance* instance);
    // Every kind and instance gone, the serial numbers starting again: as a new set.
    void Clear();
    void Exclude(CAutoConstraintInstance* instance);
    void Include(CAutoConstraintInstance* instance);
    void IncludeList(const std::vector<CAutoConstraintInstance*>& instances);
    // Each instance included when its kind passes the filter (0: every kind) and it concerns the
    // selection (none: every instance), excluded otherwise.
    void SelectByFilter(int filter, const CDataObjs* selection);
    void ExcludeAll();
    int CountIncluded() const;

    // A score above zero files the instance in the problem queue under it; zero takes it out.
    void PlaceProblem(CAutoConstraintInstance* instance, const CAutoScore& score);
    // False when there is no problem.
    bool GetWorstProblem(CAutoConstraintInstance*& instance, CAutoScore& score) const;
    const ProblemQueue& GetProblems() const { return m_problems; }

    const std::vector<std::unique_ptr<CAutoConstraint>>& GetConstraints() const { return m_constraints; }
    const std::map<long, std::unique_ptr<CAutoConstraintInstance>>& GetInstances() const { return m_instances; }
    // Every instance at its id, null where none is: what a walk of the map gives, in one array.
    std::span<CAutoConstraintInstance* const> GetInstancesById() const { return m_byId; }

private:
    // The text every instance shows, formatted at the first instance rather than at each.
    const CString& InstanceText();

    // In the order they may go, last first: the queue points at instances, the instances at kinds.
    std::vector<std::unique_ptr<CAutoConstraint>> m_constraints;
    std::map<long, std::unique_ptr<CAutoConstraintInstance>> m_instances;
    std::vector<CAutoConstraintInstance*> m_byId;
    ProblemQueue m_problems;
    int m_counter = 0;
    CString m_instanceText;
};
