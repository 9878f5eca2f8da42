#pragma once
// A GDI object that a device context holds, selected now or kept in a saved state: while any hold
// lasts the object cannot be deleted, so a context never draws with an object that has gone.

#include "platform/gdi/handles/GdiObject.h"
#include "platform/gdi/handles/GdiTypes.h"

#include <memory>
#include <utility>

class HeldObject {
public:
    HeldObject() = default;
    // The hold must have been taken (GdiObject::Hold) for the context.
    HeldObject(HGDIOBJ handle, std::shared_ptr<GdiObject> object, const void* context)
        : m_handle(handle)
        , m_object(std::move(object))
        , m_context(context)
    {
    }
    HeldObject(const HeldObject& other)
        : m_handle(other.m_handle)
        , m_object(other.m_object)
        , m_context(other.m_context)
    {
        if (m_object)
            m_object->Hold(m_context, false);
    }
    HeldObject& operator=(HeldObject other) noexcept
    {
        std::swap(m_handle, other.m_handle);
        std::swap(m_object, other.m_object);
        std::swap(m_context, other.m_context);
        return *this;
    }
    ~HeldObject()
    {
        if (m_object)
            m_object->Release();
    }

    HGDIOBJ Handle() const { return m_handle; }
    template <class Object>
    const Object& As() const
    {
        return static_cast<const Object&>(*m_object);
    }

private:
    HGDIOBJ m_handle = nullptr;
    std::shared_ptr<GdiObject> m_object;
    const void* m_context = nullptr;
};
