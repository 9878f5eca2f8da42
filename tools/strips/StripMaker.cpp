// The build step that makes the program's icon strips, glyph bitmaps, cursors and icons from their
// drawings: reads the table of pictures (resources/icons/images.txt), renders each drawing with
// librsvg at every size class of its strip, one column per image and one row per class from the
// largest down, repeats the rows as a second set where the strip has one, and writes each strip,
// each bitmap of glyphs side by side on its mask's light grey, and each 32-pixel cursor and icon as a
// PNG into the output folder. A drawing may be named with " grey" (its colours taken out, as for a
// state that is off) or " mirrored" (left to right) after it. Any fault of the table or of a drawing
// ends the run naming the line and the file, so that the build stops instead of leaving a picture blank.
//
//   vantor_strips <table> <output folder>

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::array<int, 8> kClassPixels = {0, 16, 24, 32, 48, 72, 128, 256};
constexpr int kCursorPixels = 32;
// The colour that the glyph bitmaps' image lists take as their mask: RGB(192, 192, 192).
constexpr double kMaskGrey = 192.0 / 255.0;

enum class Effect { None, Grey, Mirrored };

struct Drawing {
    fs::path file;
    Effect effect = Effect::None;
    std::string where;  // the table's line, for the messages
};

struct Strip {
    std::string file;  // the strip's name in the output folder
    int minClass = 0;
    int maxClass = 0;
    int sets = 1;
    std::map<int, Drawing> images;
};

struct Bitmap {
    int id = 0;
    int width = 0;
    int height = 0;
    std::map<int, Drawing> images;
};

struct Table {
    std::vector<Strip> strips;
    std::vector<Bitmap> bitmaps;
    std::map<int, Drawing> cursors;
    std::map<int, Drawing> icons;
};

std::vector<std::string> SplitFields(const std::string& line)
{
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        const size_t bar = line.find(" | ", start);
        fields.push_back(line.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos)
            return fields;
        start = bar + 3;
    }
}

