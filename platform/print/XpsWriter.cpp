/*
 * Builds the package with libzip in a partial file and puts it in place once it is complete.
 * WriteXps settles the page range, opens the archive and passes it, wrapped in a Package, to
 * AddParts, which draws the pages and adds the parts. The parts refer to each other by name: root
 * relationship to sequence, sequence to fixed document, that to the pages, and each page to its
 * PNG, so a name changed in one place must change in the others. The Package has to outlive
 * zip_close, and PartialFile::Keep is reached only after the archive has closed without error.
 */
#include "platform/print/XpsWriter.h"

#include "platform/gdi/images/PngCodec.h"
#include "platform/print/PageImage.h"
#include "platform/print/PrintDocument.h"
#include "platform/win/ErrorCodes.h"

#include <zip.h>

#include <cerrno>
#include <list>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view kXps = "XPS";
constexpr int kImageDotsPerInch = 300;

// Each extension that AddParts uses in a part name needs its Default entry here; a new kind of
// part needs a new entry.
constexpr std::string_view kContentTypes =
    R"(<?xml version="1.0" encoding="UTF-8"?>)"
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="fdseq" ContentType="application/vnd.ms-package.xps-fixeddocumentsequence+xml"/>)"
    R"(<Default Extension="fdoc" ContentType="application/vnd.ms-package.xps-fixeddocument+xml"/>)"
    R"(<Default Extension="fpage" ContentType="application/vnd.ms-package.xps-fixedpage+xml"/>)"
    R"(<Default Extension="png" ContentType="image/png"/></Types>)";

constexpr std::string_view kRootRelationships =
    R"(<?xml version="1.0" encoding="UTF-8"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="R0" Type="http://schemas.microsoft.com/xps/2005/06/fixedrepresentation")"
    R"( Target="/FixedDocumentSequence.fdseq"/></Relationships>)";

constexpr std::string_view kSequence =
    R"(<?xml version="1.0" encoding="UTF-8"?>)"
    R"(<FixedDocumentSequence xmlns="http://schemas.microsoft.com/xps/2005/06">)"
    R"(<DocumentReference Source="/Documents/1/FixedDocument.fdoc"/></FixedDocumentSequence>)";

// The parts and their bytes, which libzip reads only as the archive closes.
class Package {
public:
    // The archive is borrowed: WriteXps closes or discards it, and the Package holds only the
    // bytes.
    explicit Package(zip_t* archive)
        : m_archive(archive)
    {
    }

    bool Add(const std::string& name, std::string bytes)
    {
        // A list never moves its elements, so the pointer given to libzip stays valid while later
        // parts are added. A vector would move the strings as it grows, and short ones store their
        // characters inside the object.
        const std::string& kept = m_parts.emplace_back(std::move(bytes));
        // The last argument, 0, leaves the buffer's ownership here; libzip does not free it.
        zip_source_t* const source = zip_source_buffer(m_archive, kept.data(), kept.size(), 0);
        if (!source)
            return false;
        // libzip takes over the source only when the add succeeds, so a failed one has to be freed
        // here.
        if (zip_file_add(m_archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(source);
            return false;
        }
        return true;
    }

private:
    zip_t* const m_archive;
    std::list<std::string> m_parts;
};

// Lengths of XPS are in 1/96 inch.
std::string Units(int tenthsMm)
{
    // A4's width of 210 mm comes in as 2100 and gives 2100 * 96 / 254, written "793.700787".
    return std::to_string(tenthsMm * 96.0 / 254.0);
}

std::string FixedPage(const PrintDocument::Page& page, int number, const ArgbImage& image)
{
    // The paper size goes into three places that must agree: the page's Width and Height, the path
    // around the page, and the brush's Viewport. The Viewbox takes the image's size in pixels
    // instead.
    const std::string width = Units(page.paper.width);
    const std::string height = Units(page.paper.height);
    return R"(<?xml version="1.0" encoding="UTF-8"?>)"
           R"(<FixedPage xmlns="http://schemas.microsoft.com/xps/2005/06" xml:lang="und" Width=")"
           + width + R"(" Height=")" + height + R"("><Path Data="M 0,0 L )" + width + ",0 " + width + "," + height
           + " 0," + height + R"( Z"><Path.Fill><ImageBrush ImageSource="/Documents/1/Resources/)"
           + std::to_string(number) + R"(.png" Viewbox="0,0,)" + std::to_string(image.width) + ","
           + std::to_string(image.height) + R"(" ViewboxUnits="Absolute" Viewport="0,0,)" + width + "," + height
           + R"(" ViewportUnits="Absolute"/></Path.Fill></Path></FixedPage>)";
}

