#pragma once
// The print and export sets of a document's options. They stand above the options root, in
// options/export/, which installs the factory the root makes them with as the program starts; without it
// a document has none, and printing takes the screen's options.

#include "foundation/xml/DataXml.h"

#include <memory>

class COptMiscOptions;
class COptReportsOptions;
class COptViewSettings;
class CVantorDoc;

class COptPrintSets {
public:
    virtual ~COptPrintSets() = default;

    // Every set of the other, with the same position active.
    virtual void Copy(const COptPrintSets& other) = 0;
    // The active set's own groups where it prints with them, else null; its layout defaults always.
    virtual COptViewSettings* GetCellOptions() = 0;
    virtual COptReportsOptions* GetReportsOptions() = 0;
    virtual COptMiscOptions* GetModeSettings() = 0;
    // What the set in force prints: its report type (-1 for none) and the first object type it is
    // chosen for (the list's empty value without any).
    virtual int GetReportType() const = 0;
    virtual int GetFirstObjectType() const = 0;

    // The sets' elements under the options' root, in place of those it holds.
    virtual void WriteXml(CDataXml::xml_node root) const = 0;
    // The sets that the root holds, at least one, in place of these.
    virtual void ReadXml(CDataXml::xml_node root) = 0;
};

// The sets of the document's options (null for options that are only a model).
using COptPrintSetsFactory = std::unique_ptr<COptPrintSets> (*)(CVantorDoc* document);
// Null removes the factory.
void SetOptPrintSetsFactory(COptPrintSetsFactory factory);
// Null without a factory.
std::unique_ptr<COptPrintSets> MakeOptPrintSets(CVantorDoc* document);
