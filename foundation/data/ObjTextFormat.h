#pragma once
// The descriptor that every text of references, reference lists, text lists and property values is made
// after: which property shows, how elements are joined and decorated, and how much is shown. It points at
// texts, maps and objects it does not own; they must outlive the formatting call.

class CMapStringToString;
class CObj;
class CObjs;

class CObjTextFormat {
public:
    // Bits of m_flags.
    enum : int {
        kShowQuantities = 0x1,  // references add ":" and a quantity above 1, texts their number above 1
        kShowAllNumbers = 0x2,  // texts show their number also when it is 1 or less
        kShowColors = 0x4,      // texts show a colour that is not 0
    };

    CObjTextFormat& SetFlags(int flags);
    CObjTextFormat& ClearFlags(int flags);
    CObjTextFormat& SetPropIds(int propId, int nestedPropId);
    CObjTextFormat& SetSeparator(const wchar_t* separator);
    CObjTextFormat& SetPrefixSuffix(const wchar_t* prefix, const wchar_t* suffix);
    CObjTextFormat& SetNumberOption(int option);
    CObjTextFormat& SetMaxCount(int count);
    CObjTextFormat& SetOwner(CObjs* owner);
    CObjTextFormat& SetContextObj(CObj* obj);
    CObjTextFormat& SetDateFormat(const wchar_t* format);

    int m_flags = kShowQuantities;
    // Given, it replaces the separator of a list's tag and the stored form's markers.
    const wchar_t* m_pszSeparator = nullptr;
    // Given, reference lists join with their compact separators.
    const wchar_t* m_pszPrefix = nullptr;
    const wchar_t* m_pszSuffix = nullptr;
    // Texts that are keys of the map show the mapped text.
    const CMapStringToString* m_pTextMap = nullptr;
    int m_propId = 246;
    int m_nestedPropId = 246;
    int m_numberOption = 0;
    int m_maxCount = -1;  // -1: every distinct text
    int m_kindFilter = -1;  // -1: every kind
    CObjs* m_pOwner = nullptr;  // formats objects that have no collection of their own
    CObj* m_pContextObj = nullptr;
    // strftime codes; null: the user's date order.
    const wchar_t* m_pszDateFormat = nullptr;
};

// The descriptor of every text made "by default".
extern constinit const CObjTextFormat g_DefaultTextFormat;
