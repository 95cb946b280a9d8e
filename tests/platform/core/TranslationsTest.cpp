/*
 * Checks how texts are looked up in a translation, how bad catalogues are refused and how the
 * language is picked from the environment. A PoCatalogue parses .po text or loads a file,
 * Translations takes it over as the current one, and Tr looks up the English text and returns that
 * text itself when there is no usable entry. The current catalogue and the environment variables
 * belong to the whole process, so a test that changes them has to clean up after itself.
 */
#include <gtest/gtest.h>

#include "platform/core/PoCatalogue.hpp"
#include "platform/core/Translations.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace {
// In a raw string \n stays a backslash and an n, so the parser has to undo the escape itself. The
// first entry, with an empty msgid, is the header; Tr("") must not return its text.
constexpr const char* kCatalogue = R"(# Spanish
msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"

msgid "PAUSED"
msgstr "PAUSA"

#. two lines joined, with an escaped line break
msgid "Trust me.\n"
"Don't jump."
msgstr "Confía en mí.\n"
"No saltes."

#, fuzzy
msgid "RESUME"
msgstr "SEGUIR"

msgid "RESTART"
msgstr ""

msgctxt "menu"
msgid "BACK"
msgstr "VOLVER"
)";

// Restores English after a test that switched the language.
struct EnglishAfter {
    // A destructor also runs when a failed ASSERT returns from the test early, so the Spanish
    // texts cannot leak into the next test.
    ~EnglishAfter() { Translations::UseCatalogue(Translations::kEnglish, {}); }
};
} // namespace

TEST(TranslationsTest, ACatalogueLookupFallsBackToEnglishForWhatItLacks)
{
    EnglishAfter restore;
    PoCatalogue po;
    std::string error;
    ASSERT_TRUE(po.Parse(kCatalogue, "es.po", error)) << error;
    const int before = Translations::Generation();
    Translations::UseCatalogue("es", std::move(po));
    EXPECT_GT(Translations::Generation(), before) << "baked labels must know to redraw";

    EXPECT_EQ(Tr("PAUSED"), "PAUSA");
    EXPECT_EQ(Tr("Trust me.\nDon't jump."), "Confía en mí.\nNo saltes.");
    EXPECT_EQ(Tr("VOLVER"), "VOLVER") << "a translation is not an id";
    // The entry has a msgctxt, yet it is found by its msgid alone.
    EXPECT_EQ(Tr("BACK"), "VOLVER");
    // Missing, fuzzy and untranslated entries, and texts added after the catalogue, stay English.
    for (const char* english : {"RESUME", "RESTART", "A text added later", "x5", ""})
        EXPECT_EQ(Tr(english), english);
}

TEST(TranslationsTest, ABrokenCatalogueIsRefusedWithFileAndLine)
{
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"msgid \"A\"\nmsgstr \"B\n", "pt.po:2: broken string after msgstr"},
        {"msgid \"A\"\nmsgid \"B\"\nmsgstr \"C\"\n", "pt.po:2: msgid before the msgstr of the previous msgid"},
        {"msgstr \"C\"\n", "pt.po:1: msgstr without a msgid"},
        {"\n\nmsgid \"A\"\nmsgsrt \"B\"\n", "pt.po:4: unknown keyword msgsrt"},
        {"msgid \"A\"\nmsgstr \"B\"\n\"bad \\q escape\"\n", "pt.po:3: broken string \"bad \\q escape\""},
        {"msgid \"A\"\n", "pt.po:2: msgid without a msgstr at the end of the file"},
    };
    for (const Case& c : cases) {
        PoCatalogue po;
        std::string error;
        EXPECT_FALSE(po.Parse(c.text, "pt.po", error)) << c.text;
        EXPECT_EQ(error, c.error);
        // Nothing read before the mistake is kept, not even the complete pair A and B in front of
        // the bad escape.
        EXPECT_EQ(po.size(), 0u);
    }
}

TEST(TranslationsTest, TheDesktopLanguageComesFromTheFirstLocaleVariableSet)
{
    struct Case {
        const char* language;
        const char* lang;
        const char* want;
    };
    // LANGUAGE may be a list: in "fr:es" French is passed over and Spanish taken. When it is
    // empty, LANG decides, and a language without a translation, such as German, ends in "en".
    const Case cases[] = {{"", "es_ES.UTF-8", "es"}, {"pt_BR:es", "C", "pt"}, {"fr:es", "", "es"},
                          {"", "de_DE.UTF-8", "en"}, {"", "", "en"}};
    for (const Case& c : cases) {
        setenv("LANGUAGE", c.language, 1);
        // The machine running the tests may have these set, and they could then decide instead of
        // the values in the table.
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        setenv("LANG", c.lang, 1);
        EXPECT_EQ(Translations::DesktopLanguage(), c.want) << c.language << " / " << c.lang;
    }
    unsetenv("LANGUAGE");
    unsetenv("LANG");
}

// A catalogue in a FIFO's place would hang the start, a folder would be an
// empty catalogue without a word: both are refused, naming the file.
TEST(TranslationsTest, ACatalogueThatIsNotARegularFileIsRefused)
{
    const std::string dir = ::testing::TempDir() + "snw-po-" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    const std::string fifo = dir + "/fifo.po", folder = dir + "/folder.po";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    std::filesystem::create_directory(folder);
    for (const std::string& path : {fifo, folder}) {
        PoCatalogue catalogue;
        std::string error;
        // If the loader opened the FIFO, it would wait for a writer that does not exist, and the
        // test would hang instead of failing.
        EXPECT_FALSE(catalogue.LoadFile(path, error)) << path;
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
    std::filesystem::remove_all(dir);
}
