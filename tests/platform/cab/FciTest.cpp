// The writing half of the cabinet library, over memory files: how it writes a cabinet, how it forms
// folders, what it keeps of each file, and how it fails.

#include "tests/platform/cab/CabinetTestData.h"
#include "tests/platform/cab/MemoryCabinetFiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

namespace {

bool IsTempName(const std::string& name)
{
    // rfind from position 0 can match only at the start, so this tests a prefix: "temp1" passes,
    // "a.temp" does not.
    return name.rfind("temp", 0) == 0;
}

// Every cabinet is written front to back, so that a cipher applied to its bytes stays one stream, and
// the temporary file is made exclusively and goes with the context.
TEST(Fci, WritesEachCabinetWithoutASeekAndLeavesNoTemporaryFile)
{
    // The first limit leaves room for everything in one cabinet. With the second, the 90000 random
    // bytes alone do not fit in 60000, so the same checks run over a set of several cabinets.
    for (const ULONG limit : {0x7FFFFFFFu, 60'000u}) {
        MemoryCabinetFiles files;
        WriteSettings settings;
        settings.limit = limit;
        settings.cabinet = "part%d.cab";
        const WriteOutcome written =
            WriteCabinet(files, {{"a.xml", TimetableText(200'000)}, {"b.bin", RandomBytes(90'000)}}, settings);
        ASSERT_TRUE(written.ok) << written.error.erfOper;
        // A cabinet's header holds its total size, so writing without a seek means the whole
        // layout is settled before the first byte goes out.
        for (const std::string& cabinet : written.cabinets)
            EXPECT_FALSE(files.seeked.contains(cabinet)) << cabinet;
        // Source files are opened too; their names match neither prefix and their flags are not
        // checked.
        for (const auto& [name, flags] : files.opened) {
            if (IsTempName(name)) {
                EXPECT_EQ(flags, _O_RDWR | _O_BINARY | _O_CREAT | _O_EXCL);
            } else if (name.rfind("part", 0) == 0) {
                // Unlike the temporary file, a cabinet may replace an older one of the same name,
                // hence _O_TRUNC and no _O_EXCL.
                EXPECT_EQ(flags, _O_WRONLY | _O_BINARY | _O_CREAT | _O_TRUNC);
            }
        }
        for (const auto& [name, bytes] : files.files)
            EXPECT_FALSE(IsTempName(name)) << name;
        EXPECT_EQ(files.OpenHandles(), 0u);
    }
}

// One sequence of added files and the folder each should end up in. steps and folders run in
// parallel, so they need the same length.
struct FolderCase {
    const char* label;
    ULONG threshold;
    // Sizes of random files (incompressible, so their compressed size is known), each with its
    // compression and whether the folder is flushed after it.
    struct Step {
        std::size_t size;
        TCOMP type = tcompTYPE_MSZIP;
        bool flushAfter = false;
    };
    std::vector<Step> steps;
    // The folder index FDI should report for the file of each step.
    std::vector<USHORT> folders;
};

TEST(Fci, StartsANewFolderAtTheThresholdAFlushOrAnotherCompression)
{
    // In "threshold reached" the second file joins at 600000 and brings the folder to 1200000, so
    // the 10 bytes open folder 1, and the last file joins them because 10 is below the threshold.
    // A folder has one compression, and going back to an earlier compression opens a third folder
    // instead of returning to the first: 0, 1, 1, 2.
    const FolderCase cases[] = {
        {"below the threshold", 900'000, {{300'000}, {300'000}, {200'000}}, {0, 0, 0}},
        {"threshold reached", 900'000, {{600'000}, {600'000}, {10}, {600'000}}, {0, 0, 1, 1}},
        {"no threshold", 0, {{10}, {10}, {10}}, {0, 1, 2}},
        {"another compression", 900'000, {{10}, {10, tcompTYPE_NONE}, {10, tcompTYPE_NONE}, {10}}, {0, 1, 1, 2}},
        {"flushed folder", 900'000, {{10, tcompTYPE_MSZIP, true}, {10}}, {0, 1}},
    };
    for (const FolderCase& test : cases) {
        MemoryCabinetFiles files;
        WriteSettings settings;
        settings.threshold = test.threshold;
        // The session is driven directly because the compression and the folder flush change from
        // file to file.
        FciSession session(files, settings);
        std::vector<CabinetInput> inputs;
        for (const FolderCase::Step& step : test.steps) {
            // The size is read before the element is added, so the first file is "file0" with seed
            // 0, and each file has its own bytes.
            inputs.push_back({"file" + std::to_string(inputs.size()), RandomBytes(step.size, inputs.size())});
            ASSERT_TRUE(session.AddAs(inputs.back(), step.type)) << test.label;
            if (step.flushAfter) {
                // Ends the folder but not the cabinet: the next file still goes into test.cab, in
                // folder 1.
                ASSERT_TRUE(session.FlushFolder()) << test.label;
            }
        }
        ASSERT_TRUE(session.Flush()) << test.label;
        ASSERT_TRUE(session.Destroy()) << test.label;

        const ReadOutcome read = ReadCabinet(files, "test.cab");
        ASSERT_TRUE(read.ok) << test.label;
        ASSERT_EQ(read.extracted.size(), inputs.size()) << test.label;
        std::vector<USHORT> folders;
        for (std::size_t index = 0; index < inputs.size(); ++index) {
            folders.push_back(read.extracted[index].folder);
            EXPECT_TRUE(read.extracted[index].bytes == inputs[index].bytes) << test.label << ": " << index;
        }
        // Compared as a whole list, so a failure shows the full assignment of files to folders.
        EXPECT_EQ(folders, test.folders) << test.label;
    }
}

