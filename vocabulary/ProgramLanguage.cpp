/*
 * Chooses the UI language and builds its phrases and orientations from XML vocabularies. Start-up
 * first connects the outside readers to the tables, then settles the language code, loads the
 * language and fills the choice lists. Loading empties the phrases and stacks the vocabularies, a
 * later one overwriting the texts it gives anew. The kind order, the shared icons and the fonts
 * follow at the end, because they work on the finished stack.
 */
#include "vocabulary/ProgramLanguage.h"

#include "foundation/data/DataEnumsServices.h"
#include "foundation/data/DataObjStrs.h"
#include "foundation/files/DataMemoryFile.h"
#include "foundation/files/UtilFileInfo.h"
#include "foundation/files/UtilFileLists.h"
#include "foundation/files/UtilFolder.h"
#include "foundation/files/UtilPath.h"
#include "foundation/text/DataPhraseServices.h"
#include "foundation/text/DataTextFile.h"
#include "foundation/text/UtilString.h"
#include "platform/mfc/WinApp.h"
#include "platform/ui/dialogs/DialogPhrases.h"
#include "vocabulary/LangGraphics.h"
#include "vocabulary/LangIconText.h"
#include "vocabulary/PhraseLookup.h"

#include <cstdlib>
#include <string>
#include <string_view>

bool g_bRightToLeft = false;
int g_nLanguageCode = -1;

namespace {

using xml_node = CDataXml::xml_node;

constexpr const wchar_t* kSection = L"Options";
constexpr const wchar_t* kLanguageEntry = L"Language";
constexpr const wchar_t* kEnglish = L"English";
constexpr const wchar_t* kSampleExtension = L".plorx8";

// Passes over text and other nodes between the elements, so the readers see elements alone.
template <class Visit>
void ForEachElement(const xml_node& parent, Visit visit)
{
    for (unsigned i = 0; i < parent.child_count(); ++i) {
        const xml_node child = parent.child_at(i);
        if (child.kind() == CDataXml::node_element)
            visit(child);
    }
}

// The first child element of that name; an empty handle when there is none.
xml_node ChildElement(const xml_node& parent, LPCTSTR name)
{
    for (unsigned i = 0; i < parent.child_count(); ++i) {
        const xml_node child = parent.child_at(i);
        if (child.kind() == CDataXml::node_element && child.name_equals(name))
            return child;
    }
    // The vocabulary reader hands this empty handle on to the orientation and phrase readers
    // without testing it.
    return xml_node();
}

CString AttributeText(const xml_node& node, LPCTSTR name)
{
    return node.find_attribute(name).value_or_null();
}

// Tells a missing attribute from an empty one, which the attribute's text alone does not show. The
// phrase reader depends on it to leave icons alone where none is given.
bool HasAttribute(const xml_node& node, LPCTSTR name)
{
    return node.find_attribute_record(name) != nullptr;
}

CString FirstChildValue(const xml_node& node)
{
    return node.child_at(0).value_or_empty();
}

// The primary language of the user's locale for messages, as the language code knows it.
int LanguageCodeOfUserLocale()
{
    const char* locale = nullptr;
    // The first variable that is set and not empty decides, in the order of precedence that POSIX
    // gives them.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = std::getenv(variable);
        if (locale && *locale)
            break;
    }
    const std::string_view name = locale ? locale : "";
    // "pt_BR.UTF-8" is cut at the underscore to "pt" and gives 7; a name without any of the three
    // signs is taken whole. No locale at all leaves an empty name, which ends at 1.
    const std::string_view language = name.substr(0, name.find_first_of("_.@"));
    if (language == "es")
        return 3;
    // "iw" is the older ISO 639 code for Hebrew.
    if (language == "he" || language == "iw")
        return 0;
    if (language == "pt")
        return 7;
    return 1;
}

