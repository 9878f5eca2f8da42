// Times the timetable container on a file whose parts unpack to about 5 MB of XML: opening it and
// reading every part, then writing every part back and saving, each with the shares of the cabinets
// and of the XML measured apart on the same parts. Used by tools/bench-container. With --read, only
// opens a file given with its password digest and reads every part, as tools/bench-document asks.

#include "foundation/cabinet/UtilCabinetCompress.h"
#include "foundation/cabinet/UtilCabinetExtract.h"
#include "foundation/container/DataContainerFile.h"
#include "foundation/files/DataMemoryFiles.h"
#include "foundation/files/UtilFileInfo.h"
#include "foundation/text/DataTextFile.h"
#include "platform/mfc/files/MemFile.h"
#include "platform/win/NativePath.h"
#include "tools/BenchSeconds.h"

#include <cstdio>
#include <string_view>
#include <vector>

namespace {

// The container and the bare cabinets of UnpackAll and PackAll all take this one digest, so the
// shares measured apart are taken under the same password as the whole.
constexpr LPCTSTR kPassword = L"benchmark password digest";
constexpr int kParts = 10;
// A lower bound for each part's text: ten parts of 512 KB make the 5 MB, and a part runs over by
// at most its last activity and the root element's own text.
constexpr ULONGLONG kPartTextBytes = 512 * 1024;

// Part 3 becomes schedule\day-3. The container keeps the packed form under the same name with
// .xmlz added, which UnpackAll relies on.
CString PartName(int part)
{
    CString name;
    name.Format(L"schedule\\day-%d", part);
    return name;
}

// A part in the program's style: objects as attribute-rich elements with nested cells and notes.
CDataMemoryXml MakePart(int part)
{
    CDataMemoryXml xml;
    CDataXml::xml_node root = xml.CreateRoot(L"schedule");
    // Scratch text that only measures how far the part has grown; the XML tree is what is
    // returned.
    CMemFile text;
    {
        CDataTextFileWrite writer(&text, textEncodingUtf8, true);
        for (int row = 0; text.GetLength() < kPartTextBytes; ++row) {
            CDataXml::xml_node activity = root.append_child(CDataXml::node_element);
            activity.set_name(L"activity");
            // Ids stay distinct across parts while a part has fewer than 100,000 rows. It stays
            // far below that, since so many rows would leave only about five bytes for each in 512
            // KB.
            activity.get_attribute_or_add_int(L"id", part * 100000 + row);
            activity.get_attribute_or_add_int(L"subject", row % 2000 + 1);
            // The ampersand and quotes have to be escaped and the accented letters take two bytes
            // each in UTF-8, so the text is not pure ASCII that could be copied straight through.
            activity.get_attribute_or_add_default(L"name", L"Lab & lecture \u00C5str\u00F6m \"A\"");
            CDataXml::xml_node note = activity.append_child(CDataXml::node_element);
            note.set_name(L"note");
            note.append_child(CDataXml::node_text).set_value(L"week <5> \u2013 room");
            for (int cell = 0; cell < 4; ++cell) {
                CDataXml::xml_node element = activity.append_child(CDataXml::node_element);
                element.set_name(L"cell");
                // Days run from 1 to 5, periods from 1 to 9 and rooms from 1 to 2000. Row 3, cell
                // 2 gives day 5 % 5 + 1 = 1, period 23 % 9 + 1 = 6 and room 29 + 1 = 30.
                element.get_attribute_or_add_int(L"day", (row + cell) % 5 + 1);
                element.get_attribute_or_add_int(L"period", (row * 7 + cell) % 9 + 1);
                element.get_attribute_or_add_int(L"room", (row + cell * 13) % 2000 + 1);
            }
            // Only the new activity is written, not the whole tree again, so the cost of measuring
            // grows with the text and not with its square.
            activity.write_to(writer, L'\t', true);
            // The loop's condition reads the length of the memory file, so the row must have left
            // the writer before the next test.
            writer.Flush();
        }
    }
    return xml;
}

ULONGLONG TextBytes(const CDataMemoryXml& xml)
{
    CMemFile text;
    CDataTextFileWrite writer(&text, textEncodingUtf8, true);
    xml.GetRootElement().write_to(writer, L'\t', true);
    writer.Flush();
    return text.GetLength();
}

// The parts' cabinets unpacked one by one into the memory files of their own sets.
double UnpackAll(CDataContainerFile& container, std::vector<CDataMemoryFiles>& unpacked)
{
    // Needs a container that has already read its file, and one set in unpacked for each part:
    // every cabinet yields a file called xml, and in a shared set these would meet under one name.
    return SecondsOf([&] {
        for (int part = 0; part < kParts; ++part) {
            CDataMemoryFile* packed = container.GetFile(PartName(part) + L".xmlz");
            UINT length = 0;
            const BYTE* bytes = packed->GetBuffer(length);
            CUtilCabinetExtract extract(kPassword, true, &unpacked[part]);
            extract.ExtractMemory(bytes, length, CString());
        }
    });
}

double ParseAll(std::vector<CDataMemoryFiles>& unpacked)
{
    // Works on what UnpackAll left behind, so it has to run after it. Each parser lives for one
    // part, and its setup and release count towards the time.
    return SecondsOf([&] {
        for (CDataMemoryFiles& files : unpacked) {
            CDataXml::xml_parser parser;
            CDataTextFileRead reader(files.GetFile(L"xml"), textEncodingDetect, textLineEndsAny);
            parser.parse_stream(reader);
        }
    });
}

// The XML texts of the parts, written as WriteXml writes them.
double WriteAllText(const std::vector<CDataMemoryXml>& documents, std::vector<CDataMemoryFiles>& texts)
{
    return SecondsOf([&] {
        for (std::size_t part = 0; part < documents.size(); ++part) {
            // The text goes into the part's set as xmlraw, where PackAll looks for it.
            CDataTextFileWrite writer(texts[part].GetFile(L"xmlraw", true), textEncodingUtf8, true);
            documents[part].GetRootElement().write_to(writer, L'\t', true);
            writer.Flush();
        }
    });
}

double PackAll(std::vector<CDataMemoryFiles>& texts)
{
    // Takes the xmlraw texts of WriteAllText and puts each cabinet into the same set, beside its
    // source. The entry inside is called xml, the name ParseAll reads after unpacking.
    return SecondsOf([&] {
        for (CDataMemoryFiles& files : texts) {
            CUtilCabinetCompress cabinet(L"part.xmlz", kPassword, true, true, &files);
            UINT length = 0;
            const BYTE* bytes = files.GetFile(L"xmlraw")->GetBuffer(length);
            cabinet.AddMemoryFile(bytes, length, L"xml", true);
            // Closing is part of the timed work, since the cabinet is finished only here.
            cabinet.CloseCabinet();
        }
    });
}

// The file opened and every part's XML read: the parts, 0 when it did not open.
int ReadEveryPart(const CString& path, const CString& digest)
{
    CDataContainerFile container;
    container.SetPassword(digest, false);
    if (!container.ReadFromFile(path))
        return 0;
    CStringList names;
    container.ListFiles(CString(), names, false, true);
    // GetNext moves pos on as it returns the name, and pos becomes null after the last one.
    for (POSITION pos = names.GetHeadPosition(); pos != nullptr;)
        container.ReadXml(names.GetNext(pos));
    return static_cast<int>(names.GetCount());
}

}  // namespace

