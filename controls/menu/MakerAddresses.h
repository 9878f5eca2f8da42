#pragma once
// The maker's web pages and support mail address that the program opens: installation settings, so an
// installation can point them elsewhere, with the project's own defaults.

#include "platform/mfc/values/String.h"

CString GetOnlineGuideAddress();
CString GetSupportForumAddress();
CString GetWebLoginAddress();
// The bare address, without "mailto:".
CString GetSupportMailAddress();
