#pragma once
// How the public functions of the cabinet library run the work of their contexts. Inner code gives
// up by throwing a CabinetFailure, the error record's two numbers; the public function catches it,
// puts it into the caller's ERF and returns its failure value. Any other exception (one a caller's
// callback throws) passes through untouched.

#include "platform/cab/CabinetTypes.h"

#include <new>
#include <utility>

struct CabinetFailure {
    int oper = 0;  // FCIERR_* or FDIERROR_*
    int type = 0;  // the run-time error number a callback reported, or 0
};

inline void RecordFailure(PERF errors, const CabinetFailure& failure)
{
    if (!errors)
        return;
    errors->erfOper = failure.oper;
    errors->erfType = failure.type;
    errors->fError = TRUE;
}

// Runs a call on a context: TRUE, or FALSE with the failure in the context's error record.
template <class Context, class Call>
BOOL RunCabinetCall(Context* context, Call call)
{
    if (!context)
        return FALSE;
    try {
        call(*context);
        return TRUE;
    } catch (const CabinetFailure& failure) {
        RecordFailure(context->Errors(), failure);
        return FALSE;
    }
}

// Makes a context in memory from the caller's allocation callback; null with the failure recorded
// when that or the context's construction fails.
template <class Context, class... Arguments>
Context* CreateCabinetContext(PERF errors, int allocFailure, void* (*alloc)(ULONG), void (*free)(void*),
                              Arguments&&... arguments)
{
    void* place = alloc(sizeof(Context));
    if (!place) {
        RecordFailure(errors, {allocFailure});
        return nullptr;
    }
    try {
        return new (place) Context(std::forward<Arguments>(arguments)...);
    } catch (const CabinetFailure& failure) {
        free(place);
        RecordFailure(errors, failure);
        return nullptr;
    } catch (...) {
        free(place);
        throw;
    }
}

// Ends a context made by CreateCabinetContext.
template <class Context>
void DestroyCabinetContext(Context* context)
{
    auto* free = context->FreeFunction();
    context->~Context();
    free(context);
}
