#pragma once
// A lock-free ring of samples between one producer (the program thread) and
// one consumer (the audio callback). Neither side ever waits or locks.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace kestravon::host::sdl {

template <std::size_t Capacity>
class SampleRing {
    static_assert(Capacity > 0 && (Capacity & (Capacity - 1)) == 0, "capacity must be a power of two");

public:
    static constexpr std::size_t capacity = Capacity;

    // Producer: appends as many of the samples as fit; returns how many did.
    std::size_t push(const std::int16_t* samples, std::size_t count) {
        const std::size_t tail = tail_.load(std::memory_order_relaxed);
        const std::size_t head = head_.load(std::memory_order_acquire);
        const std::size_t room = Capacity - (tail - head);
        const std::size_t n = count < room ? count : room;
        for (std::size_t i = 0; i < n; ++i) buffer_[(tail + i) & mask] = samples[i];
        tail_.store(tail + n, std::memory_order_release);
        return n;
    }

    // Consumer: takes up to count samples; returns how many it took.
    std::size_t pop(std::int16_t* out, std::size_t count) {
        const std::size_t head = head_.load(std::memory_order_relaxed);
        const std::size_t tail = tail_.load(std::memory_order_acquire);
        const std::size_t available = tail - head;
        const std::size_t n = count < available ? count : available;
        for (std::size_t i = 0; i < n; ++i) out[i] = buffer_[(head + i) & mask];
        head_.store(head + n, std::memory_order_release);
        return n;
    }

    // Either side: samples waiting (a snapshot). The head is read first so
    // the difference can never go below zero.
    std::size_t size() const {
        const std::size_t head = head_.load(std::memory_order_acquire);
        return tail_.load(std::memory_order_acquire) - head;
    }

private:
    static constexpr std::size_t mask = Capacity - 1;
    std::array<std::int16_t, Capacity> buffer_{};
    // Free-running counts; their difference is the fill level.
    alignas(64) std::atomic<std::size_t> head_{0};
    alignas(64) std::atomic<std::size_t> tail_{0};
};

}  // namespace kestravon::host::sdl