TEST(Fci, StoresTheNameTimeAndAttributesItIsGiven)
{
    MemoryCabinetFiles files;
    const std::string name = "Sub\\caf\xC3\xA9.xml";
    const USHORT attribs = 0x21 | _A_NAME_IS_UTF | 0x100;
    ASSERT_TRUE(WriteCabinet(files, {{name, "<x/>", attribs}, {"run.exe", "MZ", 0, true}}).ok);
    const ReadOutcome read = ReadCabinet(files, "test.cab");
    ASSERT_TRUE(read.ok);
    ASSERT_EQ(read.extracted.size(), 2u);
    EXPECT_EQ(read.extracted[0].name, name);
    EXPECT_EQ(read.extracted[0].attribs, attribs);
    // The inputs give no date or time; FCI gets both from the callback that opens a source file.
    EXPECT_EQ(read.extracted[0].date, 0x5A21);
    EXPECT_EQ(read.extracted[0].time, 0x6000);
    EXPECT_FALSE(read.extracted[0].execute);
    // run.exe was added with attributes 0 and the execute flag set, so the flag is what comes back
    // as _A_EXEC.
    EXPECT_EQ(read.extracted[1].attribs, _A_EXEC);
    EXPECT_TRUE(read.extracted[1].execute);
}

TEST(Fci, EachFlushWritesTheNextCabinetOnItsOwn)
{
    MemoryCabinetFiles files;
    WriteSettings settings;
    settings.cabinet = "log%d.cab";
    FciSession session(files, settings);
    // The empty cabinet still uses up a number: it becomes log1.cab, and "first" goes to log2.cab.
    ASSERT_TRUE(session.Flush());  // nothing added: a cabinet without files
    ASSERT_TRUE(session.Add({"a.htm", "first"}));
    ASSERT_TRUE(session.Flush());
    ASSERT_TRUE(session.Add({"b.htm", "second"}));
    ASSERT_TRUE(session.Destroy());  // what was not flushed is not written

    EXPECT_EQ(session.cabinets, (std::vector<std::string>{"log1.cab", "log2.cab"}));
    EXPECT_EQ(ReadCabinet(files, "log1.cab").extracted.size(), 0u);
    const ReadOutcome second = ReadCabinet(files, "log2.cab");
    ASSERT_EQ(second.extracted.size(), 1u);
    EXPECT_EQ(second.extracted[0].bytes, "first");
    FDICABINETINFO info;
    ERF error;
    ASSERT_TRUE(IsCabinet(files, "log2.cab", info, error));
    // Though numbered in sequence, cabinets ended by a flush are not chained: neither neighbour is
    // named in the header.
    EXPECT_FALSE(info.hasprev);
    EXPECT_FALSE(info.hasnext);
    EXPECT_FALSE(files.files.contains("log3.cab"));
}

