#pragma once
// Whether the program runs under a Windows compatibility layer, whose drawing lacks drop shadows and
// draws rounded shapes poorly: taken once at start-up, read by every window afterwards. The shapes
// meant for that case stay built behind the flag, so tests reach them by setting it.

extern bool RunningOnWine;
// The negation of RunningOnWine: window classes and popups add a drop shadow only while it is true.
extern bool DropShadowsEnabled;

// False: the program runs natively on Linux, so it is never the compatibility layer's guest, and a
// test for a Windows module that a native run never loads would call every run one.
bool IsRunningOnWine();
