/*
 * Maps control ids to the controls it owns and picks one for a style. Lookup falls back from the
 * style's id to m_default, which points either into the map or at the static control, so
 * ControlFor can return a reference.
 */
#include "platform/grid/controls/GridControlRegistry.h"

#include "platform/grid/GridStyle.h"
#include "platform/grid/controls/GridStatic.h"

#include <algorithm>

CGXControlRegistry::CGXControlRegistry(CGXGridCore& grid)
    : m_static(std::make_unique<CGXStatic>(&grid))
    , m_default(m_static.get())
{
}

CGXControlRegistry::~CGXControlRegistry() = default;

void CGXControlRegistry::Register(UINT id, std::unique_ptr<CGXControl> control, UINT options, const CString& name)
{
    if (!control)
        return;
    auto& slot = m_controls[id];
    // Replacing the slot deletes its old control, so a default pointing there is moved to the
    // static control first. A new slot is null and matches no default.
    if (m_default == slot.get())
        m_default = m_static.get();
    // The pointer is taken before the move below empties control.
    if (options & kGridControlMakeDefault)
        m_default = control.get();
    slot = std::move(control);
    if (options & kGridControlListByName) {
        const auto named = std::find_if(m_named.begin(), m_named.end(), [id](const auto& entry) { return entry.id == id; });
        if (named == m_named.end())
            m_named.push_back({id, name});
        else
            named->name = name;
    }
}

CGXControl* CGXControlRegistry::Find(UINT id) const
{
    const auto found = m_controls.find(id);
    return found == m_controls.end() ? nullptr : found->second.get();
}

CGXControl& CGXControlRegistry::ControlFor(const CGXStyle& style) const
{
    CGXControl* const named = style.m_controlId ? Find(*style.m_controlId) : nullptr;
    return named ? *named : *m_default;
}
