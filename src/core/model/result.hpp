#pragma once

#include <cstdlib>
#include <type_traits>
#include <utility>
#include <variant>

namespace quillmere {

// The failure half of a Result, spelled out so that a Result whose value and error
// types are the same still reads unambiguously: `return Failure{error};`.
template <class E>
struct Failure {
    E error;
};
template <class E>
Failure(E) -> Failure<E>;

// A value or the reason there is none. Failures cross subsystem lines as these, never as exceptions.
template <class T, class E>
class Result {
public:
    Result(T value) : storage_(std::in_place_index<0>, std::move(value)) {}
    template <class F, std::enable_if_t<std::is_constructible_v<E, F>, int> = 0>
    Result(Failure<F> failure) : storage_(std::in_place_index<1>, std::move(failure.error)) {}

    bool ok() const { return storage_.index() == 0; }
    explicit operator bool() const { return ok(); }

    // Reading the value of a failure (or the error of a success) is a programming error.
    T& value() & { return checked<0>(); }
    const T& value() const& { return checked<0>(); }
    T&& value() && { return std::move(checked<0>()); }
    const E& error() const { return checked<1>(); }

    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }


    friend bool operator==(const Result&, const Result&) = default;

private:
    template <std::size_t I>
    auto& checked() {
        if (storage_.index() != I) std::abort();
        return std::get<I>(storage_);
    }
    template <std::size_t I>
    const auto& checked() const {
        if (storage_.index() != I) std::abort();
        return std::get<I>(storage_);
    }

    std::variant<T, E> storage_;
};

}  // namespace quillmere
