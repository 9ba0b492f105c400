// The keys of the building file that no table knows, gathered from the whole file
// before anything is read, so that the user mends them all in one go; each with
// the nearest key of its own table where one is close ("forse \"carico\"?").
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <toml++/toml.h>

namespace catena {

// The known key nearest to `key` (letter case aside, one edit for a short key,
// two from five letters up): a letter changed, added, dropped or two swapped.
// "" when none is that close.
std::string nearest_key(std::string_view key, const std::vector<std::string_view>& known);

class UnknownKeys {
public:
    // Every key of `table` that is not one of `known`; `owner` names the table
    // as the messages do (" del piano 2", " del telaio \"X1\"", "" at the top).
    void check(const toml::table& table, const std::vector<std::string_view>& known, const std::string& owner);
    // BadInput naming every key gathered, with its line, when there is any: one
    // key on one line, as the other messages; several under one line of the file.
    void report(const std::string& file) const;

private:
    struct Key {
        long line;
        std::string text;   // "\"carichi\" del piano 1: forse \"carico\"?"
    };
    std::vector<Key> keys_;
};

}  // namespace catena
