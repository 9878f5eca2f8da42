/*
 * Finds the workload files, reads them and keeps the result as a tree for display and a map from
 * job code to quotas. The files are searched for once, while a separate Reading is filled for each
 * list of activity types asked for, because columns and quotas follow the order of that list.
 * GetQuotas and GetTree both go through Load, so whichever is called first does the reading.
 * JobTreeBuilder carries its nodes and the map from file to file, which merges equal branches and
 * lets a later job replace an earlier one with its code.
 */
#include "reports/workload/RepWorkload.h"

#include "foundation/data/DataDecimal.h"
#include "foundation/data/DataObjStrs.h"
#include "foundation/data/DataStringID.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/data/UtilMessageDlg.h"
#include "foundation/files/UtilErrorText.h"
#include "foundation/files/UtilFileLists.h"
#include "foundation/files/UtilFolder.h"
#include "foundation/text/DataPhraseServices.h"
#include "foundation/text/DataTextFile.h"
#include "foundation/text/UtilString.h"
#include "graphics/theme/ThemeColors.h"
#include "model/ObjPropertyInfo.h"
#include "model/ObjPropertyInfos.h"
#include "model/Objs.h"
#include "model/seams/ObjInstitution.h"
#include "platform/mfc/files/FileException.h"
#include "reports/workload/RepQuota.h"

#include <algorithm>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr UINT kJobCodePhrase = 6258;
constexpr UINT kQuotaPhrase = 3619;
constexpr UINT kReportPhrase = 3646;
constexpr UINT kDepartmentsPhrase = 6255;
constexpr int kJobCodeShare = 40;
constexpr int kTypeShare = 10;
constexpr int kLeafColorSlot = 21;
// The fields of a line: job code, title path, department, then the quotas.
constexpr int kCodeField = 0;
constexpr int kPathField = 1;
constexpr int kDepartmentField = 2;
constexpr int kFirstQuotaField = 3;

CString Field(const CString& line, wchar_t separator, int field)
{
    CString text = GetTextField(line, separator, field);
    // Trimmed so that blanks after a separator do not keep a header field from matching its type
    // or a job code from matching a teacher's.
    text.Trim();
    return text;
}

void ReportUnreadableFile(const CException& error)
{
    ShowMessageDlg(GetFileErrorText(error), CDataStringID(static_cast<int>(kReportPhrase)),
                   kMessageOk | kMessageIconWarning);
}

// The jobs of the files into one tree and map; a node is known by the texts of its levels joined.
class JobTreeBuilder {
public:
    // Tree, map and types are held by reference and must outlive the builder; Fill uses it as a
    // local.
    JobTreeBuilder(CDataTree& tree, CRepWorkload::QuotaMap& quotas, const CDataObjStrs& types)
        : m_tree(tree), m_quotas(quotas), m_types(types), m_departments(GetDataPhrase(kDepartmentsPhrase)),
          m_named(static_cast<std::size_t>(types.GetCount()), false)
    {
    }

    // A file that cannot be opened or read is told, and what it gave so far stays.
    void ReadFile(const CString& path)
    {
        CFileException error;
        CDataTextFileRead reader(path, &error, textEncodingUtf8, textLineEndsAny);
        if (!reader.IsOpen()) {
            ReportUnreadableFile(error);
            return;
        }
        try {
            CString line;
            // A file without even a header line adds nothing and is not reported.
            if (!reader.ReadLine(line))
                return;
            const std::vector<int> typeAt = MapHeader(line);
            // Numbers start at 1 after the header and restart in each file, so jobs of different
            // files can share one.
            for (int number = 1; reader.ReadLine(line); ++number)
                AddJob(line, number, typeAt);
        } catch (CFileException* failure) {
            ReportUnreadableFile(*failure);
            // The exception arrives as a pointer, as is usual in MFC, and has to be released by
            // its handler.
            failure->Delete();
        }
    }

