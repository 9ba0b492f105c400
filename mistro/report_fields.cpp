/*
 * Pads unit names and builds number templates by counting characters, with no state of its own.
 */
#include "report_fields.h"

namespace mistro {

std::string figure(int width, int decimals) {
    // The point takes one position, so `width` must exceed `decimals`, or the count turns
    // negative.
    return std::string(static_cast<std::size_t>(width - decimals - 1), '#') + "." +
           std::string(static_cast<std::size_t>(decimals), '#');
}

std::string right_aligned(const std::string& text, int width) {
    const auto n = static_cast<std::size_t>(width);
    return text.size() >= n ? text : std::string(n - text.size(), ' ') + text;
}

std::string left_aligned(const std::string& text, int width) {
    const auto n = static_cast<std::size_t>(width);
    return text.size() >= n ? text : text + std::string(n - text.size(), ' ');
}

}  // namespace mistro
