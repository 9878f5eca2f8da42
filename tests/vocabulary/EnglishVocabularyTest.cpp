/*
 * Checks the English vocabulary built into the program, both as stored XML and as phrases looked
 * up at run time. The first fixture copies the resource's bytes, parses them once and shares the
 * tree among its tests, which compare it with the bytes, check the order of ids, and check the
 * variants' keys. A table of quoted texts, read from a tab-separated test file, is the yardstick
 * for wording. It is used twice: against the parsed tree, and against the phrases that the
 * language loader delivers.
 */
#include "foundation/data/DataObjStrs.h"
#include "foundation/text/DataTextFile.h"
#include "foundation/xml/DataXml.h"
#include "platform/mfc/files/MemFile.h"
#include "platform/win/NativeText.h"
#include "platform/win/Resources.h"
#include "tests/support/StringPrinter.h"
#include "tests/support/TestData.h"
#include "tests/vocabulary/VocabularyTest.h"
#include "vocabulary/PhraseLookup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Xml = CDataXml;

// One phrase whose English text is quoted where its window or command is described: the orientation key
// of the variant it belongs to, empty for a phrase without variants.
struct QuotedPhrase {
    long id = 0;
    CString orientation;
    CString text;
};

// A missing file gives an empty list, since every read then fails. A row whose first field isn't a
// number, a blank line included, makes std::stol throw.
std::vector<QuotedPhrase> ReadQuotedPhrases()
{
    // Binary mode leaves line ends as they are, so the file has to use bare line feeds; a carriage
    // return would become part of the quoted text.
    std::ifstream in(TestDataPath("vocabulary/quoted-phrases.tsv"), std::ios::binary);
    std::vector<QuotedPhrase> rows;
    std::string line;
    std::getline(in, line);  // the column names
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string id, orientation, text;
        std::getline(fields, id, '\t');
        std::getline(fields, orientation, '\t');
        // The last field is read to the end of the line, so a tab inside the text is kept.
        std::getline(fields, text);
        rows.push_back({std::stol(id), Utf8ToWide(orientation).c_str(), Utf8ToWide(text).c_str()});
    }
    return rows;
}

// The bytes of the built-in English vocabulary; empty when the program has no such resource.
std::string ResourceBytes()
{
    // The quotation marks are part of the resource's name and type, not just of the C++ literal;
    // without them the lookup would ask for another resource.
    const HRSRC resource = FindResource(nullptr, L"\"ENGLISH\"", L"\"LANGUAGE\"");
    if (resource == nullptr)
        return {};
    const auto* data = static_cast<const char*>(LockResource(LoadResource(nullptr, resource)));
    return std::string(data, SizeofResource(nullptr, resource));
}

// The built-in English vocabulary, read once as the language loader reads it.
class EnglishVocabularyTest : public testing::Test {
protected:
    // Construction does all the work: the bytes are fetched first, then parsed, and the outcome is
    // kept in a flag instead of being thrown.
    struct Loaded {
        Loaded() : bytes(ResourceBytes())
        {
            // The memory file takes a writable buffer, so it gets a copy, and the original bytes
            // stay untouched for the comparison with the written tree. The copy is declared before
            // the file and the reader, so it outlives both.
            std::string copy = bytes;
            CMemFile file(reinterpret_cast<BYTE*>(copy.data()), static_cast<UINT>(copy.size()));
            CDataTextFileRead reader(&file, textEncodingDetect, textLineEndsAny);
            parsed = parser.parse_stream(reader);
        }

        std::string bytes;
        Xml::xml_parser parser;
        bool parsed = false;
    };

    // A fatal failure in SetUp skips the test body, so the tests can use the tree without checking
    // the flag again.
    void SetUp() override { ASSERT_TRUE(Vocabulary().parsed) << "no readable English vocabulary"; }

    // The local static is built on the first call and lasts until the program ends. All tests of
    // the fixture share this one tree, so they must only read it.
    static const Loaded& Vocabulary()
    {
        static const Loaded loaded;
        return loaded;
    }

    static Xml::xml_node Root()
    {
        return Vocabulary().parser.document_node().find_descendant_named(L"merova-language");
    }

    // A missing child comes back as a node whose empty() is true; the tests use that to tell a
    // plain phrase from one with variants.
    static Xml::xml_node Child(Xml::xml_node node, LPCTSTR name)
    {
        return Xml::xml_node(node.find_child_record(name));
    }

