#pragma once
// The makers of what the timetable view shows from the subsystems above it, which each sets as the
// program starts; a window whose maker is not set is not made, and nothing stands in for it.

class CVantorView;
class CWnd;

struct CVantorViewCreators {
    // The report view of the reports page: a child window of the view with id 20444, which goes with
    // its window.
    CWnd* (*reportView)(CVantorView& view) = nullptr;
};

// The record stays the caller's; null takes it away again.
void SetVantorViewCreators(const CVantorViewCreators* creators);
const CVantorViewCreators& GetVantorViewCreators();
