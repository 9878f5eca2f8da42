/*
 * Decides whether a schema row may take an XML tag or a key, and gives the first fault found
 * without changing anything. Both checks scan the collection's rows through IsHeldByAnother, but a
 * tag may be empty and a key may not. Only the tag is held to the shape of an XML name and
 * compared with the attribute that the kind's elements write themselves.
 */
#include "model/collections/ObjPropertyTagCheck.h"

#include "foundation/data/ObjKinds.h"
#include "model/ObjDay.h"
#include "model/ObjPropertyInfo.h"
#include "model/ObjSemester.h"
#include "model/Objs.h"

#include <clocale>
#include <cstdint>
#include <cwctype>

namespace {

// Unicode's letters and digits whatever locale the process runs in, as the XML reader takes them.
bool IsUnicodeLetterOrDigit(wchar_t c, bool letterOnly)
{
    // Made once, on the first call, and kept for the life of the process. If it cannot be made,
    // the test below answers false for every character, so only names built from "_", "-" and "."
    // still pass.
    static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
    const auto code = static_cast<std::uint32_t>(c);
    if (code > 0x10FFFF || unicode == locale_t{})
        return false;
    return letterOnly ? iswalpha_l(static_cast<wint_t>(c), unicode) != 0 : iswalnum_l(static_cast<wint_t>(c), unicode) != 0;
}

bool IsNameStart(wchar_t c)
{
    return c == L'_' || IsUnicodeLetterOrDigit(c, true);
}

bool IsNamePart(wchar_t c)
{
    return c == L'-' || c == L'.' || IsNameStart(c) || IsUnicodeLetterOrDigit(c, false);
}

// The attributes that the kind's elements carry beside those of its schema rows.
const wchar_t* OwnAttributeOf(int kind)
{
    switch (kind) {
    case kKindDay:
        return CObjPlannedDay::kDateAttribute;
    case kKindTerm:
        return CObjSemester::kDatesAttribute;
    default:
        return nullptr;
    }
}

// Deleted rows count: the stored schema keeps them, and their objects still write their values.
template <class Holds>
bool IsHeldByAnother(const CObjs& objs, const CObjPropertyInfo& row, Holds holds)
{
    for (int i = 0; i < objs.m_infos.GetCount(); ++i) {
        const CObjPropertyInfo& other = *objs.m_infos.GetAt(i);
        // Rows are told apart by address, so the row under check has to be the one in m_infos; a
        // copy would find its own tag there and report it as taken.
        if (&other != &row && holds(other))
            return true;
    }
    return false;
}

}  // namespace

bool IsXmlName(const CString& text)
{
    const int length = text.GetLength();
    // "XmlDay" fails on its first three letters, while "_xml" passes.
    if (length == 0 || !IsNameStart(text[0]) || text.Left(3).CompareNoCase(L"xml") == 0)
        return false;
    for (int i = 1; i < length; ++i) {
        if (!IsNamePart(text[i]))
            return false;
    }
    return true;
}

EObjPropertyTagFault CheckPropertyXmlTag(const CObjs& objs, const CObjPropertyInfo& row, const CString& tag)
{
    if (tag.IsEmpty())
        return EObjPropertyTagFault::kNone;
    if (!IsXmlName(tag))
        return EObjPropertyTagFault::kNotXmlName;
    const wchar_t* const own = OwnAttributeOf(objs.m_nItemKind);
    if (own != nullptr && tag == own)
        return EObjPropertyTagFault::kTaken;
    return IsHeldByAnother(objs, row, [&tag](const CObjPropertyInfo& other) { return other.m_strAttr == tag; })
        ? EObjPropertyTagFault::kTaken
        : EObjPropertyTagFault::kNone;
}

EObjPropertyTagFault CheckPropertyKey(const CObjs& objs, const CObjPropertyInfo& row, const CString& key)
{
    if (key.IsEmpty())
        return EObjPropertyTagFault::kEmpty;
    return IsHeldByAnother(objs, row, [&key](const CObjPropertyInfo& other) { return other.m_strId == key; })
        ? EObjPropertyTagFault::kTaken
        : EObjPropertyTagFault::kNone;
}
