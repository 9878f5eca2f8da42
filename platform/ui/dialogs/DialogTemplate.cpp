/*
 * Turns RT_DIALOG resource elements into DialogTemplate values and refuses a whole template as
 * soon as one part is malformed. LoadDialogTemplate fetches the root element and hands it to
 * ReadDialogTemplate, which either builds the dialog and its controls from the attributes or, for
 * a mirror, asks the given loader for the original and flips its controls. Style texts of dialogs
 * and controls alike pass through ParseStyleText and one table of names. Failure travels up as an
 * empty optional, so a caller never sees a half-read template.
 */
#include "platform/ui/dialogs/DialogTemplate.h"

#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/controls/ListBox.h"
#include "platform/ui/controls/Static.h"

#include <algorithm>
#include <array>
#include <cwctype>

namespace {

struct NamedDialogStyle {
    std::wstring_view name;
    DWORD value;
};

// Looked up by exact name, case included, and the first match wins. A style name missing here
// makes each template that uses it unreadable, so a new constant must be added before a resource
// can name it.
constexpr std::array kNamedDialogStyles{
    NamedDialogStyle{L"WS_OVERLAPPED", WS_OVERLAPPED},
    NamedDialogStyle{L"WS_POPUP", WS_POPUP},
    NamedDialogStyle{L"WS_CHILD", WS_CHILD},
    NamedDialogStyle{L"WS_VISIBLE", WS_VISIBLE},
    NamedDialogStyle{L"WS_DISABLED", WS_DISABLED},
    NamedDialogStyle{L"WS_CLIPSIBLINGS", WS_CLIPSIBLINGS},
    NamedDialogStyle{L"WS_CLIPCHILDREN", WS_CLIPCHILDREN},
    NamedDialogStyle{L"WS_CAPTION", WS_CAPTION},
    NamedDialogStyle{L"WS_BORDER", WS_BORDER},
    NamedDialogStyle{L"WS_DLGFRAME", WS_DLGFRAME},
    NamedDialogStyle{L"WS_THICKFRAME", WS_THICKFRAME},
    NamedDialogStyle{L"WS_SYSMENU", WS_SYSMENU},
    NamedDialogStyle{L"WS_GROUP", WS_GROUP},
    NamedDialogStyle{L"WS_TABSTOP", WS_TABSTOP},
    NamedDialogStyle{L"WS_VSCROLL", WS_VSCROLL},
    NamedDialogStyle{L"WS_HSCROLL", WS_HSCROLL},
    NamedDialogStyle{L"WS_EX_TOOLWINDOW", WS_EX_TOOLWINDOW},
    NamedDialogStyle{L"WS_EX_CLIENTEDGE", WS_EX_CLIENTEDGE},
    NamedDialogStyle{L"WS_EX_STATICEDGE", WS_EX_STATICEDGE},
    NamedDialogStyle{L"WS_EX_LAYOUTRTL", WS_EX_LAYOUTRTL},
    NamedDialogStyle{L"WS_EX_NOINHERITLAYOUT", WS_EX_NOINHERITLAYOUT},
    NamedDialogStyle{L"DS_SETFONT", DS_SETFONT},
    NamedDialogStyle{L"DS_MODALFRAME", DS_MODALFRAME},
    NamedDialogStyle{L"DS_CONTROL", DS_CONTROL},
    NamedDialogStyle{L"DS_CENTER", DS_CENTER},
    // The controls' styles of one class share values with another's: the class gives them their meaning.
    NamedDialogStyle{L"BS_PUSHBUTTON", BS_PUSHBUTTON},
    NamedDialogStyle{L"BS_DEFPUSHBUTTON", BS_DEFPUSHBUTTON},
    NamedDialogStyle{L"BS_CHECKBOX", BS_CHECKBOX},
    NamedDialogStyle{L"BS_AUTOCHECKBOX", BS_AUTOCHECKBOX},
    NamedDialogStyle{L"BS_GROUPBOX", BS_GROUPBOX},
    NamedDialogStyle{L"BS_OWNERDRAW", BS_OWNERDRAW},
    NamedDialogStyle{L"ES_AUTOHSCROLL", ES_AUTOHSCROLL},
    NamedDialogStyle{L"ES_READONLY", ES_READONLY},
    NamedDialogStyle{L"ES_NUMBER", ES_NUMBER},
    NamedDialogStyle{L"LBS_NOTIFY", LBS_NOTIFY},
    NamedDialogStyle{L"LBS_NOINTEGRALHEIGHT", LBS_NOINTEGRALHEIGHT},
    NamedDialogStyle{L"CBS_DROPDOWN", CBS_DROPDOWN},
    NamedDialogStyle{L"CBS_DROPDOWNLIST", CBS_DROPDOWNLIST},
    NamedDialogStyle{L"CBS_AUTOHSCROLL", CBS_AUTOHSCROLL},
    NamedDialogStyle{L"SS_LEFT", SS_LEFT},
    NamedDialogStyle{L"SS_NOPREFIX", SS_NOPREFIX},
    NamedDialogStyle{L"SS_ENDELLIPSIS", SS_ENDELLIPSIS},
};

// Narrows the view without copying, so the result points into the caller's text and must not
// outlive it. A text of blanks alone comes back empty.
std::wstring_view TrimmedStyleWord(std::wstring_view text)
{
    while (!text.empty() && std::iswspace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && std::iswspace(text.back()))
        text.remove_suffix(1);
    return text;
}

// An absent style is 0; a present one must parse.
std::optional<DWORD> StyleAttribute(const ResourceElement& element, std::wstring_view name)
{
    const std::wstring* text = element.Attribute(name);
    return text ? ParseStyleText(*text) : std::optional<DWORD>(0);
}

// An absent attribute and an empty one give the same empty string, which suits texts that may be
// left out.
std::wstring TextAttribute(const ResourceElement& element, std::wstring_view name)
{
    const std::wstring* text = element.Attribute(name);
    return text ? *text : std::wstring();
}

// Everything but the text and the two styles must be present. Numbers are tested for presence, not
// for range, so a position of 0 or below is accepted. A control with child elements is refused.
std::optional<DialogItemTemplate> ReadDialogItem(const ResourceElement& element)
{
    const auto id = element.IntegerAttribute(L"id");
    const auto x = element.IntegerAttribute(L"x");
    const auto y = element.IntegerAttribute(L"y");
    const auto cx = element.IntegerAttribute(L"cx");
    const auto cy = element.IntegerAttribute(L"cy");
    const auto style = StyleAttribute(element, L"style");
    const auto exStyle = StyleAttribute(element, L"exstyle");
    const std::wstring* className = element.Attribute(L"class");
    if (element.name != L"control" || !id || !x || !y || !cx || !cy || !style || !exStyle || !className
        || className->empty() || !element.children.empty())
        return std::nullopt;
    // The values follow the member order of DialogItemTemplate. Four neighbours are plain ints, so
    // reordering the members would still compile and silently swap positions and sizes.
    return DialogItemTemplate{*id, *className, *x, *y, *cx, *cy, *style, *exStyle, TextAttribute(element, L"text")};
}

// The loader for the second level: a mirror met while reading an original gets nothing here. If
// 101 mirrors 102 and 102 mirrors 101, loading 101 reads 102, which asks for 101 here and is
// refused, and so 101 is refused too.
std::optional<DialogTemplate> NoOriginalTemplate(int)
{
    return std::nullopt;
}

// An original is read with no originals of its own, so that twins of each other end in a refusal
// rather than in a loop.
std::optional<DialogTemplate> LoadOriginalTemplate(int id)
{
    // Integer resource names carry 16 bits, hence the cast to WORD.
    const auto root = LoadResourceElements(MAKEINTRESOURCE(static_cast<WORD>(id)), RT_DIALOG);
    return root ? ReadDialogTemplate(*root, NoOriginalTemplate) : std::nullopt;
}

}  // namespace