// An edition whose program name ends in a language's three letters starts with that language's code;
// -1 for any other name.
int LanguageCodeOfProgramName(const CString& appName)
{
    static constexpr struct {
        const wchar_t* suffix;
        int code;
    } kSuffixes[] = {{L"eng", 1}, {L"heb", 0}, {L"ara", 2}, {L"spa", 3}, {L"grk", 4}, {L"itl", 5}, {L"rus", 6}};
    // A name ending in "HEB" becomes "heb" here and gives 0, so the case of the program name does
    // not matter.
    CString lower = appName;
    lower.MakeLower();
    const CString suffix = lower.Right(3);
    for (const auto& entry : kSuffixes) {
        if (suffix == entry.suffix)
            return entry.code;
    }
    return -1;
}

// A dialog control's id is the id of its phrase.
std::wstring DialogControlPhrase(int id)
{
    return std::wstring(GetPhrase(static_cast<UINT>(id)));
}

}  // namespace

void InitializeLanguage(CWinApp* app)
{
    // The foundation's texts and enumeration sets read their phrases and day names from here, and
    // dialog controls their texts.
    SetDataPhraseServices({&GetPhrase, &GetProgramPhrase});
    // The address of the days list is taken before the list is filled, so filling has to change
    // that list in place.
    SetDataEnumsServices({&g_programLanguage.GetChoiceLists().GetDaysList()});
    SetDialogPhraseSource(&DialogControlPhrase);
    g_programLanguage.Initialize(app);
}

void CProgramLanguage::Initialize(CWinApp* app)
{
    CString appName;
    if (app) {
        appName = app->m_strAppName;
        g_nLanguageCode = static_cast<int>(app->GetProfileInt(kSection, kLanguageEntry, -1));
    }
    // -1 stands for a profile without the entry, and for running without an application; the
    // locale decides in both cases.
    if (g_nLanguageCode == -1)
        g_nLanguageCode = LanguageCodeOfUserLocale();
    // Looked at last, so a suffix in the program name overrides both the profile and the locale.
    if (const int code = LanguageCodeOfProgramName(appName); code != -1)
        g_nLanguageCode = code;
    // Stays false without an application; otherwise the vocabularies set it while they load.
    g_bRightToLeft = false;
    if (app) {
        LoadLanguage(*app);
        m_choiceLists.Fill();
    }
    // The load may just have changed the UI font faces, so the cache is cleared after it and not
    // before.
    if (CLangGraphics* graphics = GetLangGraphics())
        graphics->ClearFontCache();
}

void CProgramLanguage::LoadLanguage(CWinApp& app)
{
    // Only the phrases start empty; the orientations stay, and what the vocabularies list is
    // merged into them.
    m_phrases.RemoveAll();
    const CString name = app.GetProfileString(kSection, kLanguageEntry, kEnglish);
    // When English is the chosen language, the load below already reads it, and a second pass
    // would add nothing.
    if (CompareNaturalText(name, kEnglish) != 0)
        LoadVocabulary(kEnglish, false);
    LoadVocabulary(name, false);

    CStringArray overlays;
    // For French the pattern is "*French.langx". Without a data folder there is nothing to search,
    // and the list stays empty.
    if (const CString folder = GetDataFolder(); !folder.IsEmpty())
        FindFiles(folder, overlays, false, &ComparePaths, L"*" + name + L".langx");
    // The order counts: where two files give the same phrase a text, the later one's stays.
    for (INT_PTR i = 0; i < overlays.GetSize(); ++i)
        LoadVocabulary(overlays[i], true);

    SetKindOrderPhrases();
    SetSharedPhraseIcons();
    ChooseUIFonts();
}

