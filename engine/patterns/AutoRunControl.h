#pragma once
// What a search on a worker thread asks of the run it serves: whether to go on. The position
// enumerator answers from the engine's stop flags, which is all it may read there.

class CAutoRunControl {
public:
    virtual bool ContinueRun() const = 0;

protected:
    ~CAutoRunControl() = default;
};
