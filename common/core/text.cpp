/*
 * Changes case by ASCII ranges alone, without the locale, so the bytes of UTF-8 accented letters
 * stay as they are.
 */
#include "core/text.h"

namespace telai {

std::string capitals(std::string text) {
    for (char& c : text) if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

std::string small_letters(std::string text) {
    for (char& c : text) if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

}  // namespace telai
