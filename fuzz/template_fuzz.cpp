// Fuzz target: the report printer's templates and numbers. The input is a template
// (up to the first zero byte) and the items of one print statement: per item a
// kind byte, even for a number (the next four bytes the float's bits) and odd for
// a text (the next byte its length); the top bit of the last kind byte ends the
// statement with ";" instead of a line end. A statement that fails must write
// nothing of itself, and every number's exact decimal digits must be the value
// of its float.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/errors.h"
#include "testing/memory_target.h"
#include "report/printer.h"

namespace {

// The exact decimal digits of a finite float as the C library writes them (a float
// is a double exactly, and every float has at most 149 decimals).
telai::ExactDecimal library_digits(float v) {
    char text[256];
    std::snprintf(text, sizeof text, "%.160f", static_cast<double>(v));
    telai::ExactDecimal e;
    std::string digits;
    int decimals = -1;   // digits after the point so far
    for (const char* c = text; *c; ++c) {
        if (*c == '-') continue;
        if (*c == '.') { decimals = 0; continue; }
        digits += *c;
        if (decimals >= 0) ++decimals;
    }
    e.exp10 = -decimals;
    while (digits.size() > 1 && digits.back() == '0') { digits.pop_back(); ++e.exp10; }
    const std::size_t first = digits.find_first_not_of('0');
    e.digits = first == std::string::npos ? "0" : digits.substr(first);
    if (e.digits == "0") e.exp10 = 0;
    e.negative = v < 0.0f;
    return e;
}

void check_exact_decimal(float v) {
    if (!std::isfinite(v)) return;
    const telai::ExactDecimal mine = telai::exact_decimal(v), library = library_digits(v);
    if (mine.digits != library.digits || mine.exp10 != library.exp10 || mine.negative != library.negative)
        __builtin_trap();
    telai::free_format_number(v);
}

// One print statement through the template on `target`: everything or nothing.
void print_all_or_nothing(telai::testing::MemoryTarget& target, const std::string& tmpl,
                          const std::vector<telai::Item>& items, telai::Sep last) {
    const std::string before = target.out;
    try {
        telai::print_using(target, tmpl, items, last);
    } catch (const telai::FatalError&) {
        if (target.out != before) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::uint8_t* end = data + size;
    const std::uint8_t* zero = static_cast<const std::uint8_t*>(std::memchr(data, 0, size));
    const std::string tmpl(reinterpret_cast<const char*>(data), zero ? zero - data : size);
    const std::uint8_t* p = zero ? zero + 1 : end;
    std::vector<telai::Item> items;
    telai::Sep last = telai::Sep::end;
    while (p < end && items.size() < 16) {
        const std::uint8_t kind = *p++;
        last = kind & 0x80u ? telai::Sep::semicolon : telai::Sep::end;
        if (kind % 2 == 0) {
            float v = 0.0f;
            const std::size_t n = static_cast<std::size_t>(end - p) < sizeof v ? static_cast<std::size_t>(end - p) : sizeof v;
            std::memcpy(&v, p, n);
            p += n;
            check_exact_decimal(v);
            items.emplace_back(v);
        } else {
            const std::size_t wanted = p < end ? *p++ : 0;
            const std::size_t n = wanted < static_cast<std::size_t>(end - p) ? wanted : static_cast<std::size_t>(end - p);
            items.emplace_back(std::string(reinterpret_cast<const char*>(p), n));
            p += n;
        }
    }
    telai::testing::MemoryTarget unit, console(80);
    for (telai::testing::MemoryTarget* target : {&unit, &console}) {
        print_all_or_nothing(*target, tmpl, items, last);
        print_all_or_nothing(*target, tmpl, items, telai::Sep::comma);   // a statement that continues the line
    }
    return 0;
}
