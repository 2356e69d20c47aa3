// The language the game speaks: Portuguese unless the player chooses another, the texts of
// the chosen one read from its catalogue in the asset tree, numbers written as the language
// writes them, and a catalogue that cannot be read leaving the game in Portuguese, said once.
#include "Language.h"
#include "AssetPath.h"
#include "CatalogueBytes.h"
#include "SpokenLanguage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

// Nothing is chosen in this test, so it holds only as long as any test that picks another language
// puts Portuguese back when it ends.
TEST(Language, SpeaksPortugueseUntilThePlayerChooses)
{
    EXPECT_EQ(Language::chosen(), PORTUGUESE);
    EXPECT_EQ(Language::spoken(), PORTUGUESE);
    // The Portuguese text is itself the key of a translation, so without a catalogue tr() gives
    // back what it was asked; picture() does the same with its path.
    EXPECT_EQ(Language::tr("Pausado"), "Pausado");
    EXPECT_EQ(Language::tr("Ladrão"), "Ladrão");
    EXPECT_EQ(Language::picture("sprites/ui/spr_controls.png"), "sprites/ui/spr_controls.png");
}

TEST(Language, FillsEachPlaceholderWithItsValueAndNothingElse)
{
    struct Case
    {
        const char* text;
        // An initializer_list only points at its values. Their arrays live as long as cases
        // because they are written in its own braces; a list filled from a temporary elsewhere
        // would dangle.
        std::initializer_list<std::string> values;
        const char* filled;
    };
    // %s takes the next value and %N$s the Nth, counted from 1, so "%2$s antes de %1$s" with a and
    // b gives "b antes de a". A value that is not there leaves nothing, one too many is dropped,
    // and %% is one percent sign. Anything else after a percent sign stays as written, and a value
    // is put in as it is, even when it holds a placeholder itself.
    const Case cases[] = {
        {"Andar %s", {"3"}, "Andar 3"},
        {"%s: %s", {"V", "ver"}, "V: ver"},
        {"%2$s antes de %1$s", {"a", "b"}, "b antes de a"},
        {"100%%", {}, "100%"},
        {"%s e %s", {"um"}, "um e "},
        {"%9$s!", {"a"}, "!"},
        {"%s", {"%s %1$s"}, "%s %1$s"},
        {"fim %", {}, "fim %"},
        {"%d e %1$d", {"x"}, "%d e %1$d"},
        {"sem lugar", {"a", "b"}, "sem lugar"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Language::tr(c.text, c.values), c.filled) << c.text;
}

TEST(Language, WritesNumbersAsTheLanguageSpokenWritesThem)
{
    struct Case
    {
        double value;
        const char* portuguese;
        const char* english;
    };
    // At most two decimals are written and zeros at the end are dropped: 4.0 / 3.0 becomes 1,33,
    // 62.5 becomes 62,5 and 2 has no separator at all.
    const Case cases[] = {
        {750, "750", "750"},    {62.5, "62,5", "62.5"}, {4.0 / 3.0, "1,33", "1.33"},
        {1.25, "1,25", "1.25"}, {2, "2", "2"},          {17.5, "17,5", "17.5"},
        {0.8, "0,8", "0.8"}};
    for (const Case& c : cases)
        EXPECT_EQ(Language::decimal(c.value), c.portuguese);
    // English lasts as long as this object, so it needs a name: an unnamed temporary would be gone
    // before the loop. The Portuguese column has to be checked before it.
    SpokenLanguage english(ENGLISH);
    for (const Case& c : cases)
        EXPECT_EQ(Language::decimal(c.value), c.english);
}

TEST(Language, SpeaksEnglishFromItsCatalogueOnceChosen)
{
    {
        SpokenLanguage english(ENGLISH);
        // Compared with the empty text instead of merely tested, so that a failure prints why the
        // catalogue could not be read.
        EXPECT_EQ(english.complaints(), "");
        EXPECT_EQ(Language::chosen(), ENGLISH);
        EXPECT_EQ(Language::spoken(), ENGLISH);
        EXPECT_EQ(Language::tr("Pausado"), "Paused");
        EXPECT_EQ(Language::tr("Ladrão"), "Thief");
        // The text is looked up with its placeholder still in it and filled afterwards, which lets
        // the translation put the value in another place.
        EXPECT_EQ(Language::tr("Restam %s", {"5"}), "5 left");
        EXPECT_EQ(Language::tr("Recorde: andar %s, %s inimigos", {"3", "7"}),
                  "Best run: floor 3, 7 enemies");
        // A text without a translation comes back as it was asked.
        EXPECT_EQ(Language::tr("um texto que o jogo nao tem"), "um texto que o jogo nao tem");
        // The language's code goes between the name and its extension.
        EXPECT_EQ(Language::picture("sprites/ui/spr_controls.png"),
                  "sprites/ui/spr_controls_en.png");
    }
    // The block above has ended, and with it the object that had chosen English.
    EXPECT_EQ(Language::spoken(), PORTUGUESE);
    EXPECT_EQ(Language::tr("Pausado"), "Pausado");
}

TEST(Language, NamesEachLanguageInItselfByItsCode)
{
    EXPECT_EQ(std::string(Languages[PORTUGUESE].name), "Português");
    EXPECT_EQ(std::string(Languages[ENGLISH].name), "English");
    // Runs over the whole table, so a language added to it is covered too, and two languages
    // sharing one code would fail here.
    for (int language = 0; language < LanguageCount; ++language)
        EXPECT_EQ(languageOf(Languages[language].code), static_cast<LANGUAGE>(language));
    // A code must match exactly: another case, a region added or a space at the end names no
    // language.
    for (const char* code : {"", "fr", "EN", "pt_BR", "en "})
        EXPECT_EQ(languageOf(code), std::nullopt) << code;
}

namespace
{
// An asset tree of the test's own, with the game's working folder beside it, so that the
// language finds its catalogue (or none) there; the working folder and Portuguese come back
// at the end.
class LanguageCatalogueFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An array and not a pointer to a literal, as mkdtemp() writes the folder's real name over
        // the six X's.
        char pattern[] = "/tmp/cw-language.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_root = pattern;
        // Kept before the working folder is changed below, since TearDown has to return to it.
        m_workingFolder = fs::current_path();
        fs::create_directories(m_root / "bin");
        fs::create_directories(catalogue().parent_path());
        // From bin the catalogue is reached as ../resources/..., the path the complaints are
        // expected to name.
        fs::current_path(m_root / "bin");
    }

    void TearDown() override
    {
        // Leaves the tree before deleting it, or the process would be standing in a folder that no
        // longer exists.
        fs::current_path(m_workingFolder);
        fs::remove_all(m_root);
        // choose() wants a stream for its complaints; going back to Portuguese is only tidying up,
        // so nobody reads this one.
        std::ostringstream ignored;
        Language::choose(PORTUGUESE, ignored);
    }

    // Where the English catalogue lies in the tree.
    fs::path catalogue() const { return m_root / "resources" / Language::catalogueOf(ENGLISH); }

    void writeCatalogue(const std::string& bytes)
    {
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before a test calls choose().
        std::ofstream(catalogue(), std::ios::binary) << bytes;
    }

    // An absolute path, so catalogue() names the same file before and after the working folder
    // changes.
    fs::path m_root;
    fs::path m_workingFolder;
};
} // namespace

