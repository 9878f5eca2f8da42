/*
 * Checks the dialog, menu and accelerator files below a root folder and returns the faults as
 * lines of text, each led by the file's relative name. LintResources walks the folders and hands
 * each well-named file to the check of its kind, which reads it with the loader's own functions
 * and reports through a LintFile. Dialogs get the deepest check: window classes, control ids and
 * places, agreement with a twin's original, and the fit of texts measured in the template's font.
 * Those texts come from vocabularies that the caller reads beforehand with ReadLintVocabulary.
 */
#include "tests/resources/ResourceLint.h"

#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/DrawText.h"
#include "platform/ui/input/Accelerators.h"
#include "platform/ui/menus/MenuResource.h"
#include "platform/ui/ResourceElements.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/controls/ComboBox.h"
#include "platform/win/NativePath.h"
#include "platform/win/NativeText.h"
#include "tests/resources/TemplateFont.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>

namespace {

namespace fs = std::filesystem;

std::optional<ResourceElement> ElementsOfFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return ReadResourceElements(bytes);
}

// The id of a file named <id>.xml, as the build takes it; 0 for another name.
int IdOfFileName(const fs::path& file)
{
    const std::string stem = file.stem().string();
    // At most five digits keep std::stoi within int. 99999 passes here and becomes 0 by the limit
    // below, while 007 is refused for its leading zero, so an id has one file name only.
    const bool digits = !stem.empty() && stem.size() <= 5 && stem[0] != '0'
        && std::ranges::all_of(stem, [](char c) { return c >= '0' && c <= '9'; });
    const int id = digits ? std::stoi(stem) : 0;
    return file.extension() == ".xml" && id <= 0xFFFF ? id : 0;
}

// The files of a folder by the ids of their names, in the order of the names.
std::vector<std::pair<int, fs::path>> NumberedFiles(const fs::path& folder)
{
    std::vector<std::pair<int, fs::path>> files;
    if (!fs::is_directory(folder))
        return files;
    for (const auto& entry : fs::directory_iterator(folder))
        files.emplace_back(IdOfFileName(entry.path()), entry.path());
    // A directory is listed in no promised order, so sorting keeps the faults in the same order
    // from run to run. Names compare as text: 10.xml comes before 9.xml.
    std::sort(files.begin(), files.end(),
        [](const auto& left, const auto& right) { return left.second.filename() < right.second.filename(); });
    return files;
}

fs::path TemplateFile(const fs::path& root, int id)
{
    return root / "dialogs" / (std::to_string(id) + ".xml");
}

// As the program reads a twin's original: with no original of its own.
std::optional<DialogTemplate> ReadOriginalTemplate(const fs::path& root, int id)
{
    const auto element = ElementsOfFile(TemplateFile(root, id));
    // The lookup given here finds nothing, which ends the search after one step even if two
    // templates name each other as original.
    return element ? ReadDialogTemplate(*element, [](int) { return std::optional<DialogTemplate>(); }) : std::nullopt;
}

// Collects the faults of one file, each named by the file.
class LintFile {
public:
    // The list of faults is held by reference and must outlive this object. The name is taken
    // relative to the root with forward slashes, as in "dialogs/120.xml".
    LintFile(std::vector<std::string>& faults, const fs::path& root, const fs::path& file)
        : m_faults(faults), m_name(fs::relative(file, root).generic_string())
    {
    }

    void Fault(const std::string& what) { m_faults.push_back(m_name + ": " + what); }
    void ControlFault(int id, const std::string& what) { Fault("control " + std::to_string(id) + ": " + what); }

private:
    std::vector<std::string>& m_faults;
    std::string m_name;
};

bool IsKnownClass(const std::wstring& name)
{
    WNDCLASSEX description;
    return GetClassInfoEx(nullptr, name.c_str(), &description) != FALSE;
}

// An empty optional is unequal to every number, so a file without the id attribute gets this fault
// too.
void CheckIdOfName(LintFile& lint, int fileId, std::optional<int> id)
{
    if (id != fileId)
        lint.Fault("its id is not that of its name");
}

// Compares the ids both ways. With 1, 2, 3 in the original and 1, 2, 4 in the twin, control 4 is
// reported as not in the original and control 3 as missing here.
void CheckTwinIds(LintFile& lint, const fs::path& root, const DialogTemplate& twin)
{
    const auto original = ReadLintTemplate(root, twin.twinOf);
    const std::string of = "its original " + std::to_string(twin.twinOf);
    if (!original) {
        lint.Fault(of + " is not read");
        return;
    }
    std::set<int> originalIds;
    for (const DialogItemTemplate& item : original->items)
        originalIds.insert(item.id);
    std::set<int> twinIds;
    for (const DialogItemTemplate& item : twin.items) {
        twinIds.insert(item.id);
        if (!originalIds.contains(item.id))
            lint.ControlFault(item.id, "not in " + of);
    }
    for (const int id : originalIds) {
        if (!twinIds.contains(id))
            lint.ControlFault(id, "in " + of + " but not here");
    }
}