void CProgramLanguage::LoadVocabulary(const CString& nameOrPath, bool pathGiven)
{
    // A file never counts as English, even one for the English language. Its texts are shown, but
    // the phrase reader does not copy them into the English wording.
    const bool english = !pathGiven && nameOrPath.CompareNoCase(kEnglish) == 0;
    CDataXml::xml_parser parser;
    if (pathGiven) {
        if (!FileExistsMinSize(nameOrPath, 0))
            return;
        parser.parse_file(nameOrPath, CDataXml::parse_default);
    } else {
        m_languageName = nameOrPath;
        CString resourceName = nameOrPath;
        resourceName.Replace(L' ', L'_');
        CDataMemoryFile resource(CString(), 0);
        resource.LoadFromResource(resourceName, L"LANGUAGE");
        // An empty resource holds no vocabulary either.
        if (resource.GetLength() == 0)
            return;
        CDataTextFileRead reader(&resource, textEncodingDetect, textLineEndsAny);
        parser.parse_stream(reader, CDataXml::parse_default);
    }
    const xml_node root = parser.document_node().find_descendant_named(L"merova-language");

    // Only built-in vocabularies decide the layout direction. English sets it first and the chosen
    // language then replaces it; a language without a resource has returned above, so what English
    // set remains. Files leave it alone.
    if (!pathGiven) {
        m_isRightToLeft = root.find_attribute(L"rtl").value_equals(L"yes");
        m_isHebrew = nameOrPath.CompareNoCase(L"hebrew") == 0;
        g_bRightToLeft = m_isRightToLeft;
        // Goes in before the first vocabulary's own orientations are read, so the table has a
        // record even when that vocabulary lists none.
        if (m_orientations.GetCount() == 0) {
            CLangOrientation generic;
            generic.id = L"generic";
            generic.name = L"Generic";
            m_orientations.Merge(generic);
        }
    }
    ReadOrientations(ChildElement(root, L"orientations"));
    ReadPhrases(ChildElement(root, L"phrases"), english);
}

int CProgramLanguage::ReadOrientation(const CDataXml::xml_node& element, int parent)
{
    CLangOrientation record;
    record.id = AttributeText(element, L"id");
    // The name is the text that comes before any nested element; an element that starts with
    // something else gets an empty name.
    if (const xml_node first = element.child_at(0); first.kind() == CDataXml::node_text)
        record.name = first.value_or_empty();
    // An icon text may yield several images, of which an orientation takes the first; without any
    // the record keeps its empty icon.
    if (const auto icon = ImagesFromIconText(AttributeText(element, L"icon")); icon && !icon->empty())
        record.icon = icon->front();
    record.parent = parent;
    // The samples are separated by "|". Of "school.PLORX8|notes.txt" only the first is kept, since
    // the extension is compared in lower case; empty entries are dropped too.
    const CDataObjStrs patterns(AttributeText(element, L"sample"), 0, L'|');
    const CString programFolder = GetModuleFolder();
    for (int i = 0; i < patterns.GetCount(); ++i) {
        const CString& pattern = patterns.GetPtrAt(i)->m_strText;
        CString extension = GetPathExtension(programFolder + pattern);
        if (!pattern.IsEmpty() && extension.MakeLower() == kSampleExtension)
            record.samples.Add(pattern);
    }
    return m_orientations.Merge(record);
}

void CProgramLanguage::ReadOrientations(const CDataXml::xml_node& orientations)
{
    ForEachElement(orientations, [this](const xml_node& top) {
        // The outer element is merged first, because its index is the parent of the nested ones.
        // Just these two levels are read; elements nested deeper are ignored.
        const int index = ReadOrientation(top, -1);
        bool first = true;
        ForEachElement(top, [&](const xml_node& nested) {
            m_orientations.AddNested(index, ReadOrientation(nested, index), first);
            first = false;
        });
    });
}

