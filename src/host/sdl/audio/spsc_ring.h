#pragma once
// A lock-free ring between one producer (the program thread) and one consumer
// (the audio callback). Neither side ever waits, locks or allocates.
#include <array>
#include <atomic>
#include <cstddef>

namespace kestravon::host::sdl {

template <typename T, std::size_t Capacity>
class SpscRing {
    static_assert(Capacity > 0 && (Capacity & (Capacity - 1)) == 0, "capacity must be a power of two");

public:
    static constexpr std::size_t capacity = Capacity;

    // Producer: appends as many of the values as fit; returns how many did.
    std::size_t push(const T* values, std::size_t count) {
        const std::size_t tail = tail_.load(std::memory_order_relaxed);
        const std::size_t head = head_.load(std::memory_order_acquire);
        const std::size_t room = Capacity - (tail - head);
        const std::size_t n = count < room ? count : room;
        for (std::size_t i = 0; i < n; ++i) buffer_[(tail + i) & mask] = values[i];
        tail_.store(tail + n, std::memory_order_release);
        return n;
    }

    // Consumer: takes up to count values; returns how many it took.
    std::size_t pop(T* out, std::size_t count) {
        const std::size_t head = head_.load(std::memory_order_relaxed);
        const std::size_t tail = tail_.load(std::memory_order_acquire);
        const std::size_t available = tail - head;
        const std::size_t n = count < available ? count : available;
        for (std::size_t i = 0; i < n; ++i) out[i] = buffer_[(head + i) & mask];
        head_.store(head + n, std::memory_order_release);
        return n;
    }

    // Consumer: the oldest value, left in the ring; null when it is empty.
    const T* front() const {
        const std::size_t head = head_.load(std::memory_order_relaxed);
        if (tail_.load(std::memory_order_acquire) == head) return nullptr;
        return &buffer_[head & mask];
    }

    // Either side: values waiting (a snapshot). The head is read first so
    // the difference can never go below zero.
    std::size_t size() const {
        const std::size_t head = head_.load(std::memory_order_acquire);
        return tail_.load(std::memory_order_acquire) - head;
    }

private:
    static constexpr std::size_t mask = Capacity - 1;
    std::array<T, Capacity> buffer_{};
    // Free-running counts; their difference is the fill level.
    alignas(64) std::atomic<std::size_t> head_{0};
    alignas(64) std::atomic<std::size_t> tail_{0};
};

}  // namespace kestravon::host::sdl
