#pragma once
// What a recording context (EnhMetaFile.h) keeps of the calls made on it: the records in order, each
// object the first time it is selected or painted with, and the header, completed when the recording
// ends. The calls of the layer record themselves here once they have done what they do on the context.

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/pixels/DibFormat.h"
#include "platform/gdi/handles/GdiTypes.h"

#include <cairo.h>

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class Brush;
class Metafile;
struct TRIVERTEX;
class PixelRegion;
class VectorDrawingWriter;

class MetafileRecorder {
public:
    // The reference's device, and the frame in 0.01 mm.
    MetafileRecorder(const DcDevice& reference, const RECT& frame, std::wstring_view description);
    ~MetafileRecorder();
    MetafileRecorder(const MetafileRecorder&) = delete;
    MetafileRecorder& operator=(const MetafileRecorder&) = delete;

    // A record of no more than its kind, of a value or of a point.
    void Mark(DWORD type);
    void Value(DWORD type, DWORD value);
    void Point(DWORD type, POINT point);
    // Rectangle, IntersectClipRect and PatBlt.
    void Rect(DWORD type, const RECT& rect, DWORD rop = 0);
    // Polygon and Polyline.
    void Points(DWORD type, std::span<const POINT> points);
    // A pen, a brush or a font; other objects are not recorded.
    void Select(HGDIOBJ handle, const std::shared_ptr<GdiObject>& object);
    void FillRect(const RECT& rect, const std::shared_ptr<const Brush>& brush);
    // The advances of each character in logical units.
    void Text(POINT at, UINT options, const RECT* rect, std::wstring_view text, std::span<const int> advances);
    // A copy onto the destination (x, y, width, height) of a source rectangle of the DIB.
    void Dib(const RECT& destination, const RECT& source, const BITMAPINFOHEADER& header, std::span<const std::byte> bits,
        DWORD rop);
    // A copy of a context's pixels: the image holds those of the source rectangle that it had.
    void Pixels(const RECT& destination, const PixelImage& image, const RECT& source);
    // GradientFill's vertices and the bytes of its meshes.
    void Gradient(std::span<const TRIVERTEX> vertices, std::span<const std::byte> meshes, ULONG meshCount, ULONG mode);
    // Premultiplied pixels drawn over the device pixels from the point.
    void Blend(POINT at, const PixelImage& pixels);
    // What paint draws on the device pixels of the area, whose (0, 0) it draws at, kept as vectors.
    void Vectors(const RECT& area, const std::function<void(cairo_t*)>& paint);
    // Device pixels of the recording context; a null region lifts the clip.
    void ClipRegion(int mode, const PixelRegion* region);

    // The records ended, with the header completed.
    std::shared_ptr<Metafile> Finish();

private:
    // The object's index in the handle table, recording the object the first time.
    DWORD IndexOf(const std::shared_ptr<const GdiObject>& object);
    // Appends the fixed part, its kind and size set, then each tail padded to four bytes.
    template <class Fixed>
    void Add(Fixed fixed, DWORD type, std::initializer_list<std::span<const std::byte>> tails = {});

    const DcDevice m_reference;
    std::vector<DWORD> m_records;
    DWORD m_count = 0;
    std::map<const GdiObject*, DWORD> m_indexes;
    // Kept while the recording lasts, so that no object made meanwhile takes a recorded one's address.
    std::vector<std::shared_ptr<const GdiObject>> m_objects;
    // Made at the first drawing kept as vectors; one for the recording, so that each font it uses is
    // written once.
    std::unique_ptr<VectorDrawingWriter> m_vectors;
};

// The recorder of a recording context; null for any other context and for a handle that is none.
MetafileRecorder* RecorderOf(HDC dc);
