#pragma once
// The names of the built-in UI languages as the language list shows them: the English name followed by
// the language's own name in parentheses ("French (Français)").

#include "platform/mfc/values/String.h"

// Looked up by the language name without regard to case ("chinese simplified"); a name of no built-in
// language comes back in lower case.
CString GetLanguageDisplayName(const CString& languageName);
// The text before the last "(", trimmed ("Chinese Simplified (简体中文)" gives "Chinese Simplified"); a
// text without "(" comes back unchanged.
CString GetLanguageBaseName(const CString& displayName);
