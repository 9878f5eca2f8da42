#include "platform/dao/MdbDatabaseFile.h"

#include "platform/dao/DaoException.h"
#include "platform/win/NativePath.h"
#include "platform/win/NativeText.h"

#include <glib.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Set by the address checks' runtime, which calls it as a process dies of what it found: a fuzzer
// there would take the child's end for its own finding. Null outside those builds.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace {

constexpr long kJet3PageSize = 2048;
constexpr long kJet4PageSize = 4096;
// The newest version byte that libmdb 1.0 reads.
constexpr unsigned kNewestVersion = 5;
// The header page, a page of usage maps and the catalog's definition on page 2.
constexpr long kLeastPages = 3;
// A usage map's type and the page it starts at.
constexpr size_t kUsageMapHeader = 5;
// The catalog's names and numbers are bound to buffers of this size inside libmdb.
constexpr size_t kCatalogBindSize = 256;

CString Quoted(const CString& format, const CString& path)
{
    CString text;
    text.Format(format, static_cast<LPCTSTR>(path));
    return text;
}

// What libmdb takes on trust, checked first: the header's page type and version, and a length of whole
// pages that reaches the catalog. The file's bytes are read, never written.
void CheckHeader(const std::string& native, const CString& path)
{
    struct stat status {};
    if (stat(native.c_str(), &status) != 0)
        AfxThrowDaoException(kDaoErrorFileNotFound, Quoted(L"Could not find file '%s'.", path));
    const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(native.c_str(), "rb"), std::fclose);
    if (!file || !S_ISREG(status.st_mode))
        AfxThrowDaoException(kDaoErrorCannotOpenFile, Quoted(L"Could not read the file '%s'.", path));
    std::array<unsigned char, 0x18> header {};
    const bool whole = std::fread(header.data(), 1, header.size(), file.get()) == header.size();
    const unsigned version = header[0x14];
    const long pageSize = version == 0 ? kJet3PageSize : kJet4PageSize;
    if (!whole || header[0] != 0 || version > kNewestVersion || status.st_size % pageSize != 0
        || status.st_size < kLeastPages * pageSize)
        AfxThrowDaoException(kDaoErrorUnrecognizedFormat, Quoted(L"Unrecognized database format '%s'.", path));
}

// The catalog's tables, read into buffers no larger than libmdb's own; null when it cannot be read.
GPtrArray* ReadCatalog(MdbHandle* mdb)
{
    mdb_set_bind_size(mdb, kCatalogBindSize);
    GPtrArray* catalog = mdb_read_catalog(mdb, MDB_TABLE);
    mdb_set_bind_size(mdb, MdbDatabaseFile::kBindSize);
    return catalog;
}

// Everything the layer reads of the file: the catalog, each table's definition and columns, and every
// row with every column bound. False when libmdb cannot read it.
bool ReadEverything(const std::string& native)
{
    MdbHandle* mdb = mdb_open(native.c_str(), MDB_NOFLAGS);
    if (mdb == nullptr)
        return false;
    GPtrArray* catalog = ReadCatalog(mdb);
    if (catalog != nullptr) {
        std::vector<std::string> buffers;
        for (guint i = 0; i < catalog->len; ++i) {
            MdbTableDef* table = MdbDatabaseFile::ReadTable(*static_cast<MdbCatalogEntry*>(g_ptr_array_index(catalog, i)));
            if (table == nullptr)
                continue;
            buffers.assign(table->columns->len, std::string(MdbDatabaseFile::kBindSize, '\0'));
            std::vector<int> lengths(table->columns->len);
            for (guint column = 0; column < table->columns->len; ++column)
                mdb_bind_column(table, static_cast<int>(column) + 1, buffers[column].data(), &lengths[column]);
            mdb_rewind_table(table);
            while (mdb_fetch_row(table) != 0) {
            }
            mdb_free_tabledef(table);
        }
    }
    mdb_close(mdb);
    return catalog != nullptr;
}

// libmdb follows the offsets inside a file's rows without checking them against its pages, so a damaged
// row can send it reading far outside its buffers. The file is read whole in a child process first:
// one that does not end well keeps such damage out of the program.
bool ReadsWholeInChildProcess(const std::string& native)
{
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        // What libmdb says of a damaged file, and how the child ends, stay out of the program's output.
        if (const int quiet = open("/dev/null", O_WRONLY); quiet >= 0)
            dup2(quiet, STDERR_FILENO);
        if (__sanitizer_set_death_callback != nullptr)
            __sanitizer_set_death_callback(nullptr);
        _exit(ReadEverything(native) ? 0 : 1);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

MdbDatabaseFile::MdbDatabaseFile(const CString& path)
{
    const std::optional<std::string> native = NativePathFromWindows(path);
    if (!native)
        AfxThrowDaoException(kDaoErrorFileNotFound, Quoted(L"Could not find file '%s'.", path));
    CheckHeader(*native, path);
    if (!ReadsWholeInChildProcess(*native))
        AfxThrowDaoException(kDaoErrorUnrecognizedFormat, Quoted(L"Unrecognized database format '%s'.", path));
    m_mdb = mdb_open(native->c_str(), MDB_NOFLAGS);
    if (m_mdb == nullptr)
        AfxThrowDaoException(kDaoErrorUnrecognizedFormat, Quoted(L"Unrecognized database format '%s'.", path));
    GPtrArray* catalog = ReadCatalog(m_mdb);
    if (catalog == nullptr) {
        mdb_close(m_mdb);
        AfxThrowDaoException(kDaoErrorUnrecognizedFormat, Quoted(L"Unrecognized database format '%s'.", path));
    }
    mdb_set_date_fmt(m_mdb, "%Y-%m-%d %H:%M:%S");
    mdb_set_boolean_fmt_numbers(m_mdb);
    for (guint i = 0; i < catalog->len; ++i)
        m_tables.push_back(static_cast<MdbCatalogEntry*>(g_ptr_array_index(catalog, i)));
}

MdbDatabaseFile::~MdbDatabaseFile()
{
    mdb_close(m_mdb);
}

MdbCatalogEntry& MdbDatabaseFile::GetTable(int index) const
{
    if (index < 0 || index >= GetTableCount())
        AfxThrowDaoException(kDaoErrorItemNotFound, L"Item not found in this collection.");
    return *m_tables[static_cast<size_t>(index)];
}

MdbCatalogEntry* MdbDatabaseFile::FindTable(const CString& name) const
{
    const std::string wanted = WideToUtf8(static_cast<LPCTSTR>(name));
    for (MdbCatalogEntry* table : m_tables) {
        if (g_ascii_strcasecmp(table->object_name, wanted.c_str()) == 0)
            return table;
    }
    return nullptr;
}

MdbTableDef* MdbDatabaseFile::ReadTable(MdbCatalogEntry& entry)
{
    MdbTableDef* table = mdb_read_table(&entry);
    if (table == nullptr)
        return nullptr;
    if (table->usage_map == nullptr || table->map_sz < kUsageMapHeader || mdb_read_columns(table) == nullptr) {
        mdb_free_tabledef(table);
        return nullptr;
    }
    return table;
}
