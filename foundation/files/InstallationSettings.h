#pragma once
// Settings of the installation rather than of a user: the file "Installation.ini" in the program folder,
// one "name=value" line each, UTF-8. They are read while the program's static objects are built, before
// the application, its profile and the log sinks exist, so reading them logs nothing and needs neither.
// Names are compared exactly; blanks around names and values are dropped; lines beginning with ";" or
// "#" and lines without "=" are passed over; the first line of a name counts.

#include "platform/mfc/values/String.h"

// The value of the name in the file, or the default when the file cannot be read or gives the name no
// value (an empty value would mean nothing was set).
CString ReadInstallationSetting(const CString& path, const CString& name, const CString& defaultValue);
// The same from the installation's own file.
CString GetInstallationSetting(const CString& name, const CString& defaultValue);
