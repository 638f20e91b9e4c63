#pragma once

#include <span>
#include <type_traits>
#include <vector>

// The entries of a view (a path's points or types) as a vector, to keep, or to compare with the
// failure printing them.
template <class T> std::vector<std::remove_const_t<T>> Listed(std::span<T> view)
{
    return {view.begin(), view.end()};
}