// Takes one word per round up to the next bar and ORs its value in. For "DS_SETFONT | DS_CONTROL"
// the bar is at 11, the first word gives 0x40, the rest gives 0x400, and the result is 0x440.
std::optional<DWORD> ParseStyleText(std::wstring_view text)
{
    DWORD value = 0;
    for (;;) {
        const size_t bar = text.find(L'|');
        // Without a further bar, find gives npos and substr takes the whole rest, so the last word
        // needs no case of its own.
        const std::wstring_view word = TrimmedStyleWord(text.substr(0, bar));
        if (const auto number = ParseResourceNumber(word)) {
            // Tested before the cast, which would turn a negative number into a large style and
            // drop bits above 32.
            if (*number < 0 || *number > 0xFFFFFFFF)
                return std::nullopt;
            value |= static_cast<DWORD>(*number);
        } else {
            const auto named = std::find_if(kNamedDialogStyles.begin(), kNamedDialogStyles.end(),
                [word](const NamedDialogStyle& style) { return style.name == word; });
            if (named == kNamedDialogStyles.end())
                return std::nullopt;
            value |= named->value;
        }
        // The end is tested after the word is read, so a text that ends in a bar still has an
        // empty word looked up rather than skipped.
        if (bar == std::wstring_view::npos)
            return value;
        text.remove_prefix(bar + 1);
    }
}

