#include "report/output_unit.h"

#include <gtest/gtest.h>

namespace {

using Words = std::vector<std::string>;

TEST(CommandWords, SplitAsAShellSplitsThemWithNothingExpanded) {
    struct Case { const char* line; Words words; };
    const Case cases[] = {
        {"lp -o raw", {"lp", "-o", "raw"}},
        {"  lp\t-o  raw  ", {"lp", "-o", "raw"}},
        {"/bin/sh -c \"exit 3\"", {"/bin/sh", "-c", "exit 3"}},
        {"sh -c 'cat > \"a b\"'", {"sh", "-c", "cat > \"a b\""}},
        {"tee a\\ b", {"tee", "a b"}},
        {"tee \"x\\\"y\" \"x\\qy\"", {"tee", "x\"y", "x\\qy"}},
        {"tee 'x\\y'", {"tee", "x\\y"}},
        {"tee pre\"fisso \"'e suffisso'", {"tee", "prefisso e suffisso"}},
        {"tee \"\" ''", {"tee", "", ""}},
        {"echo $HOME `id`", {"echo", "$HOME", "`id`"}},
        {"tee a\\\nb", {"tee", "ab"}},
        {"tee a\\", {"tee", "a\\"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        const auto words = telai::command_words(c.line);
        ASSERT_TRUE(words.has_value()) << c.line;
        EXPECT_EQ(*words, c.words) << c.line;
    }
}

TEST(CommandWords, AnUnclosedQuoteIsNoCommand) {
    for (const char* line : {"sh -c \"exit 3", "sh -c 'exit 3", "tee \"a\\\""})
        EXPECT_FALSE(telai::command_words(line).has_value()) << line;
}

}  // namespace
