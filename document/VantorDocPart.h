#pragma once
// The parts of a document's contents that layers above the document supply: the constraints, the
// options and the user's report rows. Each registers its factory as the program starts; until one
// does, its part reads nothing and is never modified, and the container keeps the part as the file
// held it, so that nothing is lost. Of the constraints the undo journal keeps and puts back the values
// of instances.

#include "foundation/xml/DataXml.h"

#include <memory>

class CDataContainerFile;
class CSchedBrowse;
class CVantorDoc;

class CVantorDocPart {
public:
    virtual ~CVantorDocPart() = default;

    virtual void LoadFromContainer(CDataContainerFile& /*container*/) {}
    // Into the container, which a save on the sharing server sends; only while the part is modified.
    virtual void WriteToContainer(CDataContainerFile& /*container*/) {}
    // After the whole document has loaded.
    virtual void AfterLoad() {}
    virtual bool IsModified() const { return false; }
    // Quiet: nobody is told.
    virtual void SetModified(bool /*modified*/, bool /*quiet*/) {}
};

// What the document's lesson times ask of the options.
class CVantorDocOptions : public CVantorDocPart {
public:
    // Whether a browse with the group flag shows the group grid.
    virtual bool IsGroupDisplay() const { return false; }
    // Whether the browse's cell options give the texts of period cells a record that shows the property.
    virtual bool ShowsPeriodProperty(const CSchedBrowse& /*browse*/, int /*propId*/) const { return false; }
    // A save on the sharing server takes the changed options along.
    virtual void SendToServer() {}
};

// The values of one constraint instance for a value kind and a key, as the constraints keep them. The
// document copies them and hands them back without reading them.
class CVantorInstanceValues {
public:
    virtual ~CVantorInstanceValues() = default;
    virtual std::unique_ptr<CVantorInstanceValues> Clone() const = 0;

protected:
    CVantorInstanceValues() = default;
    CVantorInstanceValues(const CVantorInstanceValues&) = default;
    CVantorInstanceValues& operator=(const CVantorInstanceValues&) = default;
};

// What an instance-values element holds; no values when it holds none that can be read.
struct CVantorInstanceValuesEntry {
    int kind = -1;
    int key = -1;
    std::unique_ptr<CVantorInstanceValues> values;
};

// One constraint instance, as the undo journal keeps and restores its values: per value kind (the
// instance's variants, 0 to kValueKinds - 1), values by key.
class CVantorConstInstance {
public:
    static constexpr int kValueKinds = 3;

    // A copy of the stored values; empty values when there are none.
    virtual std::unique_ptr<CVantorInstanceValues> GetInstanceValues(int kind, int key) const = 0;
    // Stores a copy, having recorded the values it replaces into the calling thread's open undo
    // step, as every setter of the document's contents does.
    virtual void SetInstanceValues(int kind, int key, const CVantorInstanceValues& values) = 0;
    virtual CVantorInstanceValuesEntry ReadInstanceValuesXml(CDataXml::xml_node element) const = 0;
    // Appends one element for the values to the parent.
    virtual void WriteInstanceValuesXml(CDataXml::xml_node parent, int kind, int key,
                                        const CVantorInstanceValues& values) const = 0;

protected:
    ~CVantorConstInstance() = default;
};

// The document's constraints. Without the constraints' own part there are no instances.
class CVantorDocConstraints : public CVantorDocPart {
public:
    // The instance that an instance-values element names (the constraints may make it); null when
    // it names none.
    virtual CVantorConstInstance* FindInstance(CDataXml::xml_node /*element*/) { return nullptr; }
};

struct CVantorDocPartFactories {
    std::unique_ptr<CVantorDocConstraints> (*constraints)(CVantorDoc& document) = nullptr;
    std::unique_ptr<CVantorDocOptions> (*options)(CVantorDoc& document) = nullptr;
    std::unique_ptr<CVantorDocPart> (*reportRows)(CVantorDoc& document) = nullptr;
};

// Set once at start-up, before any document exists.
void SetDocPartFactories(const CVantorDocPartFactories& factories);
const CVantorDocPartFactories& GetDocPartFactories();
