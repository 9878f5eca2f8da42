// The tutorials' part of the frame. The program has no tutorials yet: the Tutorials sub-menu stays
// empty, a topic's command starts nothing and the caption button's topics popup is never shown.

#include "app/VantorMainFrame.h"

void CVantorMainFrame::FillTutorialsMenu(CMenu&) {}

void CVantorMainFrame::StartTutorial(UINT) {}

bool CVantorMainFrame::TutorialPopupMenuHook(CMenu&)
{
    return false;
}
