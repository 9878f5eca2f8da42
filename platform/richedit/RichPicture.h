#pragma once
// An object embedded in a rich edit's text: the interfaces of the REOBJECT it was inserted with, held
// until the last character of it has gone from the text, its history and the copies made of it.

#include "platform/gdi/images/ArgbImage.h"
#include "platform/richedit/RichEditOle.h"

#include <memory>
#include <optional>

class RichPicture {
public:
    // Holds a reference to each interface of the record; a size of 0 by 0 takes the object's extent.
    explicit RichPicture(const REOBJECT& object);
    // Closes the object without saving before releasing it.
    ~RichPicture();
    RichPicture(const RichPicture&) = delete;
    RichPicture& operator=(const RichPicture&) = delete;

    // A static picture of the pixels in the storage (without one, in a storage of memory of its own),
    // with a site of its own, shown at the size (HIMETRIC, 0 by 0 for its own); null when no object
    // can be made of them.
    static std::shared_ptr<const RichPicture> OfImage(const ArgbImage& image, SIZEL size, IStorage* storage = nullptr);

    // The record of the object at the position, with the interfaces that flags ask for, each with a
    // reference for the caller.
    void Fill(REOBJECT& record, LONG position, DWORD flags) const;
    // HIMETRIC.
    SIZEL Size() const { return m_size; }
    // Its size at the resolution, at least one pixel each way.
    SIZE Pixels(int pixelsPerInch) const;
    // Stretched into the rectangle by the object's own drawing.
    void Draw(HDC dc, const RECT& bounds) const;
    // The object's own pixels, drawn at its extent at the screen's resolution; none when it cannot be
    // drawn.
    std::optional<ArgbImage> Image() const;

private:
    CLSID m_clsid;
    IOleObject* const m_object;
    IStorage* const m_storage;
    IOleClientSite* const m_site;
    SIZEL m_size;  // HIMETRIC
    DWORD m_aspect;
    DWORD m_flags;
    DWORD m_user;
};
