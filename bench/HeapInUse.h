#pragma once

#include <malloc.h>

#include <cstddef>

// Bytes the heap hands out at the moment, including blocks mapped on their own.
inline std::size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}