TEST_F(LanguageCatalogueFile, ACatalogueThatCannotBeReadLeavesPortugueseAndSaysSoOnce)
{
    const std::string good = catalogueBytes({{"Pausado", "Paused"}});
    struct Case
    {
        const char* what;
        // Gets the path of the catalogue, where nothing lies yet, and the bytes of a good one to
        // damage.
        void (*spoil)(const fs::path& file, const std::string& good);
        const char* why;
    };
    const Case cases[] = {
        {"missing", [](const fs::path&, const std::string&) {}, "No such file"},
        {"a folder in its place",
         [](const fs::path& file, const std::string&) { fs::create_directory(file); },
         "not a file"},
        {"another file",
         [](const fs::path& file, const std::string&)
         { std::ofstream(file) << "cavernwright-settings 1\nscale 2\nmute on\n"; },
         "not a message catalogue"},
        {"cut short",
         [](const fs::path& file, const std::string& bytes)
         { std::ofstream(file, std::ios::binary) << bytes.substr(0, bytes.size() - 1); },
         "has no end"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The case before may have left a file or a folder here; remove_all() takes away either,
        // and does not mind finding nothing.
        fs::remove_all(catalogue());
        c.spoil(catalogue(), good);
        std::ostringstream complaints;
        Language::choose(ENGLISH, complaints);
        // The choice and the language spoken part ways here: chosen() keeps what the player asked
        // for, while texts, numbers and pictures all follow spoken().
        EXPECT_EQ(Language::chosen(), ENGLISH) << "the player's choice stands";
        EXPECT_EQ(Language::spoken(), PORTUGUESE);
        EXPECT_EQ(Language::tr("Pausado"), "Pausado");
        EXPECT_EQ(Language::decimal(62.5), "62,5");
        EXPECT_EQ(Language::picture("sprites/ui/spr_controls.png"), "sprites/ui/spr_controls.png");
        const std::string said = complaints.str();
        // rfind() from position 0 can match only at the very start, so 0 means that the complaint
        // begins with these words.
        EXPECT_EQ(said.rfind("cavernwright: the en catalogue ../resources/locale/en/", 0), 0u)
            << said;
        EXPECT_NE(said.find(c.why), std::string::npos) << said;
        EXPECT_NE(said.find("the texts stay in Portuguese"), std::string::npos) << said;
        // The first line break is also the last character, so there is exactly one line and it is
        // ended.
        EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
    }

    // The same file put right is read at the next choice.
    fs::remove_all(catalogue());
    writeCatalogue(good);
    std::ostringstream complaints;
    // English is already the chosen language here, so choosing it again must read the file anew
    // and not rest on the earlier failure.
    Language::choose(ENGLISH, complaints);
    EXPECT_EQ(complaints.str(), "");
    EXPECT_EQ(Language::tr("Pausado"), "Paused");
}

// Another catalogue than the game's own may drop or add placeholders: the texts lose or keep
// the values, and nothing reads beyond them.
TEST_F(LanguageCatalogueFile, ATranslationWithOtherPlaceholdersTakesOnlyTheValuesGiven)
{
    writeCatalogue(catalogueBytes(
        {{"Andar %s", "Floor"}, {"Restam %s", "%s %s left %3$s"}, {"Semente %s", "%1$s/%1$s"}}));
    std::ostringstream complaints;
    Language::choose(ENGLISH, complaints);
    ASSERT_EQ(complaints.str(), "");
    EXPECT_EQ(Language::tr("Andar %s", {"3"}), "Floor");
    // The one value fills the first %s; the second %s and %3$s have none and leave nothing, so the
    // spaces around them remain: two after the 5 and one at the end.
    EXPECT_EQ(Language::tr("Restam %s", {"5"}), "5  left ");
    EXPECT_EQ(Language::tr("Semente %s", {"42"}), "42/42");
}
