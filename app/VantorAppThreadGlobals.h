#pragma once
// The rendering settings that belong to one document window's thread, which the grids, the formatted
// text and the exporters read and change for the time of one operation. Every application thread holds
// one; threads without one share a process-wide block of the defaults (GetThreadGlobals).

#include "graphics/GrfxTextSettings.h"
#include "platform/ui/WindowTypes.h"
#include "platform/win/BaseTypes.h"

#include <array>

struct CVantorAppThreadGlobals {
    CVantorAppThreadGlobals();

    // The grids' and the graphics' state between their calls; -1 where nothing was drawn yet.
    std::array<int, 3> m_lastDrawn{-1, -1, -1};
    std::array<int, 4> m_drawState{};
    std::array<int, 2> m_lastMeasured{-1, -1};
    // The formatted text's settings: the scale a grid paints with its own zoom, the replacement font.
    CGrfxTextSettings m_text;
    // Written by a grid's text cell, read by the formatted-text renderer.
    bool m_bTextCell = true;
    COLORREF m_textColor;  // theme slot 5 as the block is made
    // The tree whose in-place editor is open on this thread; Undo and Redo end its edit first.
    HWND m_hEditedTree = nullptr;
    std::array<int, 4> m_cellState{-1, -1, -1, -1};
};

// The calling thread's block: its application thread's, else the process-wide default block.
CVantorAppThreadGlobals* GetThreadGlobals();

// Saves the calling thread's block and puts it back as it ends, so that an operation may change the
// settings for its own time only. Nothing on a thread without an application thread.
class CVantorAppThreadGlobalsSave {
public:
    CVantorAppThreadGlobalsSave();
    ~CVantorAppThreadGlobalsSave();
    CVantorAppThreadGlobalsSave(const CVantorAppThreadGlobalsSave&) = delete;
    CVantorAppThreadGlobalsSave& operator=(const CVantorAppThreadGlobalsSave&) = delete;

private:
    CVantorAppThreadGlobals* m_pBlock;
    CVantorAppThreadGlobals m_saved;
};
