/*
 * Keeps a document's view option sets, with one active set for the timetable and one for reports,
 * and moves them between memory, the document's container and a shared session. m_views owns the
 * sets and holds at least one after construction and after reading; m_activeViews only points into
 * it, so whatever deletes sets must also mend those pointers. Lookups for printing ask the print
 * sets first and fall back to the active set where those give no group of their own. Storage goes
 * through GetPartNode, which finds or creates the element to work on.
 */
#include "options/Opts.h"

#include "document/SchedUndo.h"
#include "document/VantorDoc.h"
#include "document/VantorRemoteConnection.h"
#include "foundation/container/DataContainerFile.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/log/UtilLogs.h"
#include "foundation/xml/DataXmlWriter.h"
#include "model/seams/ViewOperationCodes.h"
#include "options/xml/OptXml.h"
#include "platform/ui/Notifications.h"
#include "schedule/browse/SchedBrowse.h"
#include "vocabulary/PhraseLookup.h"

namespace {

constexpr UINT kPhraseServer = 5334;
constexpr UINT kPhraseSettings = 2878;
constexpr UINT kPhrasePleaseChoose = 3748;
constexpr UINT kPhraseSettingsCommand = 3940;
constexpr DWORD kChoiceItemStyle = 0x400;

// Only the set's own name, type and groups are written: what else its element holds stays.
void WriteViewElement(CDataXml::xml_node element, const COptView& view)
{
    // The element cannot simply be cleared: for the first set it is the options root, which also
    // holds the other sets and the print sets.
    element.remove_children_named(L"name", true);
    element.remove_children_named(L"options-type", true);
    OptXml::AppendText(element, L"name", view.m_name);
    OptXml::AppendInt(element, L"options-type", view.m_optionsType);
    view.m_viewSettings.WriteXml(element);
    view.m_reportsOptions.WriteXml(element);
    view.m_miscOptions.WriteXml(element);
}

}  // namespace

COpts::COpts(CVantorDoc* document) : m_document(document), m_printSets(MakeOptPrintSets(document))
{
    BuildChoiceTree();
    // One set of defaults serves both types, so the active pointers are valid before anything is
    // loaded.
    m_views.push_back(std::make_unique<COptView>());
    m_activeViews = {m_views.front().get(), m_views.front().get()};
}

COpts::~COpts() = default;

std::unique_ptr<CVantorDocOptions> COpts::MakeForDocument(CVantorDoc& document)
{
    return std::make_unique<COpts>(&document);
}

void COpts::BuildChoiceTree()
{
    m_choiceTree.AddColumn(kPropName, GetPhrase(kPhrasePleaseChoose) + L":", 0, 100);
    // The values that the canceled cells switch stores.
    static constexpr std::pair<UINT, DWORD> kChoices[] = {{5831, 0}, {2509, 1}, {5833, 2}};
    // Each item carries the value to store as its data, so the choice depends neither on the row
    // nor on the wording.
    for (const auto& [phrase, value] : kChoices) {
        CDataTree::Node* item = m_choiceTree.InsertItem(GetPhrase(phrase), TVI_ROOT, TVI_LAST, nullptr, false);
        item->GetItem().SetData(value);
        item->GetItem().SetStyle(kChoiceItemStyle);
    }
}

void COpts::DeleteViews()
{
    m_views.clear();
    // The pointers would otherwise refer to deleted sets. The caller has to add a set and choose
    // the active ones before the options are used again.
    m_activeViews = {};
}

// The document and the choice tree stay this object's own; only the sets, the active choice, the
// modified flag and the print sets are taken over.
void COpts::Copy(const COpts& other)
{
    m_modified = other.m_modified;
    DeleteViews();
    for (const std::unique_ptr<COptView>& view : other.m_views) {
        COptView* copy = m_views.emplace_back(std::make_unique<COptView>(*view)).get();
        for (std::size_t type = 0; type < m_activeViews.size(); ++type) {
            // The copies are new objects, so the active ones are matched by identity: if the
            // other's second set is active for reports, the second copy becomes active here.
            if (other.m_activeViews[type] == view.get())
                m_activeViews[type] = copy;
        }
    }
    for (COptView*& active : m_activeViews)
        if (active == nullptr)
            active = m_views.front().get();
    // Print sets exist only where a factory was installed, so both sides are tested.
    if (m_printSets != nullptr && other.m_printSets != nullptr)
        m_printSets->Copy(*other.m_printSets);
}

