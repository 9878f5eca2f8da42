#pragma once
// What the process's table of GDI objects holds. Stock objects (GetStockObject, the system colour
// brushes) live for the process: DeleteObject leaves them. An object that a device context holds,
// selected now or in a saved state, cannot be deleted; a bitmap is held by one context at a time.

#include <cstring>
#include <mutex>

enum class GdiObjectKind { DeviceContext, Brush, Pen, Bitmap, Palette, Region, Font, EnhMetaFile };

class GdiObject {
public:
    virtual ~GdiObject() = default;
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;

    virtual GdiObjectKind Kind() const = 0;
    bool IsStock() const { return m_stock; }
    // What GetObject copies out: the bytes written, or the size needed when out is null; 0 when
    // the object has no such description or the buffer is too small for it.
    virtual int Describe(int size, void* out) const;

    // One more hold by the context; false when the object is exclusive to one context and another
    // holds it. Stock objects may be held by any number of contexts.
    bool Hold(const void* context, bool exclusive);
    void Release();
    bool IsHeld() const;

protected:
    explicit GdiObject(bool stock)
        : m_stock(stock)
    {
    }

    // Describe for a description of fixed size.
    template <class Description>
    static int CopyDescription(const Description& description, int size, void* out)
    {
        if (!out)
            return sizeof description;
        if (size < static_cast<int>(sizeof description))
            return 0;
        std::memcpy(out, &description, sizeof description);
        return sizeof description;
    }

private:
    const bool m_stock;
    mutable std::mutex m_lock;
    int m_holds = 0;
    const void* m_holder = nullptr;
};