    bool IsNamed(int type) const { return m_named[static_cast<std::size_t>(type)]; }
    bool AnyNamed() const { return std::find(m_named.begin(), m_named.end(), true) != m_named.end(); }

private:
    // The type of each field position, -1 for none.
    std::vector<int> MapHeader(const CString& header)
    {
        // The three leading fields stay at -1, as does a header text that is no known type, so
        // AddJob skips their values.
        std::vector<int> typeAt(static_cast<std::size_t>(StringCountChar(header, L',')), -1);
        for (std::size_t position = kFirstQuotaField; position < typeAt.size(); ++position) {
            const int type = m_types.Find(CDataObjStr(Field(header, L',', static_cast<int>(position))));
            typeAt[position] = type;
            if (type >= 0)
                m_named[static_cast<std::size_t>(type)] = true;
        }
        return typeAt;
    }

    void AddJob(const CString& line, int number, const std::vector<int>& typeAt)
    {
        const CString code = Field(line, L',', kCodeField);
        if (code.IsEmpty())
            return;
        // A later line of the code replaces the earlier one, leaf and all; first, so that no level
        // about to take the new leaf goes with the old one.
        if (CRepQuota* earlier = m_quotas.Find(code)) {
            RemoveLeaf(earlier->treeItem);
            m_quotas.RemoveKey(code);
        }
        const CString path = Field(line, L',', kPathField);
        const CString department = Field(line, L',', kDepartmentField);
        // For the department Arts with the titles Staff and Senior the keys grow from "Arts" to
        // "Arts; Staff" and "Arts; Staff; Senior". Carrying the whole path keeps equal titles of
        // two departments apart.
        CDataTreeNode* parent = Level(nullptr, department, department, DepartmentValue(department));
        CString key = department;
        const int parts = StringCountChar(path, L';');
        for (int part = 0; part < parts; ++part) {
            const CString title = Field(path, L';', part);
            if (title.IsEmpty())
                continue;
            key += L"; " + title;
            parent = Level(parent, key, title, 0);
        }
        // A last level holds the job leaves, so that they do not mix with deeper titles under the
        // same parent.
        parent = Level(parent, key + L"; " + GetDataPhrase(kQuotaPhrase), CDataStringID(static_cast<int>(kQuotaPhrase)),
                       CRepWorkload::kQuotaNodeValue);

        CDataTreeNode* leaf = m_tree.InsertItem(code, parent, TVI_LAST, nullptr, false);
        CDataTreeItem& item = leaf->GetItem();
        item.SetStyle(CRepWorkload::kJobCodeStyle);
        item.SetCellBold(true, 1);
        item.SetBackground(GetThemeColor(kLeafColorSlot));
        auto quota = std::make_unique<CRepQuota>(department, code, path, number, leaf);
        quota->quotas.assign(static_cast<std::size_t>(m_types.GetCount()), CObjQuantity());
        // Values beyond the header have no type and are ignored; a line shorter than the header
        // leaves its remaining quotas at zero.
        const int fields = std::min(StringCountChar(line, L','), static_cast<int>(typeAt.size()));
        for (int position = kFirstQuotaField; position < fields; ++position) {
            const int type = typeAt[static_cast<std::size_t>(position)];
            if (type < 0)
                continue;
            const CString text = Field(line, L',', position);
            quota->quotas[static_cast<std::size_t>(type)].FromText(text);
            // Column 0 holds the job code, so type 0 is shown in column 1.
            item.SetCellText(type + 1, text);
        }
        // The record passes to the map, with its pointer to the leaf that a later line of the same
        // code will need for the removal.
        m_quotas.SetAt(code, quota.release());
    }

    // The node of the key under the parent (null: the root), made bold across the row when missing.
    CDataTreeNode* Level(CDataTreeNode* parent, const CString& key, const CDataStringID& text, int value)
    {
        // A reference into the map, so that the new node is stored under its key by the assignment
        // below.
        CDataTreeNode*& node = m_nodes[key];
        if (node == nullptr) {
            node = m_tree.InsertItem(text, parent != nullptr ? parent : TVI_ROOT, TVI_LAST, nullptr, false);
            CDataTreeItem& item = node->GetItem();
            item.SetData(static_cast<DWORD>(value));
            item.SetCellBold(true, 0);
            // Depends on the columns being there already: with 3 types the tree has 4 columns and
            // the span is 3.
            item.SetCellSpan(0, static_cast<BYTE>(m_tree.GetColumnCount() - 1));
        }
        return node;
    }

