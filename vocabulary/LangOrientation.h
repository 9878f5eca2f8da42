#pragma once
// An orientation: a kind of institution (generic, school and its elementary, middle and high schools,
// college, hospital ...), which chooses the variants of phrases and names the sample files offered for
// that kind. Plain value, kept in the orientation table (LangOrientations.h).

#include "foundation/data/DataObjStrs.h"
#include "platform/mfc/values/String.h"
#include "vocabulary/GrfxImage.h"

class CLangOrientation {
public:
    // Offered for a new file: a top-level orientation with a name and samples of its own or below it.
    bool IsChoosable() const;

    CString id;         // the key that phrase variants name, compared exactly
    CString name;       // the display name in the UI language
    CDataObjStrs samples;  // sample-file patterns relative to the program folder ("Sample\High School\*.plorx8")
    CGrfxImage icon;
    int parent = -1;           // index of the enclosing orientation; -1 for a top-level one
    int childCount = 0;        // orientations nested in this one
    int childSampleCount = 0;  // sample patterns of the nested orientations
};
