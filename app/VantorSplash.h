#pragma once
// The start-up splash as the shell asks for it: start-up enables it for an ordinary run without a
// file and shows it before the document window; the dialogs' library installs what shows it. Without
// that, or while it is not enabled, showing it does nothing.

void SetSplashEnabled(bool enabled);
bool IsSplashEnabled();
// Modal; returns when the splash has closed.
void ShowSplash();
// Null takes it away.
void SetSplashShower(void (*shower)());
