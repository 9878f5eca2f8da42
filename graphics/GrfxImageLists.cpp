#include "graphics/GrfxImageLists.h"

#include "platform/gdi/gdiplus/GdiplusEncoders.h"
#include "vocabulary/ProgramLanguage.h"

#include <cwchar>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace {

struct ImageListRegistries {
    std::mutex lock;
    std::unordered_map<UINT, CGrfxImageList*> byId;
    std::map<CString, CGrfxImageList*> bySource;
    std::vector<std::unique_ptr<CGrfxImageList>> all;

    CGrfxImageList* Source(const CString& source) const
    {
        const auto found = bySource.find(source);
        return found == bySource.end() ? nullptr : found->second;
    }
    CGrfxImageList* MakeList() { return all.emplace_back(std::make_unique<CGrfxImageList>()).get(); }
};

ImageListRegistries& Registries()
{
    static ImageListRegistries registries;
    return registries;
}

}  // namespace

CGrfxImageList* LoadImageList(UINT id, const CString& source, int minClass, int maxClass, int customWidth,
    int customHeight, bool mono, bool forceNew)
{
    ImageListRegistries& registries = Registries();
    const std::lock_guard lock(registries.lock);
    const auto registered = registries.byId.find(id);
    CGrfxImageList* list = registered == registries.byId.end() ? nullptr : registered->second;
    if (list && list->GetBitmap(0))
        return list;
    if (!list)
        list = registries.Source(source);
    if (!list || forceNew) {
        const bool sourceKnown = list != nullptr;
        list = registries.MakeList();
        list->Load(source, minClass, maxClass, customWidth, customHeight, mono, 0);
        if (!sourceKnown)
            registries.bySource[source] = list;
    } else if (!list->GetBitmap(0)) {
        list->Load(source, minClass, maxClass, customWidth, customHeight, mono, 0);
    }
    registries.byId[id] = list;
    return list;
}

CGrfxImageList* FindImageList(UINT id)
{
    ImageListRegistries& registries = Registries();
    const std::lock_guard lock(registries.lock);
    const auto found = registries.byId.find(id);
    return found == registries.byId.end() ? nullptr : found->second;
}

CGrfxImageList* FindImageListBySource(const CString& source)
{
    ImageListRegistries& registries = Registries();
    const std::lock_guard lock(registries.lock);
    return registries.Source(source);
}

CGrfxImageList* GetImageListBySource(const CString& source, int minClass, int maxClass, int customWidth,
    int customHeight)
{
    ImageListRegistries& registries = Registries();
    const std::lock_guard lock(registries.lock);
    CGrfxImageList* list = registries.Source(source);
    if (list && list->GetBitmap(0))
        return list;
    if (!list) {
        list = registries.MakeList();
        registries.bySource[source] = list;
    }
    list->Load(source, minClass, maxClass, customWidth, customHeight, false, 0);
    return list;
}

void ReloadAllImageLists()
{
    ImageListRegistries& registries = Registries();
    const std::lock_guard lock(registries.lock);
    for (const std::unique_ptr<CGrfxImageList>& list : registries.all)
        list->Reload(0);
}

void DeleteAllImageLists()
{
    g_programLanguage.DropImages();
    ImageListRegistries& registries = Registries();
    const std::lock_guard lock(registries.lock);
    registries.byId.clear();
    registries.bySource.clear();
    registries.all.clear();
}

int GetEncoderClsid(const wchar_t* mimeType, CLSID* clsid)
{
    UINT count = 0;
    UINT size = 0;
    if (Gdiplus::GetImageEncodersSize(&count, &size) != Gdiplus::Ok || count == 0)
        return -1;
    // The texts follow the records in the same buffer.
    std::vector<Gdiplus::ImageCodecInfo> buffer((size + sizeof(Gdiplus::ImageCodecInfo) - 1) /
        sizeof(Gdiplus::ImageCodecInfo));
    if (Gdiplus::GetImageEncoders(count, size, buffer.data()) != Gdiplus::Ok)
        return -1;
    for (UINT i = 0; i < count; ++i) {
        if (buffer[i].MimeType && std::wcscmp(buffer[i].MimeType, mimeType) == 0) {
            *clsid = buffer[i].Clsid;
            return static_cast<int>(i);
        }
    }
    return -1;
}