// Each text that the control shows in a vocabulary must fit its rectangle, wrapped at its width.
void CheckTextsFit(LintFile& lint, const DialogTemplate& made, const std::vector<LintVocabulary>& vocabularies)
{
    // The font has to be selected before anything is measured, since DrawTextW measures with the
    // font of the context.
    const TemplateFont font(made);
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ before = SelectObject(dc, font.Handle());
    for (const DialogItemTemplate& item : made.items) {
        const RECT place = font.Pixels(item.x, item.y, item.cx, item.cy);
        const LONG width = place.right - place.left;
        const LONG height = place.bottom - place.top;
        for (const LintVocabulary& vocabulary : vocabularies) {
            std::vector<std::wstring> texts;
            if (const auto found = vocabulary.texts.find(item.id); found != vocabulary.texts.end())
                texts = found->second;
            // This also holds for an empty list, so a control that the vocabulary lacks, or has
            // only empty texts for, is measured with the template's own text. One text that is not
            // empty is enough to keep the vocabulary's list.
            if (std::ranges::all_of(texts, &std::wstring::empty))
                texts = {item.text};
            for (const std::wstring& text : texts) {
                if (text.empty())
                    continue;
                // DT_CALCRECT draws nothing and only adjusts the rectangle. The rectangle starts
                // at 0, 0, so right and bottom are the size needed. Wrapping lets the height grow,
                // and the width grows only for a word that cannot be broken: in a control 100
                // wide, a word of 130 gives right = 130 and a fault.
                RECT needed{0, 0, width, 0};
                DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &needed, DT_CALCRECT | DT_WORDBREAK);
                if (needed.right > width || needed.bottom > height)
                    lint.ControlFault(item.id,
                        "the " + vocabulary.name + " text \"" + WideToUtf8(text) + "\" needs " + std::to_string(needed.right)
                            + " x " + std::to_string(needed.bottom) + " pixels, the control has "
                            + std::to_string(width) + " x " + std::to_string(height));
            }
        }
    }
    // The font must leave the context before the context is deleted and before the font object
    // ends with this function.
    SelectObject(dc, before);
    DeleteDC(dc);
}

// The file is read twice: as a plain element for its id attribute, and by its id as a full
// template, for which a twin's original is looked up. A failure of either ends the check, as the
// later steps need both.
void LintDialog(LintFile& lint, const fs::path& root, int fileId, const fs::path& file,
    const std::vector<LintVocabulary>& vocabularies)
{
    const auto element = ElementsOfFile(file);
    const auto made = ReadLintTemplate(root, fileId);
    if (!element || !made) {
        lint.Fault("not a template that the loader reads");
        return;
    }
    CheckIdOfName(lint, fileId, element->IntegerAttribute(L"id"));
    // A template that names no class of its own passes.
    if (!made->className.empty() && !IsKnownClass(made->className))
        lint.Fault("class " + WideToUtf8(made->className) + " is not known");
    std::set<int> ids;
    for (const DialogItemTemplate& item : made->items) {
        if (!ids.insert(item.id).second)
            lint.ControlFault(item.id, "a second control of this id");
        // A combo box's height is that of its list dropped, which may reach below the dialog.
        const bool dropsBelow = item.className == kComboBoxClassName;
        // A control may touch the edge: x 100 with cx 50 fits a dialog 150 units wide, and cx 51
        // does not.
        if (item.x < 0 || item.y < 0 || item.cx < 0 || item.cy < 0 || item.x + item.cx > made->cx
            || (item.y + item.cy > made->cy && !dropsBelow))
            lint.ControlFault(item.id, "outside the dialog's " + std::to_string(made->cx) + " x "
                    + std::to_string(made->cy) + " units");
        if (!IsKnownClass(item.className))
            lint.ControlFault(item.id, "class " + WideToUtf8(item.className) + " is not known");
    }
    // A twinOf of 0 stands for a template without an original.
    if (made->twinOf != 0)
        CheckTwinIds(lint, root, *made);
    CheckTextsFit(lint, *made, vocabularies);
}

