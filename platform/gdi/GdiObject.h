#pragma once
// What the process's table of GDI objects holds. Stock objects (GetStockObject, the system colour
// brushes) live for the process: DeleteObject leaves them.

enum class GdiObjectKind { DeviceContext, Brush };

class GdiObject {
public:
    virtual ~GdiObject() = default;
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;

    virtual GdiObjectKind Kind() const = 0;
    bool IsStock() const { return m_stock; }

protected:
    explicit GdiObject(bool stock)
        : m_stock(stock)
    {
    }

private:
    const bool m_stock;
};
