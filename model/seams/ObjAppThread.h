#pragma once
// What the institution asks of the calling thread's application thread: that its current orientation
// follow the institution's type, and that its main frame hear of a change of the institution's name or
// note, on which the frame rebuilds what shows the institution. The application shell installs the
// lookup as it starts; tests install their own. Without one, neither happens.

#include "platform/win/BaseTypes.h"

// Sent to the main frame with both parameters 0.
inline constexpr UINT WM_APP_INSTITUTION_CHANGED = 0x42F;

class CObjAppThread {
public:
    // The calling thread's current orientation becomes the index of the orientation table, as the
    // phrase lookup reads it back (CLangThreadContext::GetThreadOrientation).
    virtual void SetThreadOrientation(int orientation) = 0;
    // Sends WM_APP_INSTITUTION_CHANGED to the thread's main frame; nothing when it has none.
    virtual void SendInstitutionChanged() = 0;

protected:
    ~CObjAppThread() = default;
};

using CObjAppThreadLookup = CObjAppThread* (*)();

// Null removes the lookup.
void SetAppThreadLookup(CObjAppThreadLookup lookup);
// Null without a lookup or when the calling thread is not an application thread.
CObjAppThread* GetCurrentAppThread();