    // The element children of a node, as the loader walks them.
    static std::vector<Xml::xml_node> Elements(Xml::xml_node node)
    {
        std::vector<Xml::xml_node> elements;
        for (unsigned i = 0; i < node.child_count(); ++i)
            if (node.child_at(i).kind() == Xml::node_element)
                elements.push_back(node.child_at(i));
        return elements;
    }

    // A missing attribute and an empty one both read as an empty string.
    static CString Attribute(Xml::xml_node node, LPCTSTR name)
    {
        const LPCTSTR value = node.find_attribute(name).value_or_null();
        return value != nullptr ? value : L"";
    }

    static long Id(Xml::xml_node phrase)
    {
        return phrase.find_attribute(L"id").value_as_long();
    }

    // Reads the first child alone, which is the text of a plain phrase or of a single variant.
    static CString Text(Xml::xml_node node) { return node.child_at(0).value_or_empty(); }

    // If an id occurs twice, emplace keeps the first phrase and drops the later one without
    // notice; the test for ascending ids is what catches the repeat.
    static std::map<long, Xml::xml_node> PhrasesById()
    {
        std::map<long, Xml::xml_node> phrases;
        for (Xml::xml_node phrase : Elements(Child(Root(), L"phrases")))
            phrases.emplace(Id(phrase), phrase);
        return phrases;
    }
};

TEST_F(EnglishVocabularyTest, IsExactlyWhatTheProgramWritesForItsOwnTree)
{
    // Equal bytes also mean that no text changes when the parser trims and collapses blanks.
    const Loaded& vocabulary = Vocabulary();
    EXPECT_EQ(vocabulary.parser.parse_status(), Xml::status_ok);
    CMemFile file;
    {
        // The inner block destroys the writer before the file's length is taken, so nothing can be
        // written after the measuring.
        CDataTextFileWrite writer(&file, textEncodingUtf8, true);
        vocabulary.parser.document_node().write_to(writer, L'\t', true);
    }
    std::string written(static_cast<std::size_t>(file.GetLength()), '\0');
    // Writing leaves the position at the end, where a read would return nothing.
    file.SeekToBegin();
    file.Read(written.data(), static_cast<UINT>(written.size()));
    EXPECT_EQ(vocabulary.bytes.substr(0, 3), "\xEF\xBB\xBF");
    // Gives the index of the first differing byte: 2 for "abc" against "abd". When one text is the
    // start of the other, it is the length of the shorter.
    const auto difference = std::ranges::mismatch(written, vocabulary.bytes).in1 - written.begin();
    // Comparing inside EXPECT_TRUE keeps both whole files out of the failure message, leaving just
    // the offset.
    EXPECT_TRUE(written == vocabulary.bytes) << "the first difference is at byte " << difference;
}

TEST_F(EnglishVocabularyTest, KeepsItsPhrasesInOneAscendingListOfIds)
{
    std::vector<Xml::xml_node> phrases = Elements(Child(Root(), L"phrases"));
    ASSERT_FALSE(phrases.empty());
    // Starting from 0 with a strict comparison also demands that the first id is at least 1.
    long previous = 0;
    for (Xml::xml_node phrase : phrases) {
        const long value = Id(phrase);
        // The number is turned back into text and compared with the attribute, so an id such as
        // "007" fails: it reads as 7, which is written "7".
        EXPECT_EQ(Attribute(phrase, L"id"), CString(std::to_wstring(value).c_str()))
            << "an id that is not a plain number";
        EXPECT_GT(value, previous) << "phrase " << value << " is out of order or repeated";
        previous = value;
    }
}

