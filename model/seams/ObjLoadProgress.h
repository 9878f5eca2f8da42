#pragma once
// The steps of a long load, for the progress frame of the calling thread. Until the frames come, a
// load steps as it does without an open frame: nothing shows.

#include "platform/mfc/String.h"

class CObjLoadProgress {
public:
    // A frame of so many steps under the text, counted from 0 to 100 percent.
    CObjLoadProgress(int steps, const CString& text);
    void Step();
};
