#pragma once
// What the document's constraint kinds and instances ask of the engine's constraints and instances
// compiled from them, which point back at them: their status for a key, and to forget the document's
// object when it goes first. The engine's compiled constraints answer.

#include "engine/patterns/AutoScore.h"

// What a compiled instance measured for one item key (-1: every item).
struct CAutoInstanceStatus {
    CAutoScore weighted;
    CAutoScore unweighted;
    bool aboveMaximum = false;  // or in a hole of the allowed values
    bool belowMinimum = false;  // or in a hole
};

class CAutoCompiledInstance {
public:
    virtual CAutoInstanceStatus MeasureStatus(int key) = 0;
    // The document's instance is gone: the compiled one has none from now on.
    virtual void DetachDocumentInstance() = 0;

protected:
    ~CAutoCompiledInstance() = default;
};

class CAutoCompiledConstraint {
public:
    // The document's kind is gone.
    virtual void DetachDocumentConstraint() = 0;

protected:
    ~CAutoCompiledConstraint() = default;
};