    int DepartmentValue(const CString& department) const
    {
        const int index = m_departments.Find(CDataObjStr(department));
        // An unknown department shares 0 with the first one of the phrase; CompareItems then
        // orders them by name.
        return index >= 0 ? index : 0;
    }

    // The leaf goes, and so does each level above it that it leaves empty, so that no empty branch
    // stays to look like a job.
    void RemoveLeaf(CDataTreeNode* leaf)
    {
        while (leaf != nullptr) {
            // The parent must be read before the node is deleted.
            CDataTreeNode* parent = leaf->GetParent();
            // Without this the key would still lead to the deleted node, and Level would hand it
            // out as a parent.
            std::erase_if(m_nodes, [leaf](const auto& entry) { return entry.second == leaf; });
            m_tree.DeleteNode(leaf, false);
            // Climbs on only while the level is left without children. If the job was the only one
            // under Arts and Staff, the quota level, Staff and Arts go too; a second job under
            // Staff stops it there.
            leaf = parent != nullptr && parent != m_tree.GetRoot() && parent->GetFirstChild() == nullptr ? parent : nullptr;
        }
    }

    CDataTree& m_tree;
    CRepWorkload::QuotaMap& m_quotas;
    const CDataObjStrs& m_types;
    const CDataObjStrs m_departments;
    std::vector<bool> m_named;
    std::map<CString, CDataTreeNode*> m_nodes;
};

// The line break ends each text, so the lists "ab" and "a", "b" get different keys. Order counts
// as well, since quotas are stored by position.
CString TypesKey(const CDataObjStrs& types)
{
    CString key;
    for (int i = 0; i < types.GetCount(); ++i)
        key += types.GetAt(i).m_strText + L"\n";
    return key;
}

}  // namespace

struct CRepWorkload::Reading {
    explicit Reading(CDataTreeOwner* owner) : tree(owner, 0) {}

    // Guards the filling of this one reading, apart from the lock on the map of readings.
    std::once_flag loaded;
    CDataTree tree;
    QuotaMap quotas{10};
};

CRepWorkload::CRepWorkload()
    : CRepWorkload([] { return std::vector<CString>{GetDataFolder(), GetModuleFolder()}; })
{
}

CRepWorkload::CRepWorkload(FolderLookup folders) : m_folders(std::move(folders))
{
}

CRepWorkload::~CRepWorkload() = default;

bool CRepWorkload::HasFiles()
{
    return !GetFiles().IsEmpty();
}

const CStringArray& CRepWorkload::GetFiles()
{
    // Files that appear after the first search are not noticed by this table.
    std::call_once(m_searched, [this] {
        std::vector<CString> searched;
        for (const CString& folder : m_folders()) {
            // A folder that cannot be told, or one searched already, gives nothing more.
            if (folder.IsEmpty() || std::find(searched.begin(), searched.end(), folder) != searched.end())
                continue;
            searched.push_back(folder);
            CStringArray found;
            FindFiles(folder, found, false, ComparePaths, L"*Workload.csv");
            // Files are sorted within their folder and folders stay in the order given. Reading
            // follows this order, so for a code found in both folders the module folder's job
            // replaces the data folder's.
            m_files.Append(found);
        }
    });
    return m_files;
}

const CRepWorkload::QuotaMap& CRepWorkload::GetQuotas(const CDataObjStrs& types)
{
    return Load(types).quotas;
}

CDataTree& CRepWorkload::GetTree(const CDataObjStrs& types)
{
    return Load(types).tree;
}

