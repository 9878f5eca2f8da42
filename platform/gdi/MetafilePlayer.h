#pragma once
// One playing of a metafile into a context: the frame mapped onto a rectangle of the context's
// logical units, under which the metafile's own mapping and clip work as they did on the recording
// context, and the table of the objects its records make. The context is saved when the playing
// starts and put back when it ends, and the objects made are deleted then. A playing belongs to the
// thread that runs it.

#include "platform/gdi/DcMapping.h"
#include "platform/gdi/EnhMetaFile.h"
#include "platform/gdi/VectorDrawing.h"
#include "platform/gdi/pixels/PixelRegion.h"

#include <memory>
#include <optional>
#include <vector>

class DeviceContext;
class Metafile;
class PixelImage;

class MetafilePlayer {
public:
    MetafilePlayer(HDC dc, std::shared_ptr<DeviceContext> context, std::shared_ptr<const Metafile> metafile,
        const RECT& rect);
    ~MetafilePlayer();
    MetafilePlayer(const MetafilePlayer&) = delete;
    MetafilePlayer& operator=(const MetafilePlayer&) = delete;

    const Metafile& Played() const { return *m_metafile; }
    HANDLETABLE* Handles() { return reinterpret_cast<HANDLETABLE*>(m_handles.data()); }
    int HandleCount() const { return static_cast<int>(m_handles.size()); }
    // Plays the record with the objects of the table; false for a record that is not whole for its
    // kind, that names an object the table lacks, or whose call fails.
    bool Play(const ENHMETARECORD& record, HANDLETABLE* handles, UINT handleCount);

    // The playing that the calling thread runs into the context, the latest first; null for none.
    static MetafilePlayer* Running(HDC dc);

private:
    // The context's mapping made of its own, the frame's onto the rectangle and the metafile's.
    DcMapping Composed(const DcMapping& metafile) const;
    // The changes of the context's state that the playing makes past the layer's calls are recorded
    // by a recording context too, so that a page recorded with the playing shows it where it landed.
    void ApplyMapping();
    void RecordRestore(int level) const;
    void SetClip(std::optional<PixelRegion> device);
    bool SetMappingPoint(DWORD type, POINT point);
    bool RestoreLevel(int level);
    bool SelectClip(int mode, const std::vector<RECT>& rects);
    // The context's ended path as the clip, within the clip the context had.
    bool ClipToPath(int mode);
    bool MakeObject(const ENHMETARECORD& record, HANDLETABLE* handles, UINT handleCount);
    // The record's pixels laid over the recording's device pixels where the frame lands.
    bool Blend(const ENHMETARECORD& record);
    // The drawing of the record's script, rendered at the size of the device rectangle it lands on;
    // a recording context keeps it as vectors of its own.
    bool Vectors(const ENHMETARECORD& record);
    // The device rectangle that a rectangle of the recording's device pixels lands on.
    RECT DeviceOf(const RECT& recorded) const;
    // The pixels stretched over the device rectangle, each device pixel of the context taking the one
    // under its centre.
    void BlendOver(const RECT& device, const PixelImage& pixels);
    // A length in the frame's pixels as the rectangle scales it.
    LONG ScaledX(LONG length) const;
    LONG ScaledY(LONG length) const;

    const HDC m_dc;
    const std::shared_ptr<DeviceContext> m_context;
    const std::shared_ptr<const Metafile> m_metafile;
    const int m_level;
    const DcMapping m_contextMapping;
    const std::optional<PixelRegion> m_contextClip;
    const RECT m_rect;
    RECT m_frame;  // in the reference's pixels
    DcMapping m_mapping;
    std::vector<DcMapping> m_savedMappings;
    std::vector<HGDIOBJ> m_handles;
    // Fed each drawing kept as vectors in turn.
    VectorDrawingReader m_vectors;
};
