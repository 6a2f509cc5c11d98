// Buffers a pass empties and keeps for its next run, so that the pass allocates nothing once they
// have grown. A pass nested in another finds the spare already taken and makes do with a new one.
#pragma once

#include <utility>
#include <vector>

namespace platform {

template <class T> std::vector<T> TakeSpare(std::vector<T>& spare) {
    return std::exchange(spare, {});
}

// Empties `used` and keeps whichever of the two buffers has the larger capacity.
template <class T> void GiveBackSpare(std::vector<T>& spare, std::vector<T>& used) {
    used.clear();
    if (used.capacity() > spare.capacity()) spare.swap(used);
}

} // namespace platform