std::optional<DialogTemplate> ReadDialogTemplate(const ResourceElement& element, const DialogTemplateLoader& original)
{
    const auto id = element.IntegerAttribute(L"id");
    if (element.name != L"dialog" || !id)
        return std::nullopt;
    // Presence is tested apart from the value, so that an unreadable number refuses the template
    // instead of making it an ordinary dialog.
    if (element.Attribute(L"mirror-of")) {
        const auto mirrorOf = element.IntegerAttribute(L"mirror-of");
        // The two attributes are id and mirror-of. Anything more would be lost, as the rest comes
        // from the original.
        if (!mirrorOf || element.attributes.size() != 2 || !element.children.empty())
            return std::nullopt;
        // An original must be no twin itself.
        auto twin = original(*mirrorOf);
        if (!twin || twin->mirrorOf != 0)
            return std::nullopt;
        twin->id = *id;
        twin->mirrorOf = *mirrorOf;
        // The gap on the left becomes the gap on the right: in a dialog 200 wide, a control at 10
        // with width 50 moves to 200 - 10 - 50 = 140.
        for (DialogItemTemplate& item : twin->items)
            item.x = twin->cx - item.x - item.cx;
        return twin;
    }
    const auto cx = element.IntegerAttribute(L"cx");
    const auto cy = element.IntegerAttribute(L"cy");
    const auto style = StyleAttribute(element, L"style");
    const auto exStyle = StyleAttribute(element, L"exstyle");
    if (!cx || !cy || !style || !exStyle)
        return std::nullopt;
    // The zeros stand for point size, mirrorOf and twinOf; the size and twinOf are filled in below
    // when their attributes are present.
    DialogTemplate result{*id, *cx, *cy, TextAttribute(element, L"font"), 0, *style, *exStyle,
        TextAttribute(element, L"caption"), TextAttribute(element, L"class"), 0, 0, {}};
    if (element.Attribute(L"twin-of")) {
        const auto twinOf = element.IntegerAttribute(L"twin-of");
        if (!twinOf || *twinOf == *id)
            return std::nullopt;
        result.twinOf = *twinOf;
    }
    if (element.Attribute(L"size")) {
        const auto size = element.IntegerAttribute(L"size");
        // A size of 0 is refused, so that a pointSize of 0 can mean an absent size in the font
        // check below.
        if (!size || *size <= 0)
            return std::nullopt;
        result.pointSize = *size;
    }
    // The face and size come together, and only with DS_SETFONT.
    if (result.face.empty() != (result.pointSize == 0) || ((result.style & DS_SETFONT) != 0) == result.face.empty())
        return std::nullopt;
    // Document order is kept, as it is the creation order of the controls.
    for (const ResourceElement& child : element.children) {
        auto item = ReadDialogItem(child);
        if (!item)
            return std::nullopt;
        result.items.push_back(std::move(*item));
    }
    return result;
}

// Only this outermost read may follow a mirror to its original.
std::optional<DialogTemplate> LoadDialogTemplate(LPCTSTR name)
{
    const auto root = LoadResourceElements(name, RT_DIALOG);
    return root ? ReadDialogTemplate(*root, LoadOriginalTemplate) : std::nullopt;
}