CRepWorkload::Reading& CRepWorkload::Load(const CDataObjStrs& types)
{
    Reading* reading = nullptr;
    {
        // The lock covers just finding or adding the entry. Reading files happens outside it, so
        // one list of types does not hold up another.
        const std::lock_guard lock(m_readingsLock);
        std::unique_ptr<Reading>& entry = m_readings[TypesKey(types)];
        if (entry == nullptr)
            entry = std::make_unique<Reading>(this);
        reading = entry.get();
    }
    // A second caller with the same types waits here until the first has filled the reading.
    std::call_once(reading->loaded, [this, reading, &types] { Fill(*reading, types); });
    return *reading;
}

void CRepWorkload::Fill(Reading& reading, const CDataObjStrs& types)
{
    // HasFiles also runs the search that fills m_files, which the loop below reads directly. On
    // this return the map of quotas stays empty.
    if (types.IsEmpty() || !HasFiles())
        return;
    CDataTree& tree = reading.tree;
    tree.ClearAll(false);
    tree.RemoveAllColumns();
    // Columns come before the files are read, because Level takes its span from their number and
    // AddJob writes into them.
    tree.AddColumn(kPropTeacherJobCode, CDataStringID(static_cast<int>(kJobCodePhrase)), 0, -1, kJobCodeShare);
    for (int i = 0; i < types.GetCount(); ++i)
        tree.AddColumn(kPropActivityTypes, types.GetAt(i).m_strText, 0, -1, kTypeShare);
    JobTreeBuilder builder(tree, reading.quotas, types);
    for (int i = 0; i < m_files.GetSize(); ++i)
        builder.ReadFile(m_files[i]);
    tree.SortItems(0, nullptr, CompareItems, true, true, true, nullptr);
    // If no header names a type, the columns keep their widths instead of all collapsing.
    if (!builder.AnyNamed())
        return;
    for (int i = 0; i < types.GetCount(); ++i) {
        if (builder.IsNamed(i))
            continue;
        // The job code takes column 0, so type i is at i + 1; a type that no file names is shrunk
        // to nothing but keeps its place in the numbering.
        CDataTreeColumn* column = tree.GetColumn(i + 1);
        column->alignment = 0;
        column->width = 0;
        column->widthShare = 0;
    }
}

// Levels come before job leaves, told apart by having children. That works because RemoveLeaf
// leaves no empty level behind.
int CRepWorkload::CompareItems(CDataTree& model, CDataTreeNode* a, CDataTreeNode* b, int, bool)
{
    const bool aParent = a->GetFirstChild() != nullptr;
    const bool bParent = b->GetFirstChild() != nullptr;
    if (aParent != bParent)
        return aParent ? -1 : 1;
    const CDataTreeItem& first = a->GetItem();
    const CDataTreeItem& second = b->GetItem();
    if (aParent) {
        // Levels go by the value that Level stored, for a department its position in the phrase,
        // and by name where the values are equal.
        const int firstValue = static_cast<int>(first.GetData());
        const int secondValue = static_cast<int>(second.GetData());
        if (firstValue != secondValue)
            return firstValue < secondValue ? -1 : 1;
        return CompareNatural(first.GetText(), second.GetText(), false);
    }
    // Leaves are compared type by type as numbers, so 9 comes before 10, and the first type that
    // differs decides.
    for (int column = 1; column < model.GetColumnCount(); ++column) {
        if (const int order = CDataDecimal(first.GetCellText(column)).Compare(CDataDecimal(second.GetCellText(column))))
            return order < 0 ? -1 : 1;
    }
    // The arguments are swapped: with equal quotas the higher job code comes first.
    return CompareNatural(second.GetText(), first.GetText(), false);
}

// The types are the possible values of the activities' type property. The list is empty when there
// is no such property, and then no workload file is read.
CDataObjStrs GetWorkloadTypes(CObjInstitution& school)
{
    const CObjs* activities = school.GetObjs(kKindActivity);
    const CObjPropertyInfo* row = activities != nullptr ? activities->m_infos.Find(kPropActivityTypes) : nullptr;
    return row != nullptr ? CDataObjStrs(row->m_strPossibleValues) : CDataObjStrs();
}

CRepWorkload& GetWorkloadTable()
{
    // Created on the first call and shared from then on, so the files are read once per list of
    // types and not for each report.
    static CRepWorkload table;
    return table;
}
