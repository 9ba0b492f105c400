// The graphics modes the virtual adapter accepts, set for one test and restored
// after it (TELAI_SCREEN_MODES; no value: the setting unset, every mode accepted).
#pragma once
#include <optional>
#include <string>

#include "testing/run_binary.h"

namespace telai::testing {

struct ScreenModes : ScopedSetting {
    explicit ScreenModes(const std::optional<std::string>& modes)
        : ScopedSetting("TELAI_SCREEN_MODES", modes ? modes->c_str() : nullptr) {}
};

}  // namespace telai::testing
