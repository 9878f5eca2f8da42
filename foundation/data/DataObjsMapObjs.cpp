/*
 * Copies, narrows, searches, sorts and stores a map from an object to a reference list. Changes
 * reach a list through GetOrCreate, which adds a missing key first, and the searches gather keys
 * in entry order. FromText reads back what GetText writes: it splits on commas outside brackets
 * and hands each bracketed part to the list's own reader.
 */
#include "foundation/data/DataObjsMapObjs.h"

void CDataObjsMapObjs::SetEntries(const CDataObjsMapObjs& other)
{
    for (int i = 0; i < other.GetCount(); ++i) {
        const Entry& entry = *other.GetPtrAt(i);
        if (CDataObjs* list = GetOrCreate(entry))
            *list = entry.m_value;
    }
}

void CDataObjsMapObjs::KeepOnlyKey(const CDataObj& key)
{
    const CDataObjs* list = Lookup(key);
    // The list is copied before RemoveAll, because the pointer from Lookup leads into the entries
    // that are about to go.
    const Entry kept(key, list != nullptr ? *list : CDataObjs());
    RemoveAll(true);
    Add(kept);
}

CDataObjs CDataObjsMapObjs::KeysHolding(const CDataObj& ref) const
{
    CDataObjs keys;
    for (int i = 0; i < GetCount(); ++i) {
        const Entry& entry = *GetPtrAt(i);
        if (entry.m_value.Find(ref) >= 0)
            keys.Add(entry);
    }
    return keys;
}

CDataObjs CDataObjsMapObjs::KeysHoldingAny(const CDataObjs& refs) const
{
    CDataObjs keys;
    for (int i = 0; i < refs.GetCount(); ++i)
        keys.AddArray(KeysHolding(*refs.GetPtrAt(i)));
    return keys;
}

void CDataObjsMapObjs::Sort(bool ascending)
{
    CDataObjsMap::Sort(ascending);
    for (int i = 0; i < GetCount(); ++i)
        GetPtrAt(i)->m_value.Sort(ascending);
}

CString CDataObjsMapObjs::GetText() const
{
    CString text;
    for (int i = 0; i < GetCount(); ++i) {
        const Entry& entry = *GetPtrAt(i);
        if (!text.IsEmpty())
            text += L",";
        text += entry.GetText() + L"[" + entry.m_value.GetText() + L"]";
    }
    return text;
}

void CDataObjsMapObjs::FromText(const CString& text, int kind)
{
    RemoveAll(true);
    CString keyText;
    // The loop runs one step past the end and takes that step as a comma, so in "T1[G1],T2" the
    // closing T2 is added too.
    for (int i = 0; i <= text.GetLength(); ++i) {
        const wchar_t ch = i < text.GetLength() ? text[i] : L',';
        if (ch == L',') {
            if (!keyText.IsEmpty())
                AddKey(CDataObj(keyText, -1));
            keyText.Empty();
        } else if (ch == L'[') {
            int close = text.Find(L']', i + 1);
            if (close < 0)
                close = text.GetLength();
            const CDataObj key(keyText, -1);
            if (CDataObjs* list = key.IsSet() ? GetOrCreate(key) : nullptr)
                list->FromText(text.Mid(i + 1, close - i - 1), kind, 0);
            keyText.Empty();
            // Going on from the bracket's end keeps the list's commas out of this loop.
            i = close;
        } else {
            keyText += ch;
        }
    }
}
