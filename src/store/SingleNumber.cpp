#include "store/SingleNumber.h"

#include <charconv>
#include <cmath>

double decimalOfSingle(float value)
{
    if (!std::isfinite(value))
        return 0;
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (written.ec != std::errc())
        return static_cast<double>(value);
    double result = 0;
    if (std::from_chars(buffer, written.ptr, result).ec != std::errc())
        return static_cast<double>(value);
    return result;
}

float singleOfMarks(double value)
{
    if (!std::isfinite(value))
        return 0;
    return static_cast<float>(std::round(value * 10000.0) / 10000.0);
}