// The new set is not made active. The reference survives further additions, because the vector
// holds pointers and the set itself does not move.
COptView& COpts::AddView(const COptView& source)
{
    return *m_views.emplace_back(std::make_unique<COptView>(source));
}

void COpts::RemoveView(int index)
{
    // The first set cannot be removed: it is stored in the options root itself and is the fallback
    // for the active pointers.
    if (index <= 0 || index >= GetViewCount())
        return;
    // Active pointers to the set move to the first one before the erase, which destroys the set
    // they point to.
    for (COptView*& active : m_activeViews)
        if (active == m_views[index].get())
            active = m_views.front().get();
    m_views.erase(m_views.begin() + index);
}

COptCellSettings* COpts::GetCellOptions(int objectType, bool forPrint, bool create)
{
    // The print sets give null when the active set prints with the screen's options.
    COptViewSettings* own = forPrint && m_printSets != nullptr ? m_printSets->GetCellOptions() : nullptr;
    COptViewSettings& settings = own != nullptr ? *own : m_activeViews[COptView::kTypeTimetable]->m_viewSettings;
    return settings.Get(objectType, create);
}

const COptCellSettings* COpts::GetCellOptions(const CSchedBrowse& browse) const
{
    const COptViewSettings* own =
        browse.m_printed != 0 && m_printSets != nullptr ? m_printSets->GetCellOptions() : nullptr;
    const COptViewSettings& settings = own != nullptr ? *own : m_activeViews[COptView::kTypeTimetable]->m_viewSettings;
    // Only the low 16 bits name the object type: 0x10003 looks up type 3. A result past the
    // records gets the default record from Get.
    return settings.Get(browse.m_viewKind & 0xFFFF, false);
}

COptMiscOptions* COpts::GetModeSettings(bool forPrint)
{
    // No fallback is needed here, since print sets always have layout defaults of their own.
    if (forPrint && m_printSets != nullptr)
        return m_printSets->GetModeSettings();
    return &m_activeViews[COptView::kTypeTimetable]->m_miscOptions;
}

COptReportsOptions* COpts::GetReportsOptions(bool forPrint)
{
    COptReportsOptions* own = forPrint && m_printSets != nullptr ? m_printSets->GetReportsOptions() : nullptr;
    // Falls back to the set active for reports, unlike the cell options and layout defaults, which
    // take the timetable's.
    return own != nullptr ? own : &m_activeViews[COptView::kTypeReports]->m_reportsOptions;
}

void COpts::LoadFromContainer(CDataContainerFile& container)
{
    ReadXml(container);
}

void COpts::SetModified(bool modified, bool send)
{
    m_modified = modified;
    if (modified && send)
        SendToServer();
    // Told by the parameter and not by m_modified, because sending runs WriteXml, which has
    // cleared that flag by now.
    if (m_document != nullptr)
        m_document->SetModified(CVantorDoc::kPartOptions, modified ? 1 : 0);
}

bool COpts::ShowsPeriodProperty(const CSchedBrowse& browse, int propId) const
{
    const COptFormatTextCellObj& periods =
        GetCellOptions(browse)->GetFormat(COptCellSettings::kKeyPeriod).GetTextCellFormat(COptCellSettings::kKeyPeriod);
    const COptFormatTextCellProperty* format = periods.FindPropertyFormat(propId);
    // A property without a format counts as hidden.
    return format != nullptr && format->m_visible;
}

