#include "export/shortest_float.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

namespace {

std::string shortest(float v) {
    char text[telai::shortest_float_room];
    return std::string(text, telai::write_shortest_float(text, v));
}

std::string library(float v) {
    char text[64];
    return std::string(text, std::to_chars(text, text + sizeof text, v).ptr);
}

// The forms that meet at their edges: fixed and scientific, whole numbers past
// 2^24 (all their digits), the smallest and largest floats, zeros of either sign.
TEST(ShortestFloat, WritesTheFormsAsTheLibraryDoes) {
    const struct { float value; const char* text; } cases[] = {
        {0.0f, "0"},           {-0.0f, "-0"},         {0.3f, "0.3"},        {-106.74989f, "-106.74989"},
        {1e10f, "1e+10"},      {1.5e-7f, "1.5e-07"},  {0.0001f, "1e-04"},   {0.00012f, "0.00012"},
        {123000.0f, "123000"}, {1e5f, "1e+05"},      {33554472.0f, "33554472"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {std::numeric_limits<float>::min(), "1.1754944e-38"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {1.0f / 3.0f, "0.33333334"},
    };
    for (const auto& c : cases) EXPECT_EQ(shortest(c.value), c.text) << c.text;
}

// Every exponent, with the first and last significands and a spread between them:
// the whole range of floats is checked by export_bench --every-float.
TEST(ShortestFloat, MatchesTheLibraryOverEveryExponent) {
    for (std::uint32_t exponent = 0; exponent <= 255; ++exponent) {
        for (std::uint32_t step = 0; step < 2048; ++step) {
            const std::uint32_t fraction = step < 1024 ? step : (0x7FFFFFu - (step - 1024)) ^ (step * 2654435761u & 0x3FFC00u);
            for (const std::uint32_t sign : {0u, 1u}) {
                const float v = std::bit_cast<float>(sign << 31 | exponent << 23 | (fraction & 0x7FFFFFu));
                ASSERT_EQ(shortest(v), library(v)) << std::hex << std::bit_cast<std::uint32_t>(v);
            }
        }
    }
}

}  // namespace