void LintMenu(LintFile& lint, int fileId, const fs::path& file)
{
    const auto element = ElementsOfFile(file);
    const HMENU menu = element ? MenuOfElement(*element) : nullptr;
    if (!menu) {
        lint.Fault("not a menu that the loader reads");
        return;
    }
    // The menu is built only to learn whether it can be, so its handle is released at once.
    DestroyMenu(menu);
    CheckIdOfName(lint, fileId, element->IntegerAttribute(L"id"));
}

void LintAccelerators(LintFile& lint, int fileId, const fs::path& file)
{
    const auto element = ElementsOfFile(file);
    const auto entries = element ? AcceleratorsOfElement(*element) : std::nullopt;
    if (!entries) {
        lint.Fault("not an accelerator table that the loader reads");
        return;
    }
    CheckIdOfName(lint, fileId, element->IntegerAttribute(L"id"));
    // One key with the same modifiers can stand for one command only.
    for (size_t at = 0; at < entries->size(); ++at) {
        const ACCEL& entry = (*entries)[at];
        // The search finds the entry itself at the latest, so it never reaches the end. An earlier
        // hit means a repeated key: for keys A, B, A the fault is "entry 3: the key of entry 1".
        // The command is not compared, so a key repeated for the same command is a fault as well.
        const auto first = std::find_if(entries->begin(), entries->end(),
            [&entry](const ACCEL& other) { return other.key == entry.key && other.fVirt == entry.fVirt; });
        if (first != entries->begin() + static_cast<std::ptrdiff_t>(at))
            lint.Fault("entry " + std::to_string(at + 1) + ": the key of entry "
                + std::to_string(first - entries->begin() + 1));
    }
}

}  // namespace

LintVocabulary ReadLintVocabulary(const fs::path& english, const fs::path& file)
{
    // Both files are loaded into the global g_programLanguage, which keeps them after the call.
    // English goes first and is not loaded again when it is the file asked for. The texts are
    // copied into the result, so a later load does not change them.
    g_programLanguage.LoadVocabulary(WindowsPathFromNative(english.string()).c_str(), true);
    if (file != english)
        g_programLanguage.LoadVocabulary(WindowsPathFromNative(file.string()).c_str(), true);
    LintVocabulary vocabulary{file.stem().string(), {}};
    const int orientations = g_programLanguage.GetOrientations().GetCount();
    g_programLanguage.GetPhrases().ForEach([&](const CLangPhrase& phrase) {
        std::vector<std::wstring>& texts = vocabulary.texts[static_cast<int>(phrase.GetId())];
        // The default text comes first, then one text for each orientation if the phrase has
        // variants: with two orientations such a phrase gives three texts, and one without
        // variants gives one.
        texts.emplace_back(phrase.GetDefaultVariant().GetText());
        for (int orientation = 0; orientation < orientations && phrase.HasVariants(); ++orientation)
            texts.emplace_back(phrase.GetText(orientation));
    });
    return vocabulary;
}

std::optional<DialogTemplate> ReadLintTemplate(const fs::path& root, int id)
{
    const auto element = ElementsOfFile(TemplateFile(root, id));
    if (!element)
        return std::nullopt;
    // The original is sought in the same dialogs folder, through the reader that follows no
    // further original.
    return ReadDialogTemplate(*element, [&root](int original) { return ReadOriginalTemplate(root, original); });
}

std::vector<int> ResourceFileIds(const fs::path& folder)
{
    std::vector<int> ids;
    for (const auto& [id, file] : NumberedFiles(folder)) {
        if (id != 0)
            ids.push_back(id);
    }
    // The files come in the order of their names as text, so the ids are sorted again by number. A
    // folder that does not exist gives an empty list.
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::vector<std::string> LintResources(const fs::path& root, const std::vector<LintVocabulary>& vocabularies)
{
    std::vector<std::string> faults;
    // Runs one check over a folder, with a new LintFile for each file. A file without a usable id
    // gets that single fault and is not opened, since the checks compare against the id. A missing
    // folder adds no fault.
    const auto lintFolder = [&](const char* folder, const auto& lintOne) {
        for (const auto& [id, file] : NumberedFiles(root / folder)) {
            LintFile lint(faults, root, file);
            if (id == 0)
                lint.Fault("not named <id>.xml by an id from 1 to 65535");
            else
                lintOne(lint, id, file);
        }
    };
    // The dialog check also needs the root, to find templates by id, and the vocabularies, so it
    // is wrapped to fit the three arguments that lintFolder passes.
    lintFolder("dialogs", [&](LintFile& lint, int id, const fs::path& file) {
        LintDialog(lint, root, id, file, vocabularies);
    });
    lintFolder("menus", LintMenu);
    lintFolder("accelerators", LintAccelerators);
    return faults;
}
