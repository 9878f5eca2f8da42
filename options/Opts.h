#pragma once
// The options of one timetable document: the named sets of view options with the two in force (one
// for the timetable, one for reports), the choices of how canceled cells show, and whether anything
// changed since the options were last stored. They are stored in the file's "options" part; each
// user's view state is kept beside them, per user in the "users" part or shared.

#include "document/VantorDocPart.h"
#include "foundation/data/DataTree.h"
#include "foundation/data/DataTreeOwner.h"
#include "foundation/xml/DataMemoryXml.h"
#include "options/OptPrintSets.h"
#include "options/OptView.h"

#include <array>
#include <memory>
#include <vector>

class CDataContainerFile;

class COpts : public CVantorDocOptions, public CDataTreeOwner {
public:
    // Without a document the options are only a model: nothing is marked modified or sent.
    explicit COpts(CVantorDoc* document = nullptr);
    // The document's options part.
    static std::unique_ptr<CVantorDocOptions> MakeForDocument(CVantorDoc& document);
    ~COpts() override;
    COpts(const COpts&) = delete;
    COpts& operator=(const COpts&) = delete;

    // Every set and record of the other, with the same positions active; the choice tree stays.
    void Copy(const COpts& other);

    // The record in force for the object type on screen; printed and exported grids take the active
    // print set's own record when it prints with its own cell options.
    COptCellSettings* GetCellOptions(int objectType, bool forPrint, bool create);
    const COptCellSettings* GetCellOptions(const CSchedBrowse& browse) const;
    // Print and export always take the active print set's layout defaults.
    COptMiscOptions* GetModeSettings(bool forPrint);
    // The reports' set's; print and export take the active print set's when it has its own.
    COptReportsOptions* GetReportsOptions(bool forPrint);
    // Null while no print sets are installed.
    COptPrintSets* GetPrintSets() const { return m_printSets.get(); }

    int GetViewCount() const { return static_cast<int>(m_views.size()); }
    COptView& GetView(int index) { return *m_views[index]; }
    const COptView& GetView(int index) const { return *m_views[index]; }
    COptView* GetActiveView(int optionsType) const { return m_activeViews[optionsType]; }
    void SetActiveView(int optionsType, int index) { m_activeViews[optionsType] = m_views[index].get(); }
    // A copy of the set, appended.
    COptView& AddView(const COptView& source);
    // Never the first set; a removed set in force gives way to the first.
    void RemoveView(int index);
    CDataTree& GetChoiceTree() { return m_choiceTree; }

    // CVantorDocPart. A missing or damaged part reads as one set with the factory formats.
    void LoadFromContainer(CDataContainerFile& container) override;
    bool IsModified() const override { return m_modified; }
    // With both flags the options are sent on to the sharing server at once.
    void SetModified(bool modified, bool send) override;
    bool ShowsPeriodProperty(const CSchedBrowse& browse, int propId) const override;
    // Only to a shared document: writes the options part and sends it, inside an undo depth that holds
    // the document's write lock. Without the depth nothing is written and the options stay modified.
    void SendToServer() override;
    // Every view of the document, in every thread, reads the options again before this returns.
    void UpdateViews();

    void ReadXml(CDataContainerFile& container);
    // Updates the stored part in place, so that what a writer does not know survives.
    void WriteXml(CDataContainerFile& container);
    void ReadViewOptions(CDataXml::xml_node root);
    void WriteViewOptions(CDataXml::xml_node root) const;
    // Without print sets the print elements stay as they are.
    void ReadPrintOptions(CDataXml::xml_node root);
    void WritePrintOptions(CDataXml::xml_node root) const;

    // The root of the part; the xml keeps the document it belongs to. For writing the part is made
    // when missing. A user other than the server reads and writes its own element of the "users" part,
    // and reads the shared part while it has none.
    static CDataXml::xml_node GetPartNode(CDataContainerFile& container, const CString& partName, bool forRead,
                                          const CString& userName, CDataMemoryXml& xml);
    static CDataXml::xml_node GetOptionsNode(CDataContainerFile& container, bool forRead, CDataMemoryXml& xml);
    static CDataXml::xml_node GetLayoutNode(CDataContainerFile& container, bool forRead, const CString& userName,
                                            CDataMemoryXml& xml);
    // Stores a part that came from the server in place of the stored one: the options with message 17,
    // a user's layout with message 18. Anything else is refused and logged, the container unchanged.
    static bool StoreReceivedPart(CDataContainerFile& container, int messageType, CDataXml::xml_node element,
                                  const CString& userName);

private:
    void BuildChoiceTree();
    void DeleteViews();

    CVantorDoc* m_document;
    bool m_modified = false;
    CDataTree m_choiceTree{this, 0};
    std::vector<std::unique_ptr<COptView>> m_views;
    std::array<COptView*, 2> m_activeViews{};  // the timetable's set, the reports' set
    std::unique_ptr<COptPrintSets> m_printSets;
};
