// Runs steps that must all happen and keeps the first error for later.
#pragma once

#include <exception>
#include <utility>

namespace ecs::detail {

// Used where one failing observer or removal must not stop the others: every
// step runs, and the first exception is rethrown once they all have.
class FirstError {
public:
    template <class F>
    void Run(F&& step) noexcept {
        try {
            step();
        } catch (...) {
            Keep();
        }
    }

    // Keeps the exception being handled, unless an earlier one is kept.
    void Keep() noexcept {
        if (!error_) {
            error_ = std::current_exception();
        }
    }

    void Rethrow() {
        if (error_) {
            std::rethrow_exception(std::exchange(error_, nullptr));
        }
    }

private:
    std::exception_ptr error_;
};

} // namespace ecs::detail
