#pragma once
// The window classes that the framework registers: its own default class, and the classes of the
// attributes that windows ask for, each registered once with the framework's window procedure.

#include "platform/gdi/handles/GdiTypes.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/WindowTypes.h"

// The class that a window is made of when its request names none.
LPCTSTR FrameworkWindowClass();
// The name of the class of these attributes, registered on the first call that asks for them; the
// same name for the same attributes. Null, with the last error set, when it cannot be registered.
LPCTSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr, HBRUSH background = nullptr,
    HICON icon = nullptr);
// Registers the class unless a class of its name is registered already.
BOOL AfxRegisterClass(WNDCLASS* description);
