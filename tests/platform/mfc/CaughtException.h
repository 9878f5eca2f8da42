#pragma once
// The exception of a given class that an action throws, or null; it is released through Delete, as the
// program's handlers release it.

#include "platform/mfc/runtime/Exception.h"

#include <memory>

struct ExceptionDelete {
    void operator()(CException* exception) const { exception->Delete(); }
};

template <class Exception>
using CaughtException = std::unique_ptr<Exception, ExceptionDelete>;

template <class Exception, class Action>
CaughtException<Exception> CatchException(Action&& action)
{
    try {
        action();
    } catch (Exception* caught) {
        return CaughtException<Exception>(caught);
    }
    return nullptr;
}
