#include "seismic_figures.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "data_text.h"

namespace catena {

double decimal_value(float v) { return std::strtod(number_text(v).c_str(), nullptr); }

std::string fixed(double v, int decimals) {
    if (!std::isfinite(v)) return std::isnan(v) ? "nan" : (v < 0 ? "-inf" : "inf");
    // Every digit of the double (glibc writes the exact value at any precision),
    // then the digit string rounded by hand: printf would round ties to even.
    std::vector<char> exact(1200);   // 309 whole digits at most, the point, 800 decimals
    const int length = std::snprintf(exact.data(), exact.size(), "%.800f", std::fabs(v));
    std::string digits(exact.data(), static_cast<std::size_t>(length));
    const std::size_t point = digits.find('.');
    std::string whole = digits.substr(0, point);
    std::string part = digits.substr(point + 1, static_cast<std::size_t>(decimals));
    if (digits[point + 1 + static_cast<std::size_t>(decimals)] >= '5') {
        std::string all = whole + part;
        std::size_t i = all.size();
        while (i > 0 && all[i - 1] == '9') all[--i] = '0';
        if (i == 0) all.insert(all.begin(), '1');
        else ++all[i - 1];
        whole = all.substr(0, all.size() - part.size());
        part = all.substr(all.size() - part.size());
    }
    const bool zero = whole.find_first_not_of('0') == std::string::npos && part.find_first_not_of('0') == std::string::npos;
    return std::string(v < 0 && !zero ? "-" : "") + whole + (decimals > 0 ? "." + part : "");
}

std::string shortest(double v) {
    char text[64];
    return std::string(text, std::to_chars(text, text + sizeof text, v).ptr);
}

int decimals_apart(double a, double b, int decimals) {
    while (decimals < 6 && fixed(a, decimals) == fixed(b, decimals)) ++decimals;
    return decimals;
}

}  // namespace catena
