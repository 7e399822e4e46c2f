// Large arrays that start a few cache lines into their storage.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

namespace ecs::detail {

// Equal large arrays allocated one after the other start at the same offset
// within a page, so walking them side by side (the member tables of the
// groups one change touches) puts their lines into the same cache sets. An
// array of at least kSpreadFrom bytes therefore starts `colour` cache lines
// (0 to kColours - 1) into its storage; the owner picks the colour.
template <class T>
class SpreadArray {
public:
    static constexpr std::size_t kLine = 64;
    static constexpr std::size_t kColours = 16;
    static constexpr std::size_t kSpreadFrom = std::size_t{16} * 1024;

    SpreadArray() = default;
    // `size` value-initialised elements.
    SpreadArray(std::size_t size, std::size_t colour) {
        // T may be a pointer: its own size is what is meant.
        // NOLINTBEGIN(bugprone-sizeof-expression)
        const std::size_t shift =
            size * sizeof(T) >= kSpreadFrom ? colour % kColours * kLine / sizeof(T) : std::size_t{0};
        // NOLINTEND(bugprone-sizeof-expression)
        storage_ = std::make_unique<T[]>(size + shift);
        data_ = storage_.get() + shift;
    }

    T* get() const noexcept { return data_; }
    T& operator[](std::size_t index) const noexcept { return data_[index]; }
    explicit operator bool() const noexcept { return data_ != nullptr; }

    friend void swap(SpreadArray& a, SpreadArray& b) noexcept {
        std::swap(a.storage_, b.storage_);
        std::swap(a.data_, b.data_);
    }
    SpreadArray(SpreadArray&& other) noexcept
        : storage_(std::move(other.storage_))
        , data_(std::exchange(other.data_, nullptr)) {}
    SpreadArray& operator=(SpreadArray&& other) noexcept {
        storage_ = std::move(other.storage_);
        data_ = std::exchange(other.data_, nullptr);
        return *this;
    }
    SpreadArray(const SpreadArray&) = delete;
    SpreadArray& operator=(const SpreadArray&) = delete;
    ~SpreadArray() = default;

private:
    std::unique_ptr<T[]> storage_;
    T* data_ = nullptr;
};

// A colour for the arrays of the object at `owner`, from its address.
inline std::size_t ColourOf(const void* owner) noexcept {
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): only the address's value is used
    return reinterpret_cast<std::uintptr_t>(owner) / 64;
}

} // namespace ecs::detail
