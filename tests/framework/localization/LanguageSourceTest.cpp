/*
 * These tests check the parser for localisation sources and then the shipped data itself. A source
 * lists its languages, and each term holds one text per language in the same order, so a
 * language's index selects its text. The first tests use small inline sources for lookups and
 * error messages. The later ones read the game's asset files and fail when a key lacks a text in
 * some language or a quote does not split in two.
 */
#include "framework/localization/LanguageSource.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/data/Json.h"

using BrineFramework::LanguageSource;

TEST(LanguageSource, ReadsLanguagesAndOneTextPerLanguageForEachTerm) {
    const auto source = LanguageSource::Parse(R"({
        "languages": [{"name": "English", "code": "en"}, {"name": "Simplified Chinese", "code": "zh-CN"}],
        "terms": {"Level": ["Level", "关卡"], "Half": ["Half", null]}})");
    ASSERT_TRUE(source.ok()) << source.error();
    EXPECT_EQ(source.value().IndexOf("Simplified Chinese"), 1);
    EXPECT_EQ(source.value().IndexOf("French"), -1);
    EXPECT_EQ(*source.value().Translation("Level", 1), "关卡");
    // A null text is accepted when parsing and the term still counts, but looking it up gives the
    // same null pointer as an unknown term or a language index out of range.
    EXPECT_EQ(source.value().Translation("Half", 1), nullptr);
    EXPECT_EQ(source.value().Translation("Level", 2), nullptr);
    EXPECT_EQ(source.value().Translation("Nope", 0), nullptr);
    EXPECT_EQ(source.value().TermCount(), 2);
}

TEST(LanguageSource, MalformedSourcesSayWhatIsWrong) {
    // The second entry of each pair is only a part of the expected message, so the wording around
    // it may change. Several cases give no language code and still get as far as the check of
    // their terms, so the code may be left out, but a code that is not a text is refused.
    const std::pair<const char*, const char*> cases[] = {
        {"{", "parse"},
        {"[]", "non-empty list \"languages\""},
        {R"({"languages": [{"code": "en"}], "terms": {}})", "every language needs a name"},
        {R"({"languages": [{"name": "A"}, {"name": "A"}], "terms": {}})", "language A is listed twice"},
        {R"({"languages": [{"name": "A"}]})", "object \"terms\""},
        {R"({"languages": [{"name": "A"}], "terms": {"T": ["x", "y"]}})", "term T: expected 1 texts"},
        {R"({"languages": [{"name": "A"}], "terms": {"T": [3]}})", "term T: a text is neither"},
        {R"({"languages": [{"name": "A", "code": 5}], "terms": {}})", "wrong kind"},
    };
    for (const auto& [text, reason] : cases) {
        SCOPED_TRACE(text);
        const auto source = LanguageSource::Parse(text);
        // The error text may only be read from a failed result, so the test stops here if a bad
        // source was accepted.
        ASSERT_FALSE(source.ok());
        EXPECT_NE(source.error().find(reason), std::string::npos) << source.error();
    }
}

