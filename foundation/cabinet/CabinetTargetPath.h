#pragma once
// Where a file of an archive may be extracted: the name stored in the archive comes from outside and
// must keep the file inside the target folder.

#include "platform/mfc/values/String.h"

namespace Cabinet {

// True for a name that stays inside any folder it is extracted to: relative (no leading separator, no
// drive), without a ".." part, and ending in a file name. Slashes separate as backslashes do, since
// both separate on this system.
bool IsNameInsideTarget(const CString& name);

// True when the way from the folder down to the file of that name passes a symbolic link, or the file
// itself is one: something already in the target folder would lead the extraction out of it.
bool MeetsLinkBelow(const CString& folder, const CString& name);

}  // namespace Cabinet