// Declares the PNG that the page's ImageSource names; number is the part's number in the package,
// as in FixedPage, and both must match the name under which AddParts stores the image.
std::string PageRelationships(int number)
{
    return R"(<?xml version="1.0" encoding="UTF-8"?>)"
           R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
           R"(<Relationship Id="R1" Type="http://schemas.microsoft.com/xps/2005/06/required-resource")"
           R"( Target="/Documents/1/Resources/)"
           + std::to_string(number) + R"(.png"/></Relationships>)";
}

// Adds every part; false when one cannot be drawn or added.
bool AddParts(Package& package, const PrintDocument& document, const PageRange& written)
{
    std::string fixedDocument = R"(<?xml version="1.0" encoding="UTF-8"?>)"
                                R"(<FixedDocument xmlns="http://schemas.microsoft.com/xps/2005/06">)";
    // The && chains stop at the first part that fails, and added then ends the loop as well, so no
    // further page is drawn.
    bool added = package.Add("[Content_Types].xml", std::string(kContentTypes))
                 && package.Add("_rels/.rels", std::string(kRootRelationships))
                 && package.Add("FixedDocumentSequence.fdseq", std::string(kSequence));
    for (int number = written.first; added && number <= written.last; ++number) {
        // Page numbers count from 1, the vector from 0.
        const PrintDocument::Page& page = document.Pages()[static_cast<std::size_t>(number - 1)];
        const ArgbImage image = PageImage(document, page, kImageDotsPerInch);
        // An image without width counts as a page that could not be drawn: png stays empty and
        // added becomes false below.
        const auto png = image.width > 0 ? EncodePng(image) : std::nullopt;
        // Parts are numbered from 1 whatever the range: pages 3 to 5 come from Pages()[2] to
        // Pages()[4] and become parts 1 to 3.
        const int part = number - written.first + 1;
        const std::string name = "Documents/1/Pages/" + std::to_string(part) + ".fpage";
        fixedDocument += R"(<PageContent Source="/)" + name + R"("/>)";
        added = png && package.Add("Documents/1/Resources/" + std::to_string(part) + ".png", std::string(png->begin(), png->end()))
                && package.Add(name, FixedPage(page, part, image))
                && package.Add("Documents/1/Pages/_rels/" + std::to_string(part) + ".fpage.rels", PageRelationships(part));
    }
    // Added last because the list of pages is complete only after the loop.
    return added && package.Add("Documents/1/FixedDocument.fdoc", fixedDocument + "</FixedDocument>");
}

}  // namespace

DWORD WriteXps(const PrintDocument& document, const std::filesystem::path& file, std::optional<PageRange> range)
{
    const std::string target = file.string();
    // Holds either the error to return or the range to write.
    const auto written = PagesToWrite(document, range, kXps, target);
    if (const DWORD* failed = std::get_if<DWORD>(&written))
        return *failed;
    PartialFile partial(file);
    if (!partial.Stream())
        return OutputFailed(kXps, target, Win32ErrorFromErrno(errno), "the file cannot be made");
    int error = 0;
    // The partial file exists already, so ZIP_TRUNCATE makes libzip start an empty archive instead
    // of reading what is there.
    zip_t* const archive = zip_open(partial.Path().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return OutputFailed(kXps, target, ERROR_WRITE_FAULT, "the package cannot be opened");
    {
        Package package(archive);
        if (!AddParts(package, document, std::get<PageRange>(written))) {
            // The message belongs to the archive, so it is copied before zip_discard frees both.
            const std::string why = zip_error_strerror(zip_get_error(archive));
            zip_discard(archive);
            return OutputFailed(kXps, target, ERROR_WRITE_FAULT, why.c_str());
        }
        // The archive is written here, while the parts' bytes are still kept.
        if (zip_close(archive) != 0) {
            // A failed zip_close leaves the archive open; it still has to be discarded.
            const std::string why = zip_error_strerror(zip_get_error(archive));
            zip_discard(archive);
            return OutputFailed(kXps, target, ERROR_WRITE_FAULT, why.c_str());
        }
    }
    if (!partial.Keep(file))
        return OutputFailed(kXps, target, Win32ErrorFromErrno(errno), "the file cannot be put in place");
    return ERROR_SUCCESS;
}
