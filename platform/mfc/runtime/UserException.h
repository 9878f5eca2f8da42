#pragma once
// The exception of an operation that stopped because of what the user entered, once the user has
// been shown where (a failed data exchange puts the focus on its control): whoever catches it says
// nothing more.

#include "platform/mfc/runtime/Exception.h"

class CUserException : public CException {
    DECLARE_DYNAMIC(CUserException)
public:
    using CException::CException;
};

// Throws a new CUserException, which its handler deletes.
[[noreturn]] void AfxThrowUserException();
