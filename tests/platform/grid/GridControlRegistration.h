#pragma once

#include "platform/grid/GridCore.h"

#include <memory>
#include <utility>

// A control of the class made for the grid with the arguments, registered and listed under the id
// and name; the grid owns it.
template <class Control, class... Arguments>
Control* RegisterListed(CGXGridCore& grid, UINT id, const wchar_t* name, Arguments&&... arguments)
{
    auto control = std::make_unique<Control>(&grid, std::forward<Arguments>(arguments)...);
    Control* const kept = control.get();
    grid.RegisterControl(id, std::move(control), kGridControlListByName, name);
    return kept;
}
