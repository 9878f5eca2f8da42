#pragma once
// The steps of a long load in the progress frame of the calling thread; without an open frame
// nothing shows.

#include "platform/mfc/values/String.h"

class CObjLoadProgress {
public:
    // The share of the bar that one part of a file advances over its load.
    static constexpr int kBarSpan = 15;

    // A frame of so many steps under the text, counted from 0 to 100 percent.
    CObjLoadProgress(int steps, const CString& text);
    void Step();
};
