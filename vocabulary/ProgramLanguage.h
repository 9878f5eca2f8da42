#pragma once
// The UI language: which one is chosen, and its phrases, orientations and choice lists. The program
// carries its vocabularies as resources (type "LANGUAGE", name the upper-case language name with "_" for
// blanks, both in double quotes); files "*<language>.langx" in the user data folder add to or correct
// a language. Loading stacks them: the English vocabulary first, so that every phrase keeps at least its
// English text and icons, then the chosen language, then its files in path order.
//
// The language is loaded only on the main thread, at start-up and when the user picks another language,
// while no other thread reads it; every thread reads it afterwards without a lock.

#include "foundation/xml/DataXml.h"
#include "platform/mfc/values/String.h"
#include "vocabulary/LangChoiceLists.h"
#include "vocabulary/LangOrientations.h"
#include "vocabulary/LangPhrases.h"

class CWinApp;

// True while the user interface is laid out right to left.
extern bool g_bRightToLeft;
// The numeric UI language code (0 Hebrew, 1 English, 2 Arabic, 3 Spanish, 4 "grk", 5 Italian, 6 Russian,
// 7 Portuguese); -1 until the language is initialised. It does not choose the vocabulary.
extern int g_nLanguageCode;

class CProgramLanguage {
public:
    // Chooses and loads the language the application's profile names ("Options", "Language"; default
    // "English") and fills the choice lists; without an application only the language code is set.
    void Initialize(CWinApp* app);
    void LoadLanguage(CWinApp& app);
    // Reads one vocabulary into the phrases and orientations: the built-in one of a language name, or
    // the file of a full path. A language without a built-in vocabulary, a missing or empty file, and a
    // document without its root element add nothing; malformed XML adds what was read before the fault.
    void LoadVocabulary(const CString& nameOrPath, bool pathGiven);

    // The language whose built-in vocabulary was asked for last.
    const CString& GetLanguageName() const { return m_languageName; }
    bool IsHebrew() const { return m_isHebrew; }
    bool IsRightToLeft() const { return m_isRightToLeft; }
    const CLangPhrases& GetPhrases() const { return m_phrases; }
    const CLangOrientations& GetOrientations() const { return m_orientations; }
    // Phrases and orientations give up their icons before the strips they point into are deleted;
    // loading a vocabulary gives them new ones.
    void DropImages();
    CLangChoiceLists& GetChoiceLists() { return m_choiceLists; }

private:
    int ReadOrientation(const CDataXml::xml_node& element, int parent);
    void ReadOrientations(const CDataXml::xml_node& orientations);
    void ReadPhrases(const CDataXml::xml_node& phrases, bool english);
    // After loading: the default order of the object kinds, the icons that phrases share, the UI fonts.
    void SetKindOrderPhrases();
    void SetSharedPhraseIcons();
    void ChooseUIFonts();

    CString m_languageName;
    bool m_isHebrew = false;
    bool m_isRightToLeft = false;
    CLangPhrases m_phrases;
    CLangOrientations m_orientations;
    CLangChoiceLists m_choiceLists;
};

extern CProgramLanguage g_programLanguage;

// Initialises the process-wide language object, and lets the foundation's phrase-id texts and
// enumeration sets read its phrases and days list, and dialog controls show its phrases.
void InitializeLanguage(CWinApp* app);