int ReadNumber(const std::string& text, const std::string& where)
{
    size_t used = 0;
    int value = -1;
    try {
        value = std::stoi(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != text.size() || value < 0)
        throw std::runtime_error(where + ": not a number: " + text);
    return value;
}

// "Icons\Tree.png" and "PNG:combinations_anim.png" are both written as the last part of the name.
std::string StripFileName(const std::string& source)
{
    const size_t cut = source.find_last_of("\\:");
    return cut == std::string::npos ? source : source.substr(cut + 1);
}

Drawing ReadDrawing(const fs::path& folder, const std::string& field, const std::string& where)
{
    const size_t blank = field.find(' ');
    const std::string effect = blank == std::string::npos ? std::string() : field.substr(blank + 1);
    Drawing drawing{folder / field.substr(0, blank), Effect::None, where};
    if (effect == "grey")
        drawing.effect = Effect::Grey;
    else if (effect == "mirrored")
        drawing.effect = Effect::Mirrored;
    else if (!effect.empty())
        throw std::runtime_error(where + ": not an effect: " + effect);
    return drawing;
}

Table ReadTable(const fs::path& tableFile)
{
    std::ifstream in(tableFile);
    if (!in)
        throw std::runtime_error(tableFile.string() + ": cannot be read");
    const fs::path folder = tableFile.parent_path();
    Table table;
    // The images of the last strip or bitmap.
    std::map<int, Drawing>* images = nullptr;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line.front() == '#')
            continue;
        const std::string where = tableFile.string() + ":" + std::to_string(number);
        const std::vector<std::string> fields = SplitFields(line);
        if (fields[0] == "strip" && fields.size() == 4) {
            Strip strip;
            strip.file = StripFileName(fields[1]);
            const size_t dash = fields[2].find('-');
            strip.minClass = ReadNumber(fields[2].substr(0, dash), where);
            strip.maxClass = dash == std::string::npos ? -1 : ReadNumber(fields[2].substr(dash + 1), where);
            strip.sets = ReadNumber(fields[3], where);
            if (strip.minClass < 1 || strip.maxClass < strip.minClass || strip.maxClass >= int(kClassPixels.size())
                || strip.sets < 1 || strip.sets > 2)
                throw std::runtime_error(where + ": classes are from 1 to 7, smallest first, and sets 1 or 2");
            for (const Strip& before : table.strips) {
                if (before.file == strip.file)
                    throw std::runtime_error(where + ": a second strip " + strip.file);
            }
            table.strips.push_back(std::move(strip));
            images = &table.strips.back().images;
        } else if (fields[0] == "bitmap" && fields.size() == 3) {
            Bitmap bitmap;
            bitmap.id = ReadNumber(fields[1], where);
            const size_t by = fields[2].find('x');
            bitmap.width = ReadNumber(fields[2].substr(0, by), where);
            bitmap.height = by == std::string::npos ? 0 : ReadNumber(fields[2].substr(by + 1), where);
            if (bitmap.width < 1 || bitmap.height < 1)
                throw std::runtime_error(where + ": a bitmap's glyphs are <width>x<height> pixels");
            for (const Bitmap& before : table.bitmaps) {
                if (before.id == bitmap.id)
                    throw std::runtime_error(where + ": a second bitmap " + fields[1]);
            }
            table.bitmaps.push_back(std::move(bitmap));
            images = &table.bitmaps.back().images;
        } else if ((fields[0] == "image" && fields.size() == 5) || (fields[0] == "cursor" && fields.size() == 6)
                   || (fields[0] == "icon" && fields.size() == 5)) {
            if (fields[0] == "image" && !images)
                throw std::runtime_error(where + ": an image before the first strip or bitmap");
            std::map<int, Drawing>& into = fields[0] == "image" ? *images : fields[0] == "icon" ? table.icons : table.cursors;
            const int key = ReadNumber(fields[1], where);
            if (!into.emplace(key, ReadDrawing(folder, fields.back(), where)).second)
                throw std::runtime_error(where + ": " + fields[1] + " is listed twice");
        } else {
            throw std::runtime_error(where + ": not a strip, bitmap, image, cursor or icon line");
        }
    }
    return table;
}

struct HandleRelease {
    void operator()(RsvgHandle* handle) const { g_object_unref(handle); }
};
struct SurfaceRelease {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextRelease {
    void operator()(cairo_t* context) const { cairo_destroy(context); }
};

using Handle = std::unique_ptr<RsvgHandle, HandleRelease>;
using Surface = std::unique_ptr<cairo_surface_t, SurfaceRelease>;
using Context = std::unique_ptr<cairo_t, ContextRelease>;

Handle OpenDrawing(const Drawing& drawing)
{
    GError* error = nullptr;
    Handle handle(rsvg_handle_new_from_file(drawing.file.c_str(), &error));
    if (!handle) {
        const std::string reason = error != nullptr ? error->message : "unreadable";
        g_clear_error(&error);
        throw std::runtime_error(drawing.where + ": " + drawing.file.string() + ": " + reason);
    }
    return handle;
}

// Cairo keeps its pixels premultiplied, so the grey of a pixel is never above its alpha.
void TakeColoursOut(cairo_surface_t* surface)
{
    cairo_surface_flush(surface);
    unsigned char* row = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < cairo_image_surface_get_height(surface); ++y, row += stride) {
        auto* pixels = reinterpret_cast<uint32_t*>(row);
        for (int x = 0; x < cairo_image_surface_get_width(surface); ++x) {
            const uint32_t pixel = pixels[x];
            const uint32_t grey = (((pixel >> 16) & 0xFF) * 299 + ((pixel >> 8) & 0xFF) * 587 + (pixel & 0xFF) * 114) / 1000;
            pixels[x] = (pixel & 0xFF000000) | grey << 16 | grey << 8 | grey;
        }
    }
    cairo_surface_mark_dirty(surface);
}