int main(int argc, char** argv)
{
    // The string_view makes this a comparison of characters; two plain char pointers would be
    // compared by address. Four arguments with another first word fall through to the usage
    // message.
    if (argc == 4 && std::string_view(argv[1]) == "--read") {
        int parts = 0;
        const double reading =
            SecondsOf([&] { parts = ReadEveryPart(WindowsPathFromNative(argv[2]).c_str(), CString(argv[3])); });
        if (parts == 0) {
            std::fprintf(stderr, "%s: the container did not open\n", argv[2]);
            return 1;
        }
        std::printf("parts %d read %.3f s\n", parts, reading);
        return 0;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s work-folder | --read file digest\n", argv[0]);
        return 2;
    }
    // One side of the + must be a CString, as two raw pointers cannot be added. The converted path
    // is a temporary, but it lives until the whole expression is done.
    const CString folder = WindowsPathFromNative(argv[1]).c_str() + CString(L"\\");
    const CString path = folder + L"bench.tt";
    const CString again = folder + L"again.tt";

    ULONGLONG xmlBytes = 0;
    {
        // This container ends with the block, so the timed reading below starts from a new one
        // that knows nothing but the file. Making and measuring the parts stays outside every
        // timing.
        CDataContainerFile container;
        container.SetPassword(kPassword, false);
        for (int part = 0; part < kParts; ++part) {
            const CDataMemoryXml xml = MakePart(part);
            xmlBytes += TextBytes(xml);
            container.WriteXml(xml, PartName(part));
        }
        if (!container.WriteToFile(path)) {
            std::fprintf(stderr, "%s: the container could not be written\n", argv[1]);
            return 1;
        }
    }

    CDataContainerFile container;
    container.SetPassword(kPassword, false);
    std::vector<CDataMemoryXml> documents(kParts);
    bool opened = false;
    const double reading = SecondsOf([&] {
        opened = container.ReadFromFile(path);
        for (int part = 0; part < kParts; ++part)
            documents[part] = container.ReadXml(PartName(part));
    });
    // Checked after the clock has stopped: a single part without activities fails the run, so no
    // figures are printed for a reading that brought back nothing.
    for (const CDataMemoryXml& xml : documents)
        opened = opened && xml.GetRootElement().child_count() > 0;
    if (!opened) {
        std::fprintf(stderr, "%s: the container did not read back\n", argv[1]);
        return 1;
    }
    std::vector<CDataMemoryFiles> unpacked(kParts);
    // Must come before the parts are written back into this container, so that the cabinets
    // unpacked are those that came from the file.
    const double unpacking = UnpackAll(container, unpacked);
    const double parsing = ParseAll(unpacked);

    bool saved = false;
    const double writing = SecondsOf([&] {
        for (int part = 0; part < kParts; ++part)
            container.WriteXml(documents[part], PartName(part));
        // Saved under a second name, which leaves bench.tt as first written; its size is the one
        // printed below.
        saved = container.WriteToFile(again);
    });
    if (!saved) {
        std::fprintf(stderr, "%s: the container could not be written back\n", argv[1]);
        return 1;
    }
    std::vector<CDataMemoryFiles> texts(kParts);
    const double writingText = WriteAllText(documents, texts);
    const double packing = PackAll(texts);

    constexpr double kMegabyte = 1024 * 1024;
    std::printf("parts %d, XML %.1f MB, file %.2f MB\n", kParts, static_cast<double>(xmlBytes) / kMegabyte,
                static_cast<double>(GetFileSize64(path)) / kMegabyte);
    // The shares come from separate runs over the same parts, so they need not add up to the
    // total, which also holds the container's own work and the file access.
    std::printf("read %.3f s (cabinets %.3f s, XML %.3f s)\n", reading, unpacking, parsing);
    std::printf("write %.3f s (XML %.3f s, cabinets %.3f s)\n", writing, writingText, packing);
    return 0;
}
