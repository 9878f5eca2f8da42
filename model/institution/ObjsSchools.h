#pragma once
// The collection of kind 19, which holds the one institution so that the institution's properties
// have schema rows like every other object's. The institution belongs to the document: the collection
// never owns it, and keeps no part of the file and no element of "properties".

#include "model/Objs.h"

class CObjSchool;

class CObjsSchools final : public CObjs {
public:
    // The institution goes into the list at once; the departments row offers its department
    // suggestions.
    explicit CObjsSchools(CObjSchool& school);
    ~CObjsSchools() override;

    // Empties the list alone: no object is deleted, and the tree and the modified mark stay.
    void RemoveAll() override;
    void ReadXmlSchema(CDataXml::xml_node parent) override;
    void WriteXmlSchema(CDataXml::xml_node parent) override;
};
