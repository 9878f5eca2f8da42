#pragma once
// The grid core's cell controls by control id. The registry owns each control registered with it:
// registering an id again deletes the control registered before, and the registry deletes the
// rest as it goes. A cell whose style names no control, or an id nobody registered, gets the
// default control: the kit's static control unless a registration made another the default.

#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

#include <map>
#include <memory>
#include <vector>

class CGXControl;
class CGXGridCore;
class CGXStyle;

enum : UINT {
    // The control becomes the control of the cells that name none.
    kGridControlMakeDefault = 0x1,
    // The id and the name given join the list of named controls.
    kGridControlListByName = 0x2,
};

struct GridNamedControl {
    UINT id = 0;
    CString name;

    bool operator==(const GridNamedControl& other) const = default;
};

class CGXControlRegistry {
public:
    explicit CGXControlRegistry(CGXGridCore& grid);
    ~CGXControlRegistry();
    CGXControlRegistry(const CGXControlRegistry&) = delete;
    CGXControlRegistry& operator=(const CGXControlRegistry&) = delete;

    // Null is refused. With kGridControlListByName, the name replaces one given before for the id.
    void Register(UINT id, std::unique_ptr<CGXControl> control, UINT options, const CString& name = CString());
    // The control registered under the id, or null.
    CGXControl* Find(UINT id) const;
    // The control that draws and edits a cell of the style.
    CGXControl& ControlFor(const CGXStyle& style) const;
    const std::vector<GridNamedControl>& GetNamedControls() const { return m_named; }

private:
    std::map<UINT, std::unique_ptr<CGXControl>> m_controls;
    std::unique_ptr<CGXControl> m_static;
    // The registered default, or the static control.
    CGXControl* m_default = nullptr;
    std::vector<GridNamedControl> m_named;
};
