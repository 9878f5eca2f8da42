#pragma once
// For the grid tests: the calling thread as a document window's thread, found as the program finds it,
// with the block of rendering settings that the grid's operations put back.

#include "app/VantorAppThreadGlobals.h"
#include "tests/app/TestRegisteredThread.h"

class GridApplicationThread {
public:
    GridApplicationThread() { SetAppThreadMap(&GetUIThreadMap()); }
    ~GridApplicationThread() { SetAppThreadMap(nullptr); }
    GridApplicationThread(const GridApplicationThread&) = delete;
    GridApplicationThread& operator=(const GridApplicationThread&) = delete;

    const CVantorAppThreadGlobals& Block() const { return thread.m_thread; }

    test::RegisteredThread thread;
};
