#pragma once
// The framework's OLE start-up of the application's thread.

#include "platform/win/BaseTypes.h"

// OLE initialised on the calling thread (OleInitialize, apartment-threaded) until the process ends;
// FALSE when the thread's COM runs in another model.
BOOL AfxOleInit();

// The hosting of ActiveX controls: the controls that the program hosts are the layer's own windows,
// so there is nothing to set up.
void AfxEnableControlContainer();
