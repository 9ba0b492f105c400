// Every way a user may write a mix of a program's switches: each subset of them in
// every order, each switch in each of its spellings, written together ("/si/C") and
// apart ("/SI", "/c"), in mixed letter case. The switches are found by a plain
// substring test on the command tail, so one spelling must never select another
// switch, whatever stands beside it.
#pragma once
#include <cctype>
#include <set>
#include <string>
#include <vector>

namespace telai::testing {

struct Switch {
    std::string name;                    // what it selects ("SI", "C")
    std::vector<std::string> spellings;  // {"/SI", "/I"}
};

struct SwitchMix {
    std::vector<std::string> args;       // the command line after the program name
    std::set<std::string> selected;      // names of the switches it holds
};

namespace detail {

inline std::string in_case(const std::string& text, bool small) {
    std::string out = text;
    for (char& c : out) c = static_cast<char>(small ? std::tolower(c) : std::toupper(c));
    return out;
}

// Extend the ordered choice `chosen` (spellings) by every unused switch.
inline void extend(const std::vector<Switch>& switches, std::vector<bool>& used, std::vector<std::string>& chosen,
                   std::set<std::string>& names, std::vector<SwitchMix>& mixes) {
    std::vector<std::string> together_small(1), apart_capital;
    for (std::size_t n = 0; n < chosen.size(); ++n) {
        together_small[0] += in_case(chosen[n], n % 2 == 0);
        apart_capital.push_back(in_case(chosen[n], n % 2 == 1));
    }
    if (chosen.empty()) together_small.clear();
    mixes.push_back({together_small, names});
    if (chosen.size() > 0) mixes.push_back({apart_capital, names});
    for (std::size_t s = 0; s < switches.size(); ++s) {
        if (used[s]) continue;
        used[s] = true;
        names.insert(switches[s].name);
        for (const std::string& spelling : switches[s].spellings) {
            chosen.push_back(spelling);
            extend(switches, used, chosen, names, mixes);
            chosen.pop_back();
        }
        names.erase(switches[s].name);
        used[s] = false;
    }
}

}  // namespace detail

inline std::vector<SwitchMix> switch_mixes(const std::vector<Switch>& switches) {
    std::vector<SwitchMix> mixes;
    std::vector<bool> used(switches.size(), false);
    std::vector<std::string> chosen;
    std::set<std::string> names;
    detail::extend(switches, used, chosen, names, mixes);
    return mixes;
}

}  // namespace telai::testing
