#pragma once
// The document's constraints: one kind object per constraint kind, and for every pair of constraint
// kind and object kind the set of instances, each with the user's values for one object. It reads the
// file's "constraints" part, finds the instances that undo steps name, and feeds the one-column tree
// of the kinds. Everything runs on the document's user-interface threads; the engine's workers use
// only what it compiles.

#include "document/VantorDocPart.h"
#include "foundation/data/DataTree.h"
#include "foundation/data/DataTreeOwner.h"

#include <map>
#include <memory>

class CConstInstance;
class CConstraint;
class CInstances;
class CSchedUndo;
class CVantorDoc;

class CConstraints final : public CVantorDocConstraints, public CDataTreeOwner {
public:
    // The style of the tree's rows: the alternative check box, unchecked.
    static constexpr DWORD kTreeCheckStyle = 0x400;

    explicit CConstraints(CSchedUndo& journal);
    ~CConstraints() override;
    CConstraints(const CConstraints&) = delete;
    CConstraints& operator=(const CConstraints&) = delete;

    // The document's factory of its constraints part, which start-up installs.
    static std::unique_ptr<CVantorDocConstraints> MakeForDocument(CVantorDoc& document);

    // Null for an id without a kind.
    CConstraint* GetConstraint(int kind) const;
    CInstances* GetInstances(int key, bool create);
    const std::map<int, std::unique_ptr<CInstances>>& GetAllInstances() const { return m_instances; }
    void RemoveAllInstances();
    CDataTree& GetTree() { return m_tree; }

    // Every instance replaced by those of the container's part.
    void LoadFromContainer(CDataContainerFile& container) override;
    // For each "const" child, its instance (made when needed) reads its values.
    void ReadInstanceElements(CDataXml::xml_node element);
    // The instance a "const" element names, made when there is none; null for an element that names
    // an unknown object kind or constraint kind, or a variant past the three.
    CConstInstance* ReadInstanceElement(CDataXml::xml_node element);
    CVantorConstInstance* FindInstance(CDataXml::xml_node element) override;

    // The kind's name, a line break and its description.
    CString GetToolTip(CCtrlTree* control, CDataTreeNode* item, DWORD data, CObj* object, int column) override;

private:
    void CreateKinds();
    void InitTree();

    CDataTree m_tree{this, 0};
    std::map<int, std::unique_ptr<CConstraint>> m_kinds;
    std::map<int, std::unique_ptr<CInstances>> m_instances;
    CSchedUndo& m_journal;
};