void CProgramLanguage::ReadPhrases(const CDataXml::xml_node& phrases, bool english)
{
    ForEachElement(phrases, [this, english](const xml_node& element) {
        // Finds the phrase that an earlier vocabulary made, if there is one, so the new text
        // replaces the old one and phrases not named here stay as they were.
        CLangPhrase& phrase = m_phrases.FindOrAdd(static_cast<UINT>(element.find_attribute(L"id").value_as_long()));
        const auto readVariant = [english](CLangPhraseOriented& variant, const xml_node& source) {
            // Copies the text just set, so each caller must set the text before calling this. The
            // copy is what still gives the English wording after another language has replaced the
            // text.
            if (english)
                variant.SetEnglishText(variant.GetText());
            // Without the attribute the variant keeps the icon it already has, for instance the
            // one from the English vocabulary.
            if (HasAttribute(source, L"icon"))
                variant.SetImagesFromText(AttributeText(source, L"icon"));
        };
        const xml_node variants = ChildElement(element, L"orientations");
        // Without an element for orientations, the phrase's own text and icon go to its default
        // variant, and its other variants are not touched.
        if (variants.empty()) {
            phrase.SetText(FirstChildValue(element));
            readVariant(phrase.GetDefaultVariant(), element);
            return;
        }
        CDataObjStrs keys;
        ForEachElement(variants, [&](const xml_node& orient) {
            const CDataObjStrs listed(AttributeText(orient, L"id"));
            keys.AddArray(listed);
            // One element may list several orientations, and each of them gets the same text and
            // icon.
            for (int i = 0; i < listed.GetCount(); ++i) {
                CLangPhraseOriented& variant = *phrase.GetOrCreateVariant(listed.GetPtrAt(i)->m_strText, true);
                variant.SetText(FirstChildValue(orient));
                readVariant(variant, orient);
            }
        });
        // Needs the ids from all the elements together, so it runs once after the loop.
        phrase.KeepVariants(keys);
    });
}

void CProgramLanguage::SetKindOrderPhrases()
{
    // Subject, group, student, teacher, room, equipment: the kinds 0 to 5 read their order from 230 + kind.
    static constexpr UINT kInOrder[] = {235, 231, 234, 230, 232, 233};
    // Position 0 writes "0" into 235 and position 3 writes "3" into 230, so kind 5 comes first and
    // kind 0 fourth. Running after the vocabularies, this replaces whatever texts they gave these
    // phrases.
    for (int position = 0; position < 6; ++position) {
        CString text;
        text.Format(L"%d", position);
        m_phrases.FindOrAdd(kInOrder[position]).GetVariant(-1).SetText(text);
    }
}

void CProgramLanguage::DropImages()
{
    m_phrases.DropImages();
    m_orientations.DropIcons();
}

void CProgramLanguage::SetSharedPhraseIcons()
{
    // The second row fills all nine places, so the tenth target of 5518 has a row of its own at
    // the end.
    static constexpr struct {
        UINT source;
        UINT targets[9];
    } kShared[] = {
        {5523, {5524}},
        {5518, {5525, 5526, 5527, 6277, 5528, 5529, 5530, 5531, 5521}},
        {5519, {5473}},
        {5520, {5517}},
        {5518, {5522}},
    };
    // Every source icon is taken before any phrase is given one.
    CGrfxImage icons[std::size(kShared)];
    for (std::size_t i = 0; i < std::size(kShared); ++i)
        icons[i] = m_phrases.FindOrAdd(kShared[i].source).GetImage(-1);
    for (std::size_t i = 0; i < std::size(kShared); ++i) {
        for (const UINT target : kShared[i].targets) {
            // Rows with fewer than nine targets are filled up with zeros, which name no phrase;
            // without the test, phrase 0 would be given an icon.
            if (target != 0)
                m_phrases.FindOrAdd(target).SetImage(icons[i]);
        }
    }
}

// Turns the list of faces in each of the two phrases into the single face to use. The faces of the
// vocabulary are tried first, in their order, then the three fallbacks. The list itself is gone
// afterwards, so another choice needs a fresh load.
void CProgramLanguage::ChooseUIFonts()
{
    CLangGraphics* graphics = GetLangGraphics();
    for (const UINT id : {258u, 263u}) {
        CLangPhraseOriented& face = m_phrases.FindOrAdd(id).GetDefaultVariant();
        CDataObjStrs faces(face.GetText());
        for (const wchar_t* fallback : {L"Segoe UI", L"Tahoma", L"Arial"})
            faces.Add(CString(fallback));
        // Stays the answer when no candidate is usable, and when there are no graphics to ask.
        CString chosen = L"Tahoma";
        for (int i = 0; i < faces.GetCount(); ++i) {
            CString candidate = faces.GetPtrAt(i)->m_strText;
            // Trimmed before the test, so blanks around a name in the list neither spoil the check
            // nor end up in the phrase.
            candidate.Trim();
            if (graphics && graphics->IsFontUsable(candidate)) {
                chosen = candidate;
                break;
            }
        }
        face.SetText(chosen);
    }
}