TEST_F(EnglishVocabularyTest, ReachesEveryVariantFromTheOrientationsItDeclares)
{
    // Keys that phrases use besides the declared orientations.
    const CDataObjStrs known(L"employees, conference, exam, sport, tv");
    // Gathers the orientations of both levels, the top ones and those nested one level below.
    CDataObjStrs declared;
    const std::vector<Xml::xml_node> orientations = Elements(Child(Root(), L"orientations"));
    ASSERT_FALSE(orientations.empty());
    EXPECT_EQ(Attribute(orientations.front(), L"id"), L"generic");
    for (Xml::xml_node orientation : orientations) {
        declared.Add(CDataObjStr(Attribute(orientation, L"id")));
        for (Xml::xml_node nested : Elements(orientation))
            declared.Add(CDataObjStr(Attribute(nested, L"id")));
    }

    for (const auto& [id, phrase] : PhrasesById()) {
        const Xml::xml_node variants = Child(phrase, L"orientations");
        if (variants.empty())
            continue;
        CDataObjStrs keys;
        for (Xml::xml_node variant : Elements(variants)) {
            // One variant can serve several orientations, as its id is a comma-separated list:
            // "college, university" yields two keys, and each is checked by itself.
            const CDataObjStrs listed(Attribute(variant, L"id"));
            for (int i = 0; i < listed.GetCount(); ++i) {
                const CDataObjStr& key = *listed.GetPtrAt(i);
                EXPECT_TRUE(declared.Find(key) >= 0 || known.Find(key) >= 0)
                    << "phrase " << id << " has a variant for the unknown key "
                    << WideToUtf8(static_cast<LPCTSTR>(key.m_strText));
                keys.Add(key);
            }
        }
        // Without it every institution that has no variant of its own would read an empty text.
        EXPECT_GE(keys.Find(CDataObjStr(L"generic")), 0) << "phrase " << id << " has no generic variant";
    }
}

TEST_F(EnglishVocabularyTest, GivesEveryQuotedPhraseItsQuotedText)
{
    const std::vector<QuotedPhrase> quoted = ReadQuotedPhrases();
    ASSERT_FALSE(quoted.empty());
    const std::map<long, Xml::xml_node> phrases = PhrasesById();
    for (const QuotedPhrase& row : quoted) {
        SCOPED_TRACE(testing::Message() << "phrase " << row.id << " "
                                        << WideToUtf8(static_cast<LPCTSTR>(row.orientation)));
        const auto found = phrases.find(row.id);
        // Stops the test here, as the iterator is dereferenced below and the end iterator must not
        // be.
        ASSERT_NE(found, phrases.end());
        const Xml::xml_node variants = Child(found->second, L"orientations");
        if (row.orientation.IsEmpty()) {
            EXPECT_TRUE(variants.empty());
            EXPECT_EQ(Text(found->second), row.text);
            continue;
        }
        CString text;
        // Tells a variant with an empty text from no variant at all, since the text is empty in
        // both cases. Should several variants list the key, the last one's text counts.
        bool hasVariant = false;
        for (Xml::xml_node variant : Elements(variants)) {
            if (CDataObjStrs(Attribute(variant, L"id")).Find(CDataObjStr(row.orientation)) >= 0) {
                hasVariant = true;
                text = Text(variant);
            }
        }
        EXPECT_TRUE(hasVariant);
        EXPECT_EQ(text, row.text);
    }
}

// The same phrases as the program shows them: loaded by the language loader and asked for by id.
class EnglishLookupTest : public VocabularyTest {};

TEST_F(EnglishLookupTest, ResolvesEveryQuotedPhraseToItsQuotedText)
{
    // An overlay declares the keys that variants use beside the vocabulary's orientations, so that an
    // orientation can ask for them.
    m_folder.MakeFolder("home");
    m_folder.WriteFile("home/KeysEnglish.langx",
                       R"(<merova-language><orientations><orient id="conference"/><orient id="employees"/>)"
                       R"(</orientations></merova-language>)");
    LoadLanguage(L"English");
    // Confirms which language is active, so that a load that ended up elsewhere shows here and not
    // as a long row of wrong texts.
    ASSERT_EQ(g_programLanguage.GetLanguageName(), CString(L"English"));
    for (const QuotedPhrase& row : ReadQuotedPhrases()) {
        SCOPED_TRACE(testing::Message() << "phrase " << row.id << " "
                                        << WideToUtf8(static_cast<LPCTSTR>(row.orientation)));
        // A phrase without variants is asked for with orientation 0; otherwise the key is turned
        // into the number that the lookups take.
        const int orientation = row.orientation.IsEmpty() ? 0 : Orientation(row.orientation);
        const UINT id = static_cast<UINT>(row.id);
        // The stored English text is compared for every row, the two font phrases included; just
        // the text shown to the user is left out for those.
        EXPECT_EQ(Phrase(id).GetEnglishText(orientation), row.text);
        // Loading puts the first installed face of the font phrases in their place.
        if (id != 258 && id != 263) {
            EXPECT_EQ(GetLanguagePhrase(id, orientation), row.text);
        }
    }
}

}  // namespace
