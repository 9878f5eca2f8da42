#pragma once
// The exception of a window or other resource that the system could not make.

#include "platform/mfc/runtime/Exception.h"

class CResourceException : public CException {
    DECLARE_DYNAMIC(CResourceException)
public:
    using CException::CException;
};

// Throws a new CResourceException, which its handler deletes.
[[noreturn]] void AfxThrowResourceException();
