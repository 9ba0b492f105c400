// Looking for lines and texts in what a run wrote.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace telai::testing {

// Index of the first line equal to `line` at or after `from`, or -1.
inline long find_line(const std::vector<std::string>& lines, const std::string& line, long from = 0) {
    for (long i = from < 0 ? 0 : from; i < static_cast<long>(lines.size()); ++i)
        if (lines[static_cast<std::size_t>(i)] == line) return i;
    return -1;
}

inline bool has_line(const std::vector<std::string>& lines, const std::string& line) {
    return find_line(lines, line) >= 0;
}

inline bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// How many times `part` stands in `text` (overlapping occurrences counted).
inline std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The console's text with the lines it wrapped at its 80th column joined again:
// a stop note naming two long file names stands on one line.
inline std::string unwrapped(const std::string& console) {
    std::string out;
    std::size_t start = 0;
    for (std::size_t end = console.find('\n'); end != std::string::npos; end = console.find('\n', start)) {
        out.append(console, start, end - start);
        if (end - start != 80) out += '\n';
        start = end + 1;
    }
    out.append(console, start, std::string::npos);
    return out;
}

}  // namespace telai::testing
