#pragma once
// A small institution for the reference tests: it owns its objects, finds them by identifier (each
// standing in a collection of its own kind), knows the phrases that reference texts use, and holds
// property values set by the test. While it lives it is what references and lists read through.

#include "foundation/data/DataObjServices.h"
#include "foundation/data/DataObjs.h"
#include "foundation/data/ObjTextFormat.h"
#include "foundation/text/DataPhraseServices.h"
#include "model/Obj.h"
#include "model/adapters/ObjReferenceModel.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace test {

class TestObjWorld final : public CDataObjServices {
public:
    TestObjWorld()
    {
        SetDataObjModel(&m_model);
        SetDataObjServices(this);
        SetDataPhraseServices({&Phrase, &Phrase});
    }
    ~TestObjWorld() override
    {
        SetDataPhraseServices({});
        SetDataObjServices(nullptr);
        SetDataObjModel(nullptr);
    }
    TestObjWorld(const TestObjWorld&) = delete;
    TestObjWorld& operator=(const TestObjWorld&) = delete;

    // A new object of the world; the order number defaults to its place of creation.
    template <class Obj = CObj>
    Obj& Add(int kind, const wchar_t* id, const wchar_t* name = L"")
    {
        auto obj = std::make_unique<Obj>(kind);
        obj->m_strId = id;
        obj->m_strName = name;
        obj->m_order = static_cast<int>(m_objects.size()) + 1;
        Obj& added = *obj;
        m_objects.push_back(std::move(obj));
        return added;
    }

    // Makes child a child of parent on both sides.
    static void Link(CObj& child, CObj& parent)
    {
        child.m_parents.Add(parent.m_selfRef);
        parent.m_children.Add(child.m_selfRef);
    }

    void SetText(CObj& obj, int propId, const wchar_t* text) { m_texts[{&obj, propId}] = text; }
    void SetInt(CObj& obj, int propId, int value) { m_ints[{&obj, propId}] = value; }
    void SetList(CObj& obj, int propId, const CDataObjs& list) { m_lists[{&obj, propId}] = list; }

    CObj* FindObject(const CString& id, int kind) const override
    {
        for (const auto& obj : m_objects) {
            if (!id.IsEmpty() && obj->m_strId == id && (kind == -1 || obj->m_kind == kind))
                return obj.get();
        }
        return nullptr;
    }

    // Each identifier's characters as a look-up in an institution and a prefetch for one received them.
    CObj* FindObjectIn(const CObjSchool* institution, std::wstring_view id, int kind) const override
    {
        lookedUp.emplace_back(id);
        return CDataObjServices::FindObjectIn(institution, id, kind);
    }
    void PrefetchObjectIn(const CObjSchool* /*institution*/, std::wstring_view id) const override
    {
        prefetched.emplace_back(id);
    }
    mutable std::vector<std::wstring> lookedUp;
    mutable std::vector<std::wstring> prefetched;

    // The groups of ids that the lists' texts tell apart.
    int GetPropertyValueType(int propId) const override
    {
        if (propId >= 29 && propId <= 38)
            return 29;
        if (propId >= 39 && propId <= 112)
            return 39;
        if (propId >= 117 && propId <= 147)
            return 117;
        return propId >= 230 && propId <= 64000 ? 230 : 0;
    }

    // The text set for the property, with the descriptor's shown property in brackets when it is not
    // the name, so that tests see which descriptor arrived.
    CString FormatPropertyValue(CObj& obj, int propId, const CObjTextFormat& format) const override
    {
        const auto found = m_texts.find({&obj, propId});
        CString text = found == m_texts.end() ? CString() : found->second;
        if (!text.IsEmpty() && format.m_propId != 246)
            text.AppendFormat(L"[%d]", format.m_propId);
        return text;
    }

    int GetIntValue(CObj& obj, int propId) const override
    {
        const auto found = m_ints.find({&obj, propId});
        return found == m_ints.end() ? 0 : found->second;
    }

    CDataObjs GetListValue(CObj& obj, int propId) const override
    {
        const auto found = m_lists.find({&obj, propId});
        return found == m_lists.end() ? CDataObjs() : found->second;
    }

private:
    static CString Phrase(UINT id, int)
    {
        static const std::map<UINT, const wchar_t*> phrases = {
            {5221, L"All"}, {5356, L"Any"}, {5565, L"Only"},
            {6504, L"and 5 more"}, {6537, L"Assistant"}, {6538, L"Observer"},
        };
        const auto found = phrases.find(id);
        return found == phrases.end() ? CString() : CString(found->second);
    }

    using Key = std::pair<const CObj*, int>;

    CObjReferenceModel m_model;
    std::vector<std::unique_ptr<CObj>> m_objects;
    std::map<Key, CString> m_texts;
    std::map<Key, int> m_ints;
    std::map<Key, CDataObjs> m_lists;
};

}  // namespace test
