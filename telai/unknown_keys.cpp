/*
 * Gathers the unknown keys of one table after another and then reports them together. Each check
 * call appends to keys_ without throwing for what it finds, so report has to come after the last
 * check. The hint beside a key comes from nearest_key, which ranks the known keys by edit
 * distance.
 */
#include "unknown_keys.h"

#include <algorithm>

#include "failures.h"

namespace catena {

namespace {

char small(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The optimal string alignment distance: changes, insertions, deletions and swaps
// of two neighbours, each one edit; letter case is not a difference.
std::size_t edits(std::string_view a, std::string_view b) {
    // d[i][j] is the distance between the first i bytes of a and the first j of b; the extra row
    // and column stand for the empty prefix.
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i)
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t change = small(a[i - 1]) == small(b[j - 1]) ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
            // Two crossed neighbours cost one edit instead of two changes: "acrico" is 1 away from
            // "carico".
            if (i > 1 && j > 1 && small(a[i - 1]) == small(b[j - 2]) && small(a[i - 2]) == small(b[j - 1]))
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

}  // namespace

std::string nearest_key(std::string_view key, const std::vector<std::string_view>& known) {
    const std::size_t allowed = key.size() >= 5 ? 2 : 1;
    std::string nearest;
    // Starting one above the limit makes e < best refuse keys too far off; on a tie the earlier
    // known key stays. "carichi" has 7 letters, so 2 edits are allowed, and "carico" is just 2
    // away.
    std::size_t best = allowed + 1;
    for (std::string_view k : known) {
        const std::size_t e = edits(key, k);
        if (e < best) {
            best = e;
            nearest = k;
        }
    }
    return nearest;
}

void UnknownKeys::check(const toml::table& table, const std::vector<std::string_view>& known,
                        const std::string& owner) {
    for (auto&& [key, value] : table) {
        const std::string_view name = key.str();
        // Case counts here, though not in the distance: "Carico" is unknown and gets "carico" as
        // its hint.
        if (std::find(known.begin(), known.end(), name) != known.end()) continue;
        const std::string nearest = nearest_key(name, known);
        keys_.push_back({static_cast<long>(key.source().begin.line),
                         "\"" + std::string(name) + "\"" + owner + (nearest.empty() ? "" : ": forse \"" + nearest + "\"?")});
    }
}

void UnknownKeys::report(const std::string& file) const {
    if (keys_.empty()) return;
    // The lines below count on bad_input not returning; otherwise a single key would get the
    // plural text.
    if (keys_.size() == 1) bad_input(file, keys_.front().line, "chiave sconosciuta " + keys_.front().text);
    std::vector<Key> keys = keys_;
    // toml::table runs through its keys in alphabetical order, so the file's order has to be
    // restored by line.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.line < b.line; });
    std::string text = file + ": " + std::to_string(keys.size()) + " chiavi sconosciute";
    for (const Key& k : keys) text += "\n    riga " + std::to_string(k.line) + ": " + k.text;
    throw BadInput(text);
}

}  // namespace catena
