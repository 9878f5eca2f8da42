/*
 * Keeps two views of the instances: an owning vector in creation order and a map from object to
 * the one currently listed. Removing and relisting change only the map and the instance's own
 * flag, so pointers to instances survive both.
 */
#include "engine/constraints/Instances.h"

#include "engine/constraints/ConstInstance.h"
#include "engine/constraints/Constraint.h"
#include "foundation/data/DataObj.h"

namespace {

// Keys past these name kinds of a newer program.
constexpr int kLastKeyObjKind = 49;
constexpr int kLastKeyConstraintKind = kConstraintGapOfDaysSize;

}  // namespace

CInstances::~CInstances() = default;

bool CInstances::IsValidKey(int key)
{
    // Object kind -1 sets every bit of the key, so its low half reads 65535 and is refused; a
    // negative constraint kind stays negative through the shift.
    const int objKind = ObjKindOf(key);
    const int constraintKind = ConstraintKindOf(key);
    return objKind >= 0 && objKind <= kLastKeyObjKind && constraintKind >= 0 && constraintKind <= kLastKeyConstraintKind;
}

CConstInstance* CInstances::GetInstance(const CDataObj& object, bool create)
{
    if (const auto found = m_listed.find(object.m_pObj); found != m_listed.end())
        return found->second;
    if (!create)
        return nullptr;
    CConstInstance* made = m_owned.emplace_back(std::make_unique<CConstInstance>(*this, object)).get();
    m_listed.emplace(object.m_pObj, made);
    return made;
}

std::vector<CConstInstance*> CInstances::GetListedInOrder() const
{
    std::vector<CConstInstance*> listed;
    listed.reserve(m_listed.size());
    for (const std::unique_ptr<CConstInstance>& instance : m_owned) {
        // A relisted instance returns to its original place, not to the end.
        if (instance->IsListed())
            listed.push_back(instance.get());
    }
    return listed;
}

void CInstances::RemoveInstance(const CDataObj& object)
{
    const auto found = m_listed.find(object.m_pObj);
    if (found == m_listed.end())
        return;
    // A later GetInstance with create makes a second instance for this object.
    found->second->m_listed = false;
    m_listed.erase(found);
}

void CInstances::ListAgain(CConstInstance& instance)
{
    CConstInstance*& listed = m_listed[instance.GetObject().m_pObj];
    // Clearing comes before setting, so relisting an instance that is already listed leaves it
    // listed.
    if (listed != nullptr)
        listed->m_listed = false;
    listed = &instance;
    instance.m_listed = true;
}