namespace {

// Returns the whole file unchanged, read in binary mode from the source tree. A file that cannot
// be opened gives an empty text, which then shows up as a parse failure in the caller.
std::string ReadShipped(const std::string& relative) {
    std::ifstream in(std::filesystem::path(MAHJONG_SOURCE_DIR) / "assets" / "GameRes" / relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The localisation keys of the configuration tables' text fields.
std::vector<std::string> ConfigKeys() {
    // Each table is paired with the fields whose values are localisation keys. A new text field
    // has to be added here before its keys are checked.
    const std::pair<const char*, std::vector<const char*>> tables[] = {
        {"Configs/game_tbgamebgshow.json", {"name", "name2", "desc", "countryName"}},
        {"Configs/game_tbshopcfg.json", {"name"}},
    };
    std::vector<std::string> keys;
    for (const auto& [file, fields] : tables) {
        const auto rows = eng::json::Parse(ReadShipped(file));
        EXPECT_TRUE(rows.ok()) << file;
        // An expectation does not stop the function, and the asserting form cannot be used in one
        // that returns a value. Skipping the table by hand avoids reading rows that do not exist
        // and still checks the next table.
        if (!rows.ok()) {
            continue;
        }
        for (const auto& row : rows.value()) {
            for (const char* field : fields) {
                keys.push_back(row.at(field).get<std::string>());
            }
        }
    }
    return keys;
}

} // namespace

TEST(LanguageSource, TheShippedSourceHasEveryKeyTheGameShowsInEveryLanguage) {
    const auto source = LanguageSource::Parse(ReadShipped("Localization/LanguageSource.json"));
    ASSERT_TRUE(source.ok()) << source.error();
    ASSERT_GE(source.value().IndexOf("English"), 0);
    ASSERT_GE(source.value().IndexOf("Simplified Chinese"), 0);
    // The keys come from two places: the configuration tables, and the list below of names given
    // directly. A key that occurs in both is merely checked twice.
    std::vector<std::string> keys = ConfigKeys();
    for (const char* key : {"AdNotLoad",
                            "CommonDlg_1",
                            "DifficultyName",
                            "DifficultyName1",
                            "DifficultyName2",
                            "EnterTheLevelTips1",
                            "EnterTheLevelTips2",
                            "EnterTheLevelTips3",
                            "FamousQuotes13",
                            "ItemUnlock1",
                            "Level",
                            "LevelName",
                            "LevelFailDes1",
                            "LevelFailDes2",
                            "UIActivityLevelPassRewardTips1",
                            "UIActivityLevelPassRewardTips2",
                            "UIActivityLevelPassRewardTips3",
                            "UINetworkDisconnectedDes1",
                            "UINetworkDisconnectedDes2",
                            "UIPhotoAlbumPhotoLockTips",
                            "UI_BrilliantMove",
                            "UI_CarouselActivity_MainPanelButton",
                            "UI_CarouselActivity_MainPanelButton2",
                            "UI_CarouselActivity_MainPanelButton5",
                            "UI_CumulativeWins",
                            "UI_EnterNamePanel_Tips1",
                            "UI_EnterNamePanel_Tips2",
                            "UI_Finished",
                            "UndoItem1"}) {
        keys.emplace_back(key);
    }
    for (const std::string& key : keys) {
        // The position in the language list is also the index that the lookup expects, so this
        // loop covers every language the file declares.
        for (std::size_t language = 0; language < source.value().languages().size(); ++language) {
            SCOPED_TRACE(key + " in " + source.value().languages()[language].name);
            // A term that exists but has a null text for this language fails here too, not just a
            // missing term.
            EXPECT_NE(source.value().Translation(key, static_cast<int>(language)), nullptr);
        }
    }
}

TEST(LanguageSource, EveryShippedQuoteSplitsIntoTheSayingAndItsAuthor) {
    const auto source = LanguageSource::Parse(ReadShipped("Localization/LanguageSource.json"));
    ASSERT_TRUE(source.ok()) << source.error();
    // Runs of hyphens or of em dashes; the group keeps the three bytes of an em dash together.
    const std::regex dashes("-+|(?:—)+");
    // Quotes are numbered from 1 and the loop ends at the first number without a term. Numbering
    // therefore has to be free of gaps for later quotes to be checked.
    for (int n = 1; source.value().HasTerm("FamousQuotes" + std::to_string(n)); ++n) {
        for (int language = 0; language < static_cast<int>(source.value().languages().size()); ++language) {
            SCOPED_TRACE("FamousQuotes" + std::to_string(n) + " in language " + std::to_string(language));
            const std::string* quote = source.value().Translation("FamousQuotes" + std::to_string(n), language);
            ASSERT_NE(quote, nullptr);
            // The -1 selects the pieces between the dashes instead of the dashes themselves. A run
            // counts as one separator, so "Saying--Author" gives two pieces, while
            // "Well-known--Author" gives three and fails. Quotes therefore cannot contain a hyphen
            // of their own.
            const std::sregex_token_iterator pieces(quote->begin(), quote->end(), dashes, -1);
            EXPECT_EQ(std::distance(pieces, std::sregex_token_iterator()), 2) << *quote;
        }
    }
}
