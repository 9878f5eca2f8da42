#pragma once
// The workload table: the jobs of the "*Workload.csv" files, each a job code with its department, its
// job title path and the quantity it is expected to teach per activity type, as a tree of departments,
// title parts, "Quota" nodes and job-code leaves with one column per type, and as a map from job code
// to quota. The files are searched once, in the user's data folder and then the program's. A reading
// depends on the list of activity types that the asking institution has, so the table keeps one per
// list: two documents with other types each get their own columns. Any thread may ask first; each
// reading is filled once, and a thread that asks meanwhile waits for it.

#include "foundation/data/DataMap.h"
#include "foundation/data/DataTree.h"
#include "foundation/data/DataTreeOwner.h"
#include "platform/mfc/values/Array.h"
#include "platform/mfc/values/String.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

class CDataObjStrs;
class CObjInstitution;
class CRepQuota;

class CRepWorkload : public CDataTreeOwner {
public:
    using QuotaMap = CDataMapSelfDeletingStringToPtr<CRepQuota*>;
    // The folders searched, in their order.
    using FolderLookup = std::function<std::vector<CString>()>;

    static constexpr DWORD kJobCodeStyle = 0x4400;
    static constexpr int kQuotaNodeValue = -1;

    // The data folder, then the program's.
    CRepWorkload();
    explicit CRepWorkload(FolderLookup folders);
    CRepWorkload(const CRepWorkload&) = delete;
    CRepWorkload& operator=(const CRepWorkload&) = delete;
    ~CRepWorkload();

    // Whether any workload file was found; the first call searches.
    bool HasFiles();
    // The paths found, in their order.
    const CStringArray& GetFiles();

    // The reading for the types, made on the first call for that list: the job codes' quotas in the
    // types' order and the tree. Without files or types both stay empty, the tree without columns. A
    // file that cannot be read is told in the message box, and the next one is read.
    const QuotaMap& GetQuotas(const CDataObjStrs& types);
    CDataTree& GetTree(const CDataObjStrs& types);

    // Nodes with children first, by value, then by text; leaves by their quotas, then by their codes
    // in reverse.
    static int CompareItems(CDataTree& model, CDataTreeNode* a, CDataTreeNode* b, int column, bool ascending);

private:
    struct Reading;

    Reading& Load(const CDataObjStrs& types);
    void Fill(Reading& reading, const CDataObjStrs& types);
    void ReadFile(Reading& reading, const CString& path, std::size_t typeCount, const CDataObjStrs& types,
                  const CDataObjStrs& departments, std::vector<bool>& named);

    FolderLookup m_folders;
    std::once_flag m_searched;
    CStringArray m_files;
    std::mutex m_readingsLock;
    std::map<CString, std::unique_ptr<Reading>> m_readings;  // by the types' list text
};

// The possible values of the activities' Type property in the institution's schema; empty without one.
CDataObjStrs GetWorkloadTypes(CObjInstitution& school);

// The program's table.
CRepWorkload& GetWorkloadTable();
