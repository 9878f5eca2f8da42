/*
 * Reads nested elements into objects and links each one to the object of its enclosing element. An
 * explicit stack replaces recursion, so deep nesting does not use up the call stack.
 */
#include "model/collections/ObjsNestedItems.h"

#include "foundation/data/DataObj.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/Obj.h"
#include "model/ObjPropertyInfo.h"
#include "model/Objs.h"

#include <utility>

std::vector<CObjsNestedItem> ReadNestedItems(CObjs& objs, CDataXml::xml_node root)
{
    const CString& idAttr = objs.m_infos.Find(kPropId)->m_strAttr;
    std::vector<CObjsNestedItem> read;
    // Elements still to read, each with the object of its enclosing element; the last is next.
    std::vector<std::pair<CDataXml::xml_node, CObj*>> pending;
    const auto pushChildren = [&pending](CDataXml::xml_node parent, CObj* enclosing) {
        // Children are pushed last to first, so the first one is popped next and document order
        // holds.
        for (unsigned i = parent.child_count(); i-- > 0;) {
            if (parent.child_at(i).kind() == CDataXml::node_element)
                pending.emplace_back(parent.child_at(i), enclosing);
        }
    };
    pushChildren(root, nullptr);
    while (!pending.empty()) {
        // The pair is copied, since pop_back destroys the entry.
        const auto [element, enclosing] = pending.back();
        pending.pop_back();
        const LPCTSTR id = element.find_attribute(idAttr).value_or_null();
        CObj* obj = id != nullptr ? CDataObj(CString(id), objs.m_nItemKind).m_pObj : nullptr;
        if (obj == nullptr) {
            obj = CObj::CreateObj(objs.m_nItemKind).release();
            obj->ReadXml(element);
            objs.Add(obj, true, nullptr, false);
            read.push_back({obj, element});
        }
        // This runs for known objects too: one written under parents A and B is created under A
        // and gains B at its second element.
        if (enclosing != nullptr)
            obj->AddParent(enclosing->m_selfRef);
        pushChildren(element, obj);
    }
    return read;
}
