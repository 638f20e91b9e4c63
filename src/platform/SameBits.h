#pragma once

#include <bit>
#include <cstdint>
#include <vector>

namespace platform
{

// Whether two values are the same down to their bits: shared attribute values must write the
// same bytes as the ones they stand for, so 0 and -0 differ and a NaN equals itself.
template <class T> bool SameBits(const T &a, const T &b)
{
    return a == b;
}
inline bool SameBits(float a, float b)
{
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}
inline bool SameBits(const std::vector<float> &a, const std::vector<float> &b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!SameBits(a[i], b[i]))
            return false;
    }
    return true;
}

} // namespace platform
