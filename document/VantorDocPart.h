#pragma once
// The parts of a document's contents that layers above the document supply: the constraints, the
// options and the user's report rows. Each registers its factory as the program starts; until one
// does, its part reads nothing and is never modified, and the container keeps the part as the file
// held it, so that nothing is lost.

#include <memory>

class CDataContainerFile;
class CVantorDoc;

class CVantorDocPart {
public:
    virtual ~CVantorDocPart() = default;

    virtual void LoadFromContainer(CDataContainerFile& /*container*/) {}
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
    // Whether the texts of a browse's period cells show the property.
    virtual bool ShowsPeriodProperty(int /*propId*/) const { return false; }
    // A save on the sharing server takes the changed options along.
    virtual void SendToServer() {}
};

struct CVantorDocPartFactories {
    std::unique_ptr<CVantorDocPart> (*constraints)(CVantorDoc& document) = nullptr;
    std::unique_ptr<CVantorDocOptions> (*options)(CVantorDoc& document) = nullptr;
    std::unique_ptr<CVantorDocPart> (*reportRows)(CVantorDoc& document) = nullptr;
};

// Set once at start-up, before any document exists.
void SetDocPartFactories(const CVantorDocPartFactories& factories);
const CVantorDocPartFactories& GetDocPartFactories();
