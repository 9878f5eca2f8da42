#pragma once
// The strip of check-box and radio-button states that the themed check boxes and the check-list combo
// boxes draw: 1 and 2 a check box, 3 and 4 a radio button, each unchecked and checked, 7 to 10 the
// same disabled, 11 a choice of several. No start-up table registers it, so whoever draws it first
// registers it.

#include "platform/win/BaseTypes.h"

class CGrfxImageList;

inline constexpr UINT kCheckImageListId = 20850;

// The list under the id, registered from the program's resources when there is none yet.
CGrfxImageList* GetCheckImageList();
