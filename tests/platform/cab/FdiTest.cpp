// The reading half of the cabinet library, over memory files: what it tells the caller, where it
// looks for the cabinets of a set, and how it fails on cabinets that are damaged or hostile. Every
// size a cabinet declares is checked before the caller is asked to make room for it.

#include "tests/platform/cab/CabinetTestData.h"
#include "tests/platform/cab/MemoryCabinetFiles.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Writes the low width bytes of value, lowest first, as cabinet fields are stored: 0xFFFD in two
// bytes becomes FD FF. It overwrites and does not grow the string, so offset + width must lie
// within it. width is at most 4, the bytes of an unsigned.
void Put(std::string& bytes, std::size_t offset, unsigned value, int width)
{
    for (int index = 0; index < width; ++index)
        bytes[offset + index] = static_cast<char>(value >> (8 * index));
}

// A cabinet of one file "a.txt" of 100000 bytes of text in four MSZIP blocks. Its records lie at fixed
// places: the header (36 bytes), the folder at 36, the file at 44, the first block at 66.
std::string OneFileCabinet()
{
    // The places follow from the record sizes: 36 + 8 for the folder is 44, and 44 + 16 + 6 for
    // "a.txt" with its zero is 66. In the block record the checksum is at 66, the compressed size
    // at 70, the uncompressed size at 72, and the data starts at 74. 100000 bytes need four
    // blocks, since three hold 98304.
    MemoryCabinetFiles files;
    EXPECT_TRUE(WriteCabinet(files, {{"a.txt", TimetableText(100'000)}}).ok);
    return files.files["test.cab"];
}

// One overwrite of a good cabinet, width bytes at offset, and the error it should lead to.
struct Damage {
    const char* label;
    std::size_t offset;
    unsigned value;
    int width;
    int oper;
};

TEST(Fdi, ADamagedCabinetFailsBeforeItsFileIsBegun)
{
    // Offsets 0 to 35 lie in the header, 36 to 43 in the folder record and 44 on in the file
    // record. The folder has four blocks of at most 32768 bytes, so it can hold no more than
    // 131072, far below the file size put at 44. Folder 1 at 52 does not exist, as folder 0 is the
    // only one; 0xFFFD and 0xFFFE mark a file shared with the previous or next cabinet, and this
    // cabinet has neither.
    const Damage cases[] = {
        {"not the signature", 0, 'X', 1, FDIERROR_NOT_A_CABINET},
        {"another version", 25, 2, 1, FDIERROR_UNKNOWN_CABINET_VERSION},
        {"more bytes declared than there are", 8, 0x10000000, 4, FDIERROR_CORRUPT_CABINET},
        {"fewer bytes declared than a header", 8, 20, 4, FDIERROR_CORRUPT_CABINET},
        {"no folder for its file", 26, 0, 2, FDIERROR_CORRUPT_CABINET},
        {"more files than it holds", 28, 0xFFFF, 2, FDIERROR_CORRUPT_CABINET},
        {"files beyond its end", 16, 0x7FFFFF00, 4, FDIERROR_CORRUPT_CABINET},
        {"a folder's data beyond its end", 36, 0x7FFFFFF0, 4, FDIERROR_CORRUPT_CABINET},
        {"a file larger than its folder can hold", 44, 0x7FFFFFFF, 4, FDIERROR_CORRUPT_CABINET},
        {"a file beyond its folder", 48, 0x10000000, 4, FDIERROR_CORRUPT_CABINET},
        {"a file in a folder not there", 52, 1, 2, FDIERROR_CORRUPT_CABINET},
        {"a file continued from no cabinet", 52, 0xFFFD, 2, FDIERROR_CORRUPT_CABINET},
        {"a file continued to no cabinet", 52, 0xFFFE, 2, FDIERROR_CORRUPT_CABINET},
        {"LZX data", 42, 0x1303, 2, FDIERROR_BAD_COMPR_TYPE},
        {"an unknown compression", 42, 7, 2, FDIERROR_BAD_COMPR_TYPE},
    };
    const std::string cabinet = OneFileCabinet();
    for (const Damage& test : cases) {
        MemoryCabinetFiles files;
        files.files["test.cab"] = cabinet;
        Put(files.files["test.cab"], test.offset, test.value, test.width);
        const ReadOutcome read = ReadCabinet(files, "test.cab");
        EXPECT_FALSE(read.ok) << test.label;
        EXPECT_EQ(read.error.erfOper, test.oper) << test.label;
        // The caller was not offered a file, so it has no half-written output to remove.
        EXPECT_TRUE(read.extracted.empty()) << test.label;
        // Declared sizes here go up to about 2 GB; the bound shows that none of them was used for
        // an allocation before it was checked.
        EXPECT_LT(files.largestAllocation, 1'000'000u) << test.label;
        EXPECT_EQ(files.OpenHandles(), 0u) << test.label;
    }
}

TEST(Fdi, DamagedDataFailsTheFileItBelongsTo)
{
    // These faults lie in the data or in what describes it, so they come to light while blocks are
    // read. One block gives 32768 bytes where the file needs 100000. Read as stored, a block's two
    // sizes would have to be equal, and for compressed text they are not.
    const Damage cases[] = {
        {"a changed byte", 100, 0x55, 1, FDIERROR_CORRUPT_CABINET},
        {"a block larger than any", 70, 0xFFFF, 2, FDIERROR_CORRUPT_CABINET},
        {"a block said to go on in no next cabinet", 72, 0, 2, FDIERROR_CORRUPT_CABINET},
        {"a block giving more than a block", 72, 40'000, 2, FDIERROR_CORRUPT_CABINET},
        {"fewer blocks than its file needs", 40, 1, 2, FDIERROR_CORRUPT_CABINET},
        {"MSZIP data read as stored", 42, tcompTYPE_NONE, 2, FDIERROR_CORRUPT_CABINET},
    };
    const std::string cabinet = OneFileCabinet();
    for (const Damage& test : cases) {
        MemoryCabinetFiles files;
        files.files["test.cab"] = cabinet;
        std::string& bytes = files.files["test.cab"];
        Put(bytes, test.offset, test.value, test.width);
        // Offsets 70 to 73 are the block's two sizes, which its checksum covers; a checksum of 0
        // means there is none. The changed byte at 100 keeps the checksum, since that is what
        // should catch it, and the folder fields at 40 and 42 are not covered by it.
        if (test.offset >= 70 && test.offset < 74)
            Put(bytes, 66, 0, 4);  // the checksum would catch it first
        const ReadOutcome read = ReadCabinet(files, "test.cab");
        EXPECT_FALSE(read.ok) << test.label;
        EXPECT_EQ(read.error.erfOper, test.oper) << test.label;
    }

    // Without its checksum, a changed byte is found by the decompressor.
    MemoryCabinetFiles files;
    files.files["test.cab"] = cabinet;
    Put(files.files["test.cab"], 66, 0, 4);
    // Block data starts at 74 with the two MSZIP signature bytes, so 80 lies inside the deflate
    // stream.
    Put(files.files["test.cab"], 80, 0x55, 1);
    const ReadOutcome read = ReadCabinet(files, "test.cab");
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.error.erfOper, FDIERROR_MDI_FAIL);
}

TEST(Fdi, ATruncatedCabinetFailsAtEveryLength)
{
    MemoryCabinetFiles source;
    ASSERT_TRUE(WriteCabinet(source, {{"a.txt", TimetableText(3000)}, {"b.bin", RandomBytes(500)}}).ok);
    const std::string cabinet = source.files["test.cab"];
    for (std::size_t length = 0; length < cabinet.size(); ++length) {
        MemoryCabinetFiles files;
        files.files["test.cab"] = cabinet.substr(0, length);
        const ReadOutcome read = ReadCabinet(files, "test.cab");
        EXPECT_FALSE(read.ok) << length;
        // Under 36 bytes there is no whole header to recognise. From 36 on the header can be read,
        // but it declares more bytes than the file has, so even a cabinet short of its last byte
        // is refused before a file is begun.
        EXPECT_EQ(read.error.erfOper, length < 36 ? FDIERROR_NOT_A_CABINET : FDIERROR_CORRUPT_CABINET) << length;
        EXPECT_TRUE(read.extracted.empty()) << length;
    }
}

// Any single changed bit either fails with an error or reads files of the sizes declared, and never
// makes the reader ask for much memory.
TEST(Fdi, EveryFlippedBitEndsInAnErrorOrInWholeFiles)
{
    MemoryCabinetFiles source;
    ASSERT_TRUE(WriteCabinet(source, {{"a.txt", TimetableText(2000)}, {"b.txt", "bee"}}).ok);
    const std::string cabinet = source.files["test.cab"];
    for (std::size_t bit = 0; bit < cabinet.size() * 8; ++bit) {
        MemoryCabinetFiles files;
        files.files["test.cab"] = cabinet;
        // Bit 75, for example, is bit 3 of byte 9.
        files.files["test.cab"][bit / 8] ^= static_cast<char>(1 << (bit % 8));
        const ReadOutcome read = ReadCabinet(files, "test.cab");
        // Some flips do no harm to reading: block checksums do not cover names, dates or
        // attributes in the file records. So success is allowed, and the sizes are what is
        // checked.
        if (read.ok) {
            for (const ExtractedFile& file : read.extracted)
                EXPECT_EQ(file.bytes.size(), static_cast<std::size_t>(file.declared)) << bit;
        } else {
            // The lower bound shuts out FDIERROR_NONE, so a failed read must also say why.
            EXPECT_GE(read.error.erfOper, FDIERROR_CABINET_NOT_FOUND) << bit;
            EXPECT_LE(read.error.erfOper, FDIERROR_USER_ABORT) << bit;
        }
        EXPECT_LT(files.largestAllocation, 1'000'000u) << bit;
        EXPECT_EQ(files.OpenHandles(), 0u) << bit;
    }
}

TEST(Fdi, ReportsNamesAsStored)
{
    // Refusing names that leave the target folder is the caller's: it builds the paths.
    const std::vector<std::string> names{"..\\up.txt", "C:\\Windows\\abs.txt", "/root.txt", "a\\..\\..\\b.txt"};
    std::vector<CabinetInput> inputs;
    for (const std::string& name : names)
        inputs.push_back({name, name});
    MemoryCabinetFiles files;
    ASSERT_TRUE(WriteCabinet(files, inputs).ok);
    const ReadOutcome read = ReadCabinet(files, "test.cab");
    ASSERT_TRUE(read.ok);
    ASSERT_EQ(read.extracted.size(), names.size());
    for (std::size_t index = 0; index < names.size(); ++index)
        EXPECT_EQ(read.extracted[index].name, names[index]);
}

// A set of two cabinets, "set1.cab" and "set2.cab", with a file going on from the first to the second.
void WriteSet(MemoryCabinetFiles& files, const std::string& pattern = "set%d.cab", USHORT setId = 0)
{
    WriteSettings settings;
    // 80000 random bytes do not fit in 60000, so the file has to go on in a second cabinet.
    settings.limit = 60'000;
    settings.cabinet = pattern;
    // The set id is put into the cabinet's description before it is written. Readers compare it to
    // tell whether two cabinets belong together.
    settings.describe = [setId](CCAB& cab) { cab.setID = setId; };
    const WriteOutcome written = WriteCabinet(files, {{"spanning.bin", RandomBytes(80'000)}}, settings);
    ASSERT_TRUE(written.ok);
    ASSERT_EQ(written.cabinets.size(), 2u);
}

TEST(Fdi, RefusesANextCabinetNamedWithAPath)
{
    // The pattern names both cabinets, so the path ends up in the first one's header as the name
    // of the next. The forms climb out with either slash, enter a subfolder, name a drive and
    // start at the root.
    for (const char* pattern : {"..\\up%d.cab", "../up%d.cab", "sub\\in%d.cab", "C:drive%d.cab", "/abs%d.cab"}) {
        MemoryCabinetFiles files;
        WriteSet(files, pattern);
        // Writing the set opened the second cabinet too; forgetting that leaves only the reader's
        // opens to check below.
        files.opened.clear();
        char first[64], second[64];
        // Builds the names the writer gave them: "sub\in%d.cab" gives "sub\in1.cab" and
        // "sub\in2.cab".
        std::snprintf(first, sizeof first, pattern, 1);
        std::snprintf(second, sizeof second, pattern, 2);
        const ReadOutcome read = ReadCabinet(files, first);
        EXPECT_FALSE(read.ok) << pattern;
        EXPECT_EQ(read.error.erfOper, FDIERROR_CORRUPT_CABINET) << pattern;
        // The name is refused before the caller is asked about the next cabinet, and before an
        // attempt to open it.
        EXPECT_TRUE(read.nextCabinets.empty()) << pattern;
        for (const auto& [name, flags] : files.opened)
            EXPECT_NE(name, second) << pattern;
    }
}

TEST(Fdi, LooksForTheNextCabinetWhereTheCallerSays)
{
    MemoryCabinetFiles files;
    WriteSet(files);
    // Memory files are looked up by their full name, so a folder is simply a prefix. With the
    // plain names erased below, a reader that ignored either path would find nothing.
    files.files["first\\set1.cab"] = files.files["set1.cab"];
    files.files["second\\set2.cab"] = files.files["set2.cab"];
    files.files.erase("set1.cab");
    files.files.erase("set2.cab");
    ReadSettings settings;
    // The path is put directly in front of the cabinet's name, so it must end in its own
    // backslash.
    settings.path = "first\\";
    settings.nextPath = "second\\";
    settings.followSet = false;
    const ReadOutcome read = ReadCabinet(files, "set1.cab", settings);
    ASSERT_TRUE(read.ok) << read.error.erfOper;
    EXPECT_EQ(read.nextCabinets, std::vector<std::string>{"set2.cab"});
    ASSERT_EQ(read.extracted.size(), 1u);
    // Made again with the same size and default seed that WriteSet used.
    EXPECT_TRUE(read.extracted[0].bytes == RandomBytes(80'000));
}

TEST(Fdi, FailsWhenTheNextCabinetIsNotTheOneThatFollows)
{
    struct Case {
        const char* label;
        void (*change)(MemoryCabinetFiles&);
        int oper;
    };
    // The last two are sound cabinets that differ from the right one in a single respect: a copy
    // of set1.cab has the right set id but index 0 where 1 is due, and the other set's second
    // cabinet has the right index but id 7 where 0 is due.
    const Case cases[] = {
        {"missing", [](MemoryCabinetFiles& files) { files.files.erase("set2.cab"); }, FDIERROR_CABINET_NOT_FOUND},
        {"not a cabinet", [](MemoryCabinetFiles& files) { files.files["set2.cab"] = "text"; }, FDIERROR_NOT_A_CABINET},
        {"the first again", [](MemoryCabinetFiles& files) { files.files["set2.cab"] = files.files["set1.cab"]; },
         FDIERROR_WRONG_CABINET},
        {"of another set",
         [](MemoryCabinetFiles& files) {
             // Written to memory files of its own, because both sets use the same names and would
             // overwrite each other.
             MemoryCabinetFiles other;
             WriteSet(other, "set%d.cab", 7);
             files.files["set2.cab"] = other.files["set2.cab"];
         },
         FDIERROR_WRONG_CABINET},
    };
    for (const Case& test : cases) {
        MemoryCabinetFiles files;
        WriteSet(files);
        test.change(files);
        const ReadOutcome read = ReadCabinet(files, "set1.cab");
        EXPECT_FALSE(read.ok) << test.label;
        EXPECT_EQ(read.error.erfOper, test.oper) << test.label;
        // The caller hears of the cabinet, then of why it would not do.
        const std::vector<FDIERROR> told{FDIERROR_NONE, static_cast<FDIERROR>(test.oper)};
        EXPECT_EQ(read.nextErrors, told) << test.label;
        EXPECT_EQ(files.OpenHandles(), 0u) << test.label;
    }
}

TEST(Fdi, FailsWhenTheCallerStopsOrCannotWrite)
{
    struct Case {
        const char* label;
        ReadSettings settings;
        std::string unwritable;
        int oper;
    };
    ReadSettings stopOnCopy, stopOnNext;
    stopOnCopy.abortOnCopy = true;
    stopOnNext.abortOnNextCabinet = true;
    const Case cases[] = {
        {"stopped at a file", stopOnCopy, "", FDIERROR_USER_ABORT},
        {"stopped at the next cabinet", stopOnNext, "", FDIERROR_USER_ABORT},
        {"an output that cannot be written", {}, "out\\0", FDIERROR_TARGET_FILE},
    };
    for (const Case& test : cases) {
        MemoryCabinetFiles files;
        // A set is needed because the next cabinet is asked for only when a file goes on past the
        // first.
        WriteSet(files);
        files.unwritable = test.unwritable;
        // Well below the file's 80000 bytes, so the write fails with the output already begun.
        files.unwritableFrom = 1000;
        const ReadOutcome read = ReadCabinet(files, "set1.cab", test.settings);
        EXPECT_FALSE(read.ok) << test.label;
        EXPECT_EQ(read.error.erfOper, test.oper) << test.label;
    }
    MemoryCabinetFiles files;
    const ReadOutcome read = ReadCabinet(files, "missing.cab");
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.error.erfOper, FDIERROR_CABINET_NOT_FOUND);
}

TEST(Fdi, RunningOutOfMemoryAnywhereFailsCleanly)
{
    MemoryCabinetFiles source;
    // Written outside the loop with no limit on memory, so the allocations counted below are the
    // reader's own.
    WriteSet(source);
    bool read = false;
    // Allows one allocation more each time, until a read gets through. The file spans two
    // cabinets, so allocations made while moving to the second one are made to fail too.
    for (long allowed = 0; !read; ++allowed) {
        ASSERT_LT(allowed, 1000);
        MemoryCabinetFiles files;
        files.files = source.files;
        files.allocationsLeft = allowed;
        const ReadOutcome outcome = ReadCabinet(files, "set1.cab");
        read = outcome.ok;
        if (!read) {
            EXPECT_EQ(outcome.error.erfOper, FDIERROR_ALLOC_FAIL) << allowed;
        }
        EXPECT_EQ(files.OpenHandles(), 0u) << allowed;
    }
}

TEST(Fdi, TellsWhatACabinetHeaderSays)
{
    MemoryCabinetFiles files;
    WriteSet(files, "set%d.cab", 42);
    FDICABINETINFO info;
    ERF error;
    ASSERT_TRUE(IsCabinet(files, "set2.cab", info, error));
    EXPECT_EQ(info.cbCabinet, static_cast<LONG>(files.files["set2.cab"].size()));
    EXPECT_EQ(info.cFolders, 1);
    // The spanning file is listed in both cabinets, so the second one counts it as well.
    EXPECT_EQ(info.cFiles, 1);
    EXPECT_EQ(info.setID, 42);
    // Counts from 0, so "set2.cab" has index 1.
    EXPECT_EQ(info.iCabinet, 1);
    EXPECT_FALSE(info.fReserve);
    EXPECT_TRUE(info.hasprev);
    EXPECT_FALSE(info.hasnext);

    // Longer than the 36-byte header, so it is refused for its signature and not for being short.
    files.files["text.txt"] = std::string(100, 'x');
    EXPECT_FALSE(IsCabinet(files, "text.txt", info, error));
    EXPECT_EQ(error.erfOper, FDIERROR_NOT_A_CABINET);
}

// A cabinet put together by hand, for layouts FCI never writes: stored blocks, with no checksums.
struct HandMadeCabinet {
    // size is the uncompressed size the record declares. For a stored block that is whole it
    // equals bytes.size(); for one cut between cabinets the second part declares the size of both
    // together.
    struct Block {
        std::string bytes;
        USHORT size;  // 0: the block goes on in the next cabinet
    };
    // offset counts uncompressed bytes from the start of the folder. folder is an index, or 0xFFFE
    // for a file going on in the next cabinet and 0xFFFD for one coming from the previous.
    struct File {
        std::string name;
        DWORD size;
        DWORD offset;
        USHORT folder;
    };
    USHORT index = 0;
    std::string previous;  // the names of the neighbours in a set, empty for none
    std::string next;
    BYTE headerReserve = 0, folderReserve = 0, dataReserve = 0;
    std::vector<std::vector<Block>> folders;
    std::vector<File> files;

    std::string Bytes() const
    {
        const bool reserve = headerReserve || folderReserve || dataReserve;
        std::string names;
        // The previous neighbour comes before the next, and each has a cabinet name and a disk
        // name, both ended by a zero.
        for (const std::string& neighbour : {previous, next})
            if (!neighbour.empty())
                names += neighbour + '\0' + "Disk" + '\0';
        std::string cabinet(36, '\0');
        // Four bytes give the reserve sizes: two for the header, one for a folder record, one for
        // a block record. The braces make a string of exactly these characters, zeros included,
        // where a C string would end at the first zero.
        if (reserve)
            cabinet += std::string{static_cast<char>(headerReserve), 0, static_cast<char>(folderReserve),
                                   static_cast<char>(dataReserve)} +
                       std::string(headerReserve, 'R');
        cabinet += names;
        // Works out where the first block will start before the records in between are written, as
        // folder records need it. For the reserve test below: 36 + 4 + 20 is 60, a folder record
        // of 12 makes 72, and the file record with its name adds 22, so the data starts at 94.
        std::size_t data = cabinet.size() + folders.size() * (8 + folderReserve);
        for (const File& file : files)
            data += 16 + file.name.size() + 1;
        // data moves on past each folder's blocks, so the next record gets its own start. In
        // hand2.cab folder 0 starts at 155, its blocks take 10 and 13 bytes, and folder 1 starts
        // at 178.
        for (const auto& blocks : folders) {
            // The eight bytes of the record proper are all overwritten below, so the letter
            // remains only in the reserved tail. There it would show up if a reader took it for
            // something else.
            std::string record(8 + folderReserve, 'F');
            Put(record, 0, static_cast<unsigned>(data), 4);
            Put(record, 4, static_cast<unsigned>(blocks.size()), 2);
            Put(record, 6, tcompTYPE_NONE, 2);
            cabinet += record;
            for (const Block& block : blocks)
                data += 8 + dataReserve + block.bytes.size();
        }
        // Has to come right here: the folder records are done, so the current size is where the
        // file records begin.
        Put(cabinet, 16, static_cast<unsigned>(cabinet.size()), 4);
        for (const File& file : files) {
            std::string record(16, '\0');
            Put(record, 0, file.size, 4);
            Put(record, 4, file.offset, 4);
            Put(record, 8, file.folder, 2);
            cabinet += record + file.name + '\0';
        }
        // Folders and blocks must go out in the order in which their sizes were added up above, or
        // the offsets in the folder records would be wrong.
        for (const auto& blocks : folders)
            for (const Block& block : blocks) {
                std::string record(8 + dataReserve, 'D');
                // A zero checksum tells the reader that there is none to compare.
                Put(record, 0, 0, 4);
                Put(record, 4, static_cast<unsigned>(block.bytes.size()), 2);
                Put(record, 6, block.size, 2);
                cabinet += record + block.bytes;
            }
        Put(cabinet, 0, 0x4643534D, 4);  // "MSCF"
        // The total size is known only now that the last block has been added.
        Put(cabinet, 8, static_cast<unsigned>(cabinet.size()), 4);
        Put(cabinet, 24, 0x0103, 2);  // version 1.3
        Put(cabinet, 26, static_cast<unsigned>(folders.size()), 2);
        Put(cabinet, 28, static_cast<unsigned>(files.size()), 2);
        // One bit each for a previous cabinet, a next cabinet and reserve sizes: hand1.cab gets 2,
        // hand2.cab 1 and reserve.cab 4. They must match the optional parts added after the
        // header, since a reader finds those parts by these bits.
        Put(cabinet, 30, (previous.empty() ? 0 : 1) | (next.empty() ? 0 : 2) | (reserve ? 4 : 0), 2);
        // The set id at 32 stays 0, so cabinets made this way count as parts of the same set.
        Put(cabinet, 34, index, 2);
        return cabinet;
    }
};

// Reserved areas after the header, in each folder record and before each block's data, as signing
// tools leave them, are stepped over.
TEST(Fdi, StepsOverReservedAreas)
{
    HandMadeCabinet hand;
    hand.headerReserve = 20;
    hand.folderReserve = 4;
    hand.dataReserve = 8;
    // The 12 bytes come from two blocks, so the reserve before the data has to be skipped a second
    // time in mid-file.
    hand.folders = {{{"stored ", 7}, {"bytes", 5}}};
    hand.files = {{"r.txt", 12, 0, 0}};
    MemoryCabinetFiles files;
    files.files["reserve.cab"] = hand.Bytes();
    const ReadOutcome read = ReadCabinet(files, "reserve.cab");
    ASSERT_TRUE(read.ok) << read.error.erfOper;
    ASSERT_EQ(read.extracted.size(), 1u);
    EXPECT_EQ(read.extracted[0].name, "r.txt");
    EXPECT_EQ(read.extracted[0].bytes, "stored bytes");
}

// A folder that goes on in the next cabinet lists all its files where it begins, those that go on
// marked so, even one whose bytes all lie in the next cabinet: they are extracted from there, and the
// next cabinet alone reports them as partial.
TEST(Fdi, ExtractsEveryFileOfAFolderThatGoesOn)
{
    HandMadeCabinet first, second;
    first.next = "hand2.cab";
    first.folders = {{{"alpha-be", 0}}};  // a block cut after 8 of its bytes
    // The folder's bytes are "alpha-beta" and then "gamma". a.txt takes 0 to 4, b.txt takes 5 to 9
    // across the cut, and c.txt takes 12 to 14, "mma", beyond the 8 bytes held here. a.txt is
    // marked as going on too, although its bytes are all in this cabinet.
    first.files = {{"a.txt", 5, 0, 0xFFFE}, {"b.txt", 5, 5, 0xFFFE}, {"c.txt", 3, 12, 0xFFFE}};
    second.index = 1;
    second.previous = "hand1.cab";
    // "ta" ends the cut block: 8 bytes from the first cabinet and 2 from here make the 10
    // declared. The continued folder is this cabinet's folder 0, so d.txt, with a folder to
    // itself, says 1.
    second.folders = {{{"ta", 10}, {"gamma", 5}}, {{"own", 3}}};
    second.files = {{"a.txt", 5, 0, 0xFFFD}, {"b.txt", 5, 5, 0xFFFD}, {"c.txt", 3, 12, 0xFFFD}, {"d.txt", 3, 0, 1}};
    MemoryCabinetFiles files;
    files.files["hand1.cab"] = first.Bytes();
    files.files["hand2.cab"] = second.Bytes();

    const ReadOutcome read = ReadCabinet(files, "hand1.cab");
    ASSERT_TRUE(read.ok) << read.error.erfOper;
    // The two cabinets list seven entries, but the three that appear in both are extracted once.
    ASSERT_EQ(read.extracted.size(), 4u);
    const std::vector<std::pair<std::string, std::string>> expected{
        {"a.txt", "alpha"}, {"b.txt", "-beta"}, {"c.txt", "mma"}, {"d.txt", "own"}};
    for (std::size_t index = 0; index < expected.size(); ++index) {
        EXPECT_EQ(read.extracted[index].name, expected[index].first);
        EXPECT_EQ(read.extracted[index].bytes, expected[index].second);
    }
    // d.txt begins and ends in the second cabinet, so it is not among the partial ones.
    EXPECT_EQ(read.partial, (std::vector<std::string>{"a.txt", "b.txt", "c.txt"}));
}

}  // namespace
