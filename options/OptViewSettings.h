#pragma once
// The cell options per object type of the viewed objects: a default record and one record for each
// of the seven types, which uses the default record in its place while it is "same as default".

#include "foundation/xml/DataXml.h"
#include "options/OptCellSettings.h"

#include <array>

class CObj;

class COptViewSettings {
public:
    static constexpr int kFirstType = -1;  // the default record
    static constexpr int kLastType = 6;
    static constexpr int kRecords = kLastType - kFirstType + 1;

    COptViewSettings();
    COptViewSettings(const COptViewSettings& other);
    COptViewSettings& operator=(const COptViewSettings& other);

    // The record in force for the type; a type outside the records counts as the default. With create
    // the type's own record, whether it is used or not.
    COptCellSettings* Get(int objectType, bool create);
    const COptCellSettings* Get(int objectType, bool create) const;
    COptCellSettings& GetAt(int objectType) { return m_records[objectType - kFirstType]; }
    const COptCellSettings& GetAt(int objectType) const { return m_records[objectType - kFirstType]; }

    // Every type takes a copy of the default record and uses it.
    void ShareDefault();
    // A type's object-heading properties kept for any kind move to the type's own kind.
    void MoveHeadingFormats();
    void CopyFormat(int sourceType, int targetType, int formatKey);
    // The formats and switches that a new timetable starts with.
    void ResetToFactory();

    // Whether a record in use shows the property in some cell; the name and the short name always.
    bool UsesProperty(int propId) const;
    // Whether a record in use shows the property of the object; an activity of the daily changes
    // never shows as deleted.
    bool ShowsProperty(const CObj& object, int propId) const;

    // Drops the older single record with the new form.
    void WriteXml(CDataXml::xml_node parent) const;
    void ReadXml(CDataXml::xml_node parent);

private:
    template <typename Visit>
    void ForEachRecordInUse(Visit&& visit) const;

    std::array<COptCellSettings, kRecords> m_records;
};
