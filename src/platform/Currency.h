#pragma once

#include <cstdint>

// A fixed-point amount with four decimal places, kept as a whole number of ten-thousandths.
struct Currency {
    std::int64_t tenThousandths = 0;

    friend bool operator==(const Currency&, const Currency&) = default;
};