void COpts::SendToServer()
{
    CVantorRemoteConnection* client = GetCurrentSharingClient();
    // Options that are only a model have no document, and without an open connection there is
    // nobody to send to.
    if (m_document == nullptr || client == nullptr || !client->IsOpen())
        return;
    CSchedUndo& undo = m_document->GetUndo();
    // When the undo step cannot begin, nothing is written or sent; once it has begun, it has to be
    // closed by EndDepth below.
    if (!undo.BeginDepth(GetPhrase(kPhraseSettingsCommand), true, RECT{}))
        return;
    CDataContainerFile& container = *m_document->GetContainer();
    WriteXml(container);
    // The message is read back from the container after the write, so it also carries what the
    // element holds besides the sets written here.
    const CDataMemoryXml part = container.ReadXml(L"options");
    client->SendText(CVantorRemoteConnection::kMessageOptions, FormatXmlMessageText(part.GetRootElement()));
    undo.EndDepth();
}

void COpts::UpdateViews()
{
    if (m_document != nullptr)
        m_document->SendToViews(kOpOptionsChanged);
}

void COpts::ReadXml(CDataContainerFile& container)
{
    // Holds the tree that root points into, so it has to outlive both reads.
    CDataMemoryXml xml;
    const CDataXml::xml_node root = GetOptionsNode(container, true, xml);
    ReadViewOptions(root);
    ReadPrintOptions(root);
}

void COpts::WriteXml(CDataContainerFile& container)
{
    CDataMemoryXml xml;
    // The stored element is edited rather than built anew, which keeps the content that neither
    // the views nor the print sets replace.
    const CDataXml::xml_node root = GetOptionsNode(container, false, xml);
    WriteViewOptions(root);
    WritePrintOptions(root);
    container.WriteXml(xml, CString());
    m_modified = false;
}

void COpts::ReadViewOptions(CDataXml::xml_node root)
{
    DeleteViews();
    const CDataXml::xml_node others = OptXml::FindChild(root, L"view-options-other");
    // Round 0 reads the root as the first set and round i the child i - 1 of the others, hence the
    // <=. With two children that makes three sets, and without the others there is still one.
    for (unsigned i = 0; i <= others.child_count(); ++i) {
        const CDataXml::xml_node element = i == 0 ? root : others.child_at(i - 1);
        if (i > 0 && element.kind() != CDataXml::node_element)
            continue;
        COptView& view = *m_views.emplace_back(std::make_unique<COptView>());
        view.m_name = OptXml::ChildText(element, L"name", L"");
        if (view.m_name.IsEmpty())
            view.m_name = GetPhrase(kPhraseSettings);
        view.m_optionsType = OptXml::ChildInt(element, L"options-type", 0);
        // Its presence counts, whatever its value; a later set wins.
        if (element.find_attribute_record(L"active") != nullptr &&
            (view.m_optionsType == COptView::kTypeTimetable || view.m_optionsType == COptView::kTypeReports))
            m_activeViews[view.m_optionsType] = &view;
        view.m_viewSettings.ReadXml(element);
        view.m_reportsOptions.ReadXml(element);
        view.m_miscOptions.ReadXml(element);
    }
    // A type that no set was marked active for uses the first set.
    for (COptView*& active : m_activeViews)
        if (active == nullptr)
            active = m_views.front().get();
}

void COpts::WriteViewOptions(CDataXml::xml_node root) const
{
    const auto isActive = [this](const COptView* view) {
        return view == m_activeViews[0] || view == m_activeViews[1];
    };
    // The sets after the first are written anew, in place of the elements they were read from.
    const CDataXml::xml_node old = OptXml::FindChild(root, L"view-options-other");
    CDataXml::xml_node others;
    for (std::size_t i = 0; i < m_views.size(); ++i) {
        CDataXml::xml_node element = root;
        if (i > 0) {
            // Created only when a second set exists, so a single set leaves no empty element
            // behind.
            if (others.empty())
                others = OptXml::AppendElement(root, L"view-options-other");
            element = OptXml::AppendElement(others, L"view-options");
        }
        // The mark does not say for which type the set is active; reading takes that from
        // options-type.
        if (isActive(m_views[i].get()))
            element.get_attribute_or_add(L"active").set_value(L"1");
        WriteViewElement(element, *m_views[i]);
    }
    // The new element was appended after the old one of the same name, so removing the first takes
    // the old. Without the test it would take the new one when there was no old.
    if (!old.empty())
        OptXml::RemoveFirstChild(root, L"view-options-other");
}

