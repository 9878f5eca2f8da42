#pragma once
// How the server users dialog shows a stored password without revealing it, and knows a field the user
// left as shown: asterisks, one per character of the stored password, at most 105.

#include "platform/mfc/values/String.h"

CString MaskPassword(int length);
// Nothing but asterisks, at most 105 of them, the empty field included: the stored password stays.
bool IsPasswordMask(const CString& field);
