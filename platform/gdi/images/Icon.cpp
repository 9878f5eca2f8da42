#include "platform/gdi/images/Icon.h"

#include "platform/gdi/images/ImageDrawing.h"
#include "platform/gdi/images/ImageFormat.h"
#include "platform/gdi/handles/ObjectHandles.h"
#include "platform/ui/display/SystemMetrics.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/Resources.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <span>

namespace {

ObjectHandles<const Icon, HICON>& IconHandles()
{
    // Never destroyed: icons may be ended by threads that outlive main.
    static auto* const handles = new ObjectHandles<const Icon, HICON>;
    return *handles;
}

// A window with a title bar, in the greys and the blue of the layer's frames.
PixelImage ApplicationPicture()
{
    const int size = GetSystemMetrics(SM_CXICON);
    PixelImage picture(size, size);
    for (int y = 3; y < size - 3; ++y) {
        for (int x = 2; x < size - 2; ++x) {
            const bool frame = x == 2 || x == size - 3 || y == 3 || y == size - 4;
            const bool title = y < 9;
            picture.At(x, y) = frame ? 0xFF404040 : title ? 0xFF2F5FA8 : 0xFFFFFFFF;
        }
    }
    return picture;
}

// A disc of the sign's colour with a white mark: a bar across for a stop, a bar down over a dot for a
// warning or a question, a dot over a bar for a note. Nothing for a name that is no sign.
std::optional<PixelImage> SignPicture(LPCWSTR name)
{
    struct Sign {
        LPCWSTR name;
        std::uint32_t colour;
        RECT marks[2];  // in sixteenths of the picture
    };
    static const Sign kSigns[] = {
        {IDI_HAND, 0xFFC42B1C, {{4, 7, 12, 9}, {}}},
        {IDI_QUESTION, 0xFF2F5FA8, {{7, 4, 9, 9}, {7, 11, 9, 13}}},
        {IDI_EXCLAMATION, 0xFFD89B00, {{7, 3, 9, 10}, {7, 11, 9, 13}}},
        {IDI_ASTERISK, 0xFF2F5FA8, {{7, 3, 9, 5}, {7, 7, 9, 13}}},
    };
    const auto sign = std::find_if(std::begin(kSigns), std::end(kSigns), [name](const Sign& s) { return s.name == name; });
    if (sign == std::end(kSigns))
        return std::nullopt;
    const int size = GetSystemMetrics(SM_CXICON);
    PixelImage picture(size, size);
    const double radius = size / 2.0 - 1;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double dx = x + 0.5 - size / 2.0;
            const double dy = y + 0.5 - size / 2.0;
            if (dx * dx + dy * dy > radius * radius)
                continue;
            const bool marked = std::any_of(std::begin(sign->marks), std::end(sign->marks), [&](const RECT& mark) {
                return x * 16 >= mark.left * size && x * 16 < mark.right * size && y * 16 >= mark.top * size
                    && y * 16 < mark.bottom * size;
            });
            picture.At(x, y) = marked ? 0xFFFFFFFF : sign->colour;
        }
    }
    return picture;
}

// Icon resources decoded, by their bytes: the bytes are the program's own and never change, and a
// list draws the same few icons in cell after cell.
struct DecodedIcons {
    std::mutex lock;
    std::map<const BYTE*, PixelImage> pictures;
};

DecodedIcons& TheDecodedIcons()
{
    // Never destroyed, as the handles.
    static auto* const decoded = new DecodedIcons;
    return *decoded;
}

HICON LoadIconResource(LPCWSTR name)
{
    const auto bytes = ResourceBytes(name, RT_ICON);
    if (!bytes)
        return nullptr;
    DecodedIcons& decoded = TheDecodedIcons();
    {
        const std::lock_guard guard(decoded.lock);
        if (const auto found = decoded.pictures.find(bytes->data()); found != decoded.pictures.end())
            return Icon::Open(found->second);
    }
    const auto image = DecodeImage(*bytes);
    if (!image) {
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
    }
    PixelImage picture = ToPremultiplied(*image);
    {
        const std::lock_guard guard(decoded.lock);
        decoded.pictures.try_emplace(bytes->data(), picture);
    }
    return Icon::Open(std::move(picture));
}

}  // namespace

HICON Icon::Open(PixelImage pixels)
{
    return IconHandles().Open(std::make_shared<const Icon>(std::move(pixels)));
}

std::shared_ptr<const Icon> Icon::Find(HICON icon)
{
    return IconHandles().Find(icon);
}

HICON LoadIconW(HINSTANCE, LPCWSTR name)
{
    if (name == IDI_APPLICATION)
        return Icon::Open(ApplicationPicture());
    if (auto sign = SignPicture(name))
        return Icon::Open(std::move(*sign));
    return LoadIconResource(name);
}

BOOL DestroyIcon(HICON icon)
{
    return IconHandles().Close(icon) ? TRUE : FALSE;
}

HICON CopyIcon(HICON icon)
{
    const auto found = Icon::Find(icon);
    return found ? Icon::Open(found->Pixels()) : nullptr;
}

BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int width, int height, UINT, HBRUSH flickerFree, UINT flags)
{
    const auto context = DeviceContext::Of(dc);
    const auto found = context ? Icon::Find(icon) : nullptr;
    if (!found)
        return FALSE;
    if (flickerFree || (flags & ~(DI_NORMAL | DI_DEFAULTSIZE)) != 0 || (flags & DI_NORMAL) == 0 || width < 0
        || height < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const PixelImage& pixels = found->Pixels();
    const bool systemSize = (flags & DI_DEFAULTSIZE) != 0;
    const int drawnWidth = width > 0 ? width : systemSize ? GetSystemMetrics(SM_CXICON) : pixels.Width();
    const int drawnHeight = height > 0 ? height : systemSize ? GetSystemMetrics(SM_CYICON) : pixels.Height();
    DrawImageOver(*context, POINT{x, y}, ScaledImage(pixels, drawnWidth, drawnHeight), std::nullopt);
    return TRUE;
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon)
{
    return DrawIconEx(dc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE);
}
