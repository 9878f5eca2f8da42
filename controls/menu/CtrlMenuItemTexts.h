#pragma once
// The commands whose menu text an update handler set at run time (Undo and Redo name their step):
// making a menu owner-drawn keeps such an item's own text instead of the vocabulary's. The update
// handlers of every document's thread write it while any thread's menus read it, so it has a lock of
// its own.

#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

#include <mutex>
#include <utility>
#include <vector>

class CCtrlMenuItemTexts {
public:
    constexpr CCtrlMenuItemTexts() = default;

    void Set(UINT command, const CString& text);
    void Remove(UINT command);
    bool Contains(UINT command) const;

private:
    mutable std::mutex m_lock;
    std::vector<std::pair<UINT, CString>> m_texts;  // a few commands: found by walking
};

// Whole before any code runs (constinit), so that no menu made during start-up finds it unbuilt.
extern CCtrlMenuItemTexts g_mapMenuItemTexts;