// The drawing in a rectangle of the size, its aspect kept and centred, with its effect.
Surface Render(RsvgHandle* handle, const Drawing& drawing, int width, int height)
{
    Surface square(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    Context context(cairo_create(square.get()));
    if (drawing.effect == Effect::Mirrored) {
        cairo_translate(context.get(), width, 0);
        cairo_scale(context.get(), -1, 1);
    }
    const RsvgRectangle viewport = {0, 0, double(width), double(height)};
    GError* error = nullptr;
    if (!rsvg_handle_render_document(handle, context.get(), &viewport, &error)) {
        const std::string reason = error != nullptr ? error->message : "not drawn";
        g_clear_error(&error);
        throw std::runtime_error(drawing.where + ": " + drawing.file.string() + ": " + reason);
    }
    if (drawing.effect == Effect::Grey)
        TakeColoursOut(square.get());
    return square;
}

void WritePng(cairo_surface_t* surface, const fs::path& file)
{
    cairo_surface_flush(surface);
    if (cairo_surface_write_to_png(surface, file.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(file.string() + ": cannot be written");
}

void MakeStrip(const Strip& strip, const fs::path& output)
{
    const int columns = strip.images.empty() ? 1 : strip.images.rbegin()->first + 1;
    const int columnWidth = kClassPixels[strip.maxClass];
    int setHeight = 0;
    for (int sizeClass = strip.minClass; sizeClass <= strip.maxClass; ++sizeClass)
        setHeight += kClassPixels[sizeClass];
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, columns * columnWidth, strip.sets * setHeight));
    Context context(cairo_create(surface.get()));
    for (const auto& [index, drawing] : strip.images) {
        const Handle handle = OpenDrawing(drawing);
        int top = 0;
        for (int sizeClass = strip.maxClass; sizeClass >= strip.minClass; --sizeClass) {
            const Surface square = Render(handle.get(), drawing, kClassPixels[sizeClass], kClassPixels[sizeClass]);
            for (int set = 0; set < strip.sets; ++set) {
                cairo_set_source_surface(context.get(), square.get(), index * columnWidth, top + set * setHeight);
                cairo_paint(context.get());
            }
            top += kClassPixels[sizeClass];
        }
    }
    WritePng(surface.get(), output / strip.file);
}

// Opaque, so that the image list's mask colour stands for what the drawings leave clear.
void MakeBitmap(const Bitmap& bitmap, const fs::path& output)
{
    const int columns = bitmap.images.empty() ? 1 : bitmap.images.rbegin()->first + 1;
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, columns * bitmap.width, bitmap.height));
    Context context(cairo_create(surface.get()));
    cairo_set_source_rgb(context.get(), kMaskGrey, kMaskGrey, kMaskGrey);
    cairo_paint(context.get());
    for (const auto& [index, drawing] : bitmap.images) {
        const Surface glyph = Render(OpenDrawing(drawing).get(), drawing, bitmap.width, bitmap.height);
        cairo_set_source_surface(context.get(), glyph.get(), index * bitmap.width, 0);
        cairo_paint(context.get());
    }
    WritePng(surface.get(), output / (std::to_string(bitmap.id) + ".png"));
}

// A cursor or an icon.
void MakeSquare(int id, const Drawing& drawing, const fs::path& output)
{
    WritePng(Render(OpenDrawing(drawing).get(), drawing, kCursorPixels, kCursorPixels).get(),
        output / (std::to_string(id) + ".png"));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <table> <output folder>\n", argv[0]);
        return 2;
    }
    try {
        const Table table = ReadTable(argv[1]);
        const fs::path output = argv[2];
        for (const char* folder : {"cursors", "bitmaps", "icons"})
            fs::create_directories(output / folder);
        for (const Strip& strip : table.strips)
            MakeStrip(strip, output);
        for (const Bitmap& bitmap : table.bitmaps)
            MakeBitmap(bitmap, output / "bitmaps");
        for (const auto& [id, drawing] : table.cursors)
            MakeSquare(id, drawing, output / "cursors");
        for (const auto& [id, drawing] : table.icons)
            MakeSquare(id, drawing, output / "icons");
    } catch (const std::exception& fault) {
        std::fprintf(stderr, "%s\n", fault.what());
        return 1;
    }
    return 0;
}
