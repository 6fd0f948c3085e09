#pragma once
// The frame time percentiles the frame benchmarks report.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace bench {

// The value below which `share` of the values lie; 0 for no values.
inline double Percentile(std::vector<double> values, double share) {
    if (values.empty()) {
        return 0.0;
    }
    const size_t at =
        std::min(values.size() - 1, static_cast<size_t>(share * static_cast<double>(values.size())));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
    return values[at];
}

}  // namespace bench