void COpts::ReadPrintOptions(CDataXml::xml_node root)
{
    if (m_printSets != nullptr)
        m_printSets->ReadXml(root);
}

void COpts::WritePrintOptions(CDataXml::xml_node root) const
{
    if (m_printSets != nullptr)
        m_printSets->WriteXml(root);
}

// Finds the element of a part, the user's own or the common one. Reading falls back to the common
// part when the user has none; writing creates the user's entry and part as needed. An empty name
// and the server's name mean the common part. The node lives in xml, which the caller has to keep
// as long as it uses the node and has to write back itself.
CDataXml::xml_node COpts::GetPartNode(CDataContainerFile& container, const CString& partName, bool forRead,
                                      const CString& userName, CDataMemoryXml& xml)
{
    if (!userName.IsEmpty() && userName != GetPhrase(kPhraseServer)) {
        xml = container.ReadXml(L"users");
        CDataXml::xml_node root = xml.GetRootElement();
        bool userFound = false;
        for (unsigned i = 0; i < root.child_count() && !userFound; ++i) {
            CDataXml::xml_node user = root.child_at(i);
            if (!user.name_equals(L"user") || OptXml::AttributeText(user, L"N") != userName)
                continue;
            // Ends the search, so only the first entry of that name counts.
            userFound = true;
            const CDataXml::xml_node own = OptXml::FindChild(user, partName);
            if (!own.empty())
                return own;
            if (!forRead)
                return OptXml::AppendElement(user, partName);
        }
        if (!forRead) {
            if (root.empty())
                root = xml.CreateRoot(L"users");
            CDataXml::xml_node user = OptXml::AppendElement(root, L"user");
            user.append_attribute(L"N", userName);
            return OptXml::AppendElement(user, partName);
        }
    }
    // Replaces the users' tree loaded above, whose nodes are not used from here on.
    xml = container.ReadXml(partName);
    CDataXml::xml_node root = xml.GetRootElement();
    // The root is created for reading too, so that callers have an element to work with even when
    // the part was never stored.
    return root.empty() ? xml.CreateRoot(partName) : root;
}

bool COpts::StoreReceivedPart(CDataContainerFile& container, int messageType, CDataXml::xml_node element,
                              const CString& userName)
{
    // A peer may send the options and its own layout; any other part would replace the timetable's data.
    const CString name = element.name_or_empty();
    const bool forUser = !userName.IsEmpty() && userName != GetPhrase(kPhraseServer);
    const bool options = messageType == CVantorRemoteConnection::kMessageOptions && name == L"options";
    // A layout needs a real user name, since without one GetPartNode would lead to the common
    // layout.
    const bool layout = messageType == CVantorRemoteConnection::kMessageUserOptions && name == L"layout" && forUser;
    if (!options && !layout) {
        WriteLog2(g_logsFile, kLogWarning, CString(), L"A part received from the server is refused:", name);
        return false;
    }
    CDataMemoryXml xml;
    // Options go to the common part even when a user name came with them. A missing target is
    // created, so the removal below has an element to take out.
    const CDataXml::xml_node target = GetPartNode(container, name, false, options ? CString() : userName, xml);
    // For the options this is the document above the root, for a layout the user's element, so the
    // same two steps replace either. Only the container changes; options in memory stay as they
    // are until read again.
    const CDataXml::xml_node parent = target.parent_node();
    OptXml::RemoveFirstChild(parent, name);
    element.copy_to(parent);
    return container.WriteXml(xml, CString());
}

CDataXml::xml_node COpts::GetOptionsNode(CDataContainerFile& container, bool forRead, CDataMemoryXml& xml)
{
    // The empty user name leads straight to the common part, so options are never kept per user.
    return GetPartNode(container, L"options", forRead, CString(), xml);
}

CDataXml::xml_node COpts::GetLayoutNode(CDataContainerFile& container, bool forRead, const CString& userName,
                                        CDataMemoryXml& xml)
{
    return GetPartNode(container, L"layout", forRead, userName, xml);
}
