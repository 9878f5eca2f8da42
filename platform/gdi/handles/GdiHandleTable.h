#pragma once
// The process's GDI objects behind their handles, made like window handles (HandleSlots.h). Any
// thread may look any handle up; an object looked up stays whole while it is used, even when
// another thread deletes its handle meanwhile.

#include "platform/gdi/handles/GdiObject.h"
#include "platform/gdi/handles/GdiTypes.h"

#include <memory>

class GdiHandleTable {
public:
    // Null with ERROR_NOT_ENOUGH_MEMORY when every slot is taken.
    static HGDIOBJ Open(std::shared_ptr<GdiObject> object);
    // The object of a handle that is open now and of the kind asked for, or null.
    template <class Object>
    static std::shared_ptr<Object> Find(HGDIOBJ handle)
    {
        return std::dynamic_pointer_cast<Object>(FindAny(handle));
    }
    static std::shared_ptr<GdiObject> FindAny(HGDIOBJ handle);
    // Takes the object out of the table; null when the handle is not open.
    static std::shared_ptr<GdiObject> Close(HGDIOBJ handle);
};

// TRUE for a stock object, which stays; FALSE with ERROR_INVALID_HANDLE for a handle that is not
// open, for a device context, which goes with ReleaseDC, EndPaint or DeleteDC, and for a metafile, which
// goes with DeleteEnhMetaFile; FALSE with
// ERROR_BUSY for an object that a context holds, which stays as it is.
BOOL DeleteObject(HGDIOBJ object);
// Copies the object's description (LOGPEN, LOGBRUSH, BITMAP, DIBSECTION, a palette's number of
// entries) into the buffer; answers its size, or the size needed for a null buffer, and 0 for a
// buffer too small or a handle that is not open.
int GetObject(HGDIOBJ object, int size, LPVOID buffer);
