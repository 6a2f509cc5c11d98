// A first-in first-out queue in one buffer that wraps around: unlike a deque, taking from the front
// and adding at the back allocate nothing once the buffer has grown to the longest queue seen.
#pragma once

#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace platform {

template <class T> class RingQueue {
public:
    bool empty() const { return count_ == 0; }
    size_t size() const { return count_; }
    T& front() { return slots_[head_]; }
    const T& operator[](size_t i) const { return slots_[(head_ + i) % slots_.size()]; }

    template <class... Args> void emplace_back(Args&&... args) {
        if (count_ == slots_.size()) Grow(slots_.empty() ? 8 : slots_.size() * 2);
        slots_[(head_ + count_) % slots_.size()] = T(std::forward<Args>(args)...);
        ++count_;
    }
    void pop_front() {
        slots_[head_] = T();
        head_ = (head_ + 1) % slots_.size();
        --count_;
    }
    // Room for `n` without growing.
    void reserve(size_t n) {
        if (n > slots_.size()) Grow(n);
    }
    void clear() {
        while (!empty())
            pop_front();
        head_ = 0;
    }

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        const_iterator() = default;
        const_iterator(const RingQueue* queue, size_t index) : queue_(queue), index_(index) {}
        const T& operator*() const { return (*queue_)[index_]; }
        const_iterator& operator++() {
            ++index_;
            return *this;
        }
        const_iterator operator++(int) { return {queue_, index_++}; }
        bool operator==(const const_iterator& other) const { return index_ == other.index_; }

    private:
        const RingQueue* queue_ = nullptr;
        size_t index_ = 0;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, count_}; }

private:
    // The queue unrolled to the start of a larger buffer.
    void Grow(size_t slots) {
        std::vector<T> larger(slots);
        for (size_t i = 0; i < count_; ++i)
            larger[i] = std::move(slots_[(head_ + i) % slots_.size()]);
        slots_.swap(larger);
        head_ = 0;
    }

    std::vector<T> slots_;
    size_t head_ = 0, count_ = 0;
};

} // namespace platform
