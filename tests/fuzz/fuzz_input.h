#pragma once
// Reads typed values off a fuzzer's byte string; past the end every read
// gives 0.

#include <cstddef>
#include <cstdint>
#include <cstring>

class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    template <typename T>
    T Take()
    {
        T value{};
        const std::size_t n = sizeof(T) <= size_ - pos_ ? sizeof(T) : size_ - pos_;
        std::memcpy(&value, data_ + pos_, n);
        pos_ += n;
        return value;
    }
    // An integer in [lo, hi].
    std::int32_t Range(std::int32_t lo, std::int32_t hi)
    {
        const std::uint32_t span = static_cast<std::uint32_t>(hi - lo) + 1u;
        const std::uint32_t raw = Take<std::uint32_t>();
        return span == 0 ? static_cast<std::int32_t>(raw) : lo + static_cast<std::int32_t>(raw % span);
    }
    bool Empty() const { return pos_ >= size_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};
