#pragma once
// The part of a collection whose objects nest: each sub-object's element sits inside the element of
// each of its parents, so an object of two parents is written twice.

#include "foundation/xml/DataXml.h"

#include <vector>

class CObj;
class CObjs;

struct CObjsNestedItem {
    CObj* obj;
    CDataXml::xml_node element;  // where it was first met
};

// The elements below the root in document order, without a call a level. An element whose
// identifier names an object of the collection's kind gives that object one more parent, the object
// of the enclosing element; any other becomes a new object that reads itself and joins the
// collection. The new objects with their elements, in the order read.
std::vector<CObjsNestedItem> ReadNestedItems(CObjs& objs, CDataXml::xml_node root);