// Runs one file through a session whose settings or files the case changed.
using FciRun = std::function<bool(MemoryCabinetFiles&, ERF&)>;
using FciSetUp = std::function<void(MemoryCabinetFiles&, WriteSettings&)>;

// Builds a run that adds one file and flushes, with a fault put in by setUp. The defaults suit
// faults of files and settings; a case about the contents, compression or name passes its own.
FciRun OneFile(FciSetUp setUp, std::string bytes = RandomBytes(100'000), TCOMP type = tcompTYPE_MSZIP,
               std::string name = "a.bin")
{
    // Captures by value, because the run is called after OneFile has returned and its parameters
    // are gone.
    return [=](MemoryCabinetFiles& files, ERF& error) {
        WriteSettings settings;
        // Comes before the session is made, so that a fault can already strike while the context
        // is being created, which Created() then reports.
        setUp(files, settings);
        FciSession session(files, settings);
        // Stops at the first call that fails, so the error copied below belongs to that call and
        // not to a later one.
        const bool ok = session.Created() && session.AddAs({name, bytes}, type) && session.Flush();
        error = session.error;
        return ok;
    };
}

// type is the errno of the file callback that failed, or 0 where the failure did not come from
// such a call, as with a refused compression or an abort.
struct FciFailure {
    const char* label;
    FciRun run;
    int oper;
    int type;
};

TEST(Fci, FailsWithTheReasonInTheErrorRecord)
{
    const FciFailure cases[] = {
        {"LZX is not written", OneFile([](auto&, auto&) {}, "x", 0x1303), FCIERR_BAD_COMPR_TYPE, 0},
        {"a source that does not open", OneFile([](auto& files, auto&) { files.unopenable = {"source\\a.bin"}; }),
         FCIERR_OPEN_SRC, ENOENT},
        {"a source that cannot be read", OneFile([](auto& files, auto&) { files.unreadable = "source\\a.bin"; }),
         FCIERR_READ_SRC, EIO},
        {"a name longer than a cabinet holds",
         OneFile([](auto&, auto&) {}, "x", tcompTYPE_MSZIP, std::string(256, 'n')), FCIERR_CAB_FORMAT_LIMIT, 0},
        {"a temporary name someone took",
         OneFile([](auto& files, auto&) {
             // The file is already there when the temporary file is opened with _O_EXCL, so the
             // open fails with EEXIST instead of taking over someone's file.
             files.tempName = "taken";
             files.files["taken"] = "theirs";
         }),
         FCIERR_TEMP_FILE, EEXIST},
        {"no temporary name", OneFile([](auto& files, auto&) { files.tempName = std::string(300, 't'); }),
         FCIERR_TEMP_FILE, 0},
        {"a temporary file that cannot grow",
         OneFile([](auto& files, auto&) {
             // Random bytes do not shrink, so 100000 of them are sure to carry the temporary file
             // past this point.
             files.unwritable = "temp1";
             files.unwritableFrom = 40'000;
         }),
         FCIERR_TEMP_FILE, ENOSPC},
        {"a cabinet that does not open", OneFile([](auto& files, auto&) { files.unopenable = {"test.cab"}; }),
         FCIERR_CAB_FILE, ENOENT},
        {"a status callback that stops", OneFile([](auto&, auto& settings) { settings.abortOnStatus = true; }),
         FCIERR_USER_ABORT, 0},
        {"a next cabinet refused",
         OneFile([](auto&, auto& settings) {
             // 100000 random bytes cannot fit in 50000, so a second cabinet must be asked for, and
             // the refusal is reached.
             settings.limit = 50'000;
             settings.cabinet = "set%d.cab";
             settings.refuseNextCabinet = true;
         }),
         FCIERR_USER_ABORT, 0},
        {"a limit that holds nothing", OneFile([](auto&, auto& settings) { settings.limit = 100; }),
         FCIERR_CAB_FORMAT_LIMIT, 0},
        {"reserved space asked for",
         OneFile([](auto&, auto& settings) { settings.describe = [](CCAB& cab) { cab.cbReserveCFData = 8; }; }),
         FCIERR_CAB_FORMAT_LIMIT, 0},
        {"a forced next cabinet",
         [](MemoryCabinetFiles& files, ERF& error) {
             // Written out because OneFile calls Flush() without an argument, and this case needs
             // TRUE.
             FciSession session(files);
             const bool ok = session.Add({"a", "x"}) && session.Flush(TRUE);
             error = session.error;
             return ok;
         },
         FCIERR_CAB_FORMAT_LIMIT, 0},
    };
    for (const FciFailure& test : cases) {
        MemoryCabinetFiles files;
        ERF error;
        EXPECT_FALSE(test.run(files, error)) << test.label;
        EXPECT_EQ(error.erfOper, test.oper) << test.label;
        EXPECT_EQ(error.erfType, test.type) << test.label;
        EXPECT_TRUE(error.fError) << test.label;
        // The session ended with the run, so the source, temporary and cabinet handles must be
        // closed by now even though the run failed midway.
        EXPECT_EQ(files.OpenHandles(), 0u) << test.label;
    }
}

TEST(Fci, ACabinetThatFailsWhileWrittenIsDeleted)
{
    MemoryCabinetFiles files;
    files.unwritable = "test.cab";
    // Halfway into the data: the cabinet has been created and partly written when the error comes,
    // so there is something to delete.
    files.unwritableFrom = 50'000;
    const WriteOutcome written = WriteCabinet(files, {{"a.bin", RandomBytes(100'000)}});
    EXPECT_FALSE(written.ok);
    EXPECT_EQ(written.error.erfOper, FCIERR_CAB_FILE);
    EXPECT_EQ(written.error.erfType, ENOSPC);
    EXPECT_FALSE(files.files.contains("test.cab"));
}

// A failed file leaves the context as it was: the files before and after it are written whole.
TEST(Fci, GoesOnAfterAFileFailed)
{
    for (const char* fault : {"unreadable", "temporary file full"}) {
        MemoryCabinetFiles files;
        FciSession session(files);
        // 50000 is not a multiple of the 32768-byte block, so the failing file's first bytes would
        // share a block with the end of before.xml and have to be taken back from it.
        const CabinetInput before{"before.xml", TimetableText(50'000)}, failing{"failing.bin", RandomBytes(100'000, 2)},
            after{"after.bin", RandomBytes(70'000, 3)};
        ASSERT_TRUE(session.Add(before));
        if (std::string(fault) == "unreadable") {
            files.unreadable = "source\\failing.bin";
        } else {
            files.unwritable = "temp1";
            // Counted from what before.xml has already put there, so the failing file gets some of
            // its data in before the space runs out. That partial data must not reach the cabinet.
            files.unwritableFrom = files.files["temp1"].size() + 10'000;
        }
        EXPECT_FALSE(session.Add(failing)) << fault;
        // Lifted so that one file alone fails; the 70000 bytes of after.bin would run into the
        // temporary file's limit as well.
        files.unreadable.clear();
        files.unwritable.clear();
        ASSERT_TRUE(session.Add(after)) << fault;
        ASSERT_TRUE(session.Flush()) << fault;

        const ReadOutcome read = ReadCabinet(files, "test.cab");
        ASSERT_TRUE(read.ok) << fault;
        // Two and not three: the failed file leaves no entry behind.
        ASSERT_EQ(read.extracted.size(), 2u) << fault;
        EXPECT_TRUE(read.extracted[0].bytes == before.bytes) << fault;
        EXPECT_TRUE(read.extracted[1].bytes == after.bytes) << fault;
    }
}

TEST(Fci, RunningOutOfMemoryAnywhereFailsCleanly)
{
    bool written = false;
    // Allows 0 allocations, then 1, then 2, and so on until the write succeeds, so each allocation
    // along the way gets its turn to be the one that fails. The bound of 1000 keeps a write that
    // never succeeds from looping forever.
    for (long allowed = 0; !written; ++allowed) {
        ASSERT_LT(allowed, 1000);
        MemoryCabinetFiles files;
        files.allocationsLeft = allowed;
        const WriteOutcome outcome = WriteCabinet(files, {{"a.xml", TimetableText(100'000)}, {"b", "x"}});
        written = outcome.ok;
        if (!written) {
            // Running out of memory must not be reported as something else, such as a bad file,
            // wherever it strikes.
            EXPECT_EQ(outcome.error.erfOper, FCIERR_ALLOC_FAIL) << allowed;
        }
        EXPECT_EQ(files.OpenHandles(), 0u) << allowed;
    }
}

}  // namespace
