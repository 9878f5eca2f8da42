#pragma once
// What the layer's COM objects share: the reference count, QueryInterface over the interfaces an
// object answers for, and the count of objects alive that the tests read to see each one go.

#include "platform/win/com/ComTypes.h"

#include <atomic>
#include <cstddef>

// The layer's COM objects made and not yet ended.
std::size_t ComObjectsInUse();

class LiveComObject {
public:
    LiveComObject(const LiveComObject&) = delete;
    LiveComObject& operator=(const LiveComObject&) = delete;

protected:
    LiveComObject();
    ~LiveComObject();
};

// An object of one interface (and the interfaces it derives from, named in Answered), made with one
// reference and deleted with the last Release.
template <class Interface, IID... Answered>
class ComObject : public Interface, LiveComObject {
public:
    HRESULT QueryInterface(REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        if (iid != IID_IUnknown && ((iid != Answered) && ...)) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        *object = static_cast<Interface*>(this);
        return S_OK;
    }

    ULONG AddRef() override { return ++m_references; }

    ULONG Release() override
    {
        const ULONG left = --m_references;
        if (left == 0)
            delete this;
        return left;
    }

protected:
    ComObject() = default;
    virtual ~ComObject() = default;

private:
    std::atomic<ULONG> m_references = 1;
};
