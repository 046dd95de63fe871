#pragma once

#include <string>
#include <utility>
#include <variant>

namespace vorlant {

// The outcome of a table operation: success, or the text that tells the user why it
// failed. Table operations report through these instead of throwing, so a caller never
// has to catch anything from this module.
class [[nodiscard]] TableStatus {
public:
    TableStatus() = default;

    // A failure always carries a text; an empty one would read as success.
    static TableStatus Failure(std::string text) {
        TableStatus status;
        status.error_ = text.empty() ? std::string("unknown table error") : std::move(text);
        return status;
    }

    bool Ok() const { return error_.empty(); }
    explicit operator bool() const { return Ok(); }
    const std::string& ErrorText() const { return error_; }

private:
    std::string error_;
};

// A value, or the failure that prevented it.
template <typename T>
class [[nodiscard]] TableResult {
public:
    TableResult(T value)  // NOLINT: implicit by design
        : content_(std::in_place_index<0>, std::move(value)) {}
    TableResult(const TableStatus& failure)  // NOLINT: implicit by design
        : content_(std::in_place_index<1>,
                   failure.Ok() ? TableStatus::Failure("").ErrorText() : failure.ErrorText()) {}

    bool Ok() const { return content_.index() == 0; }
    explicit operator bool() const { return Ok(); }

    T& Value() & { return std::get<0>(content_); }
    const T& Value() const& { return std::get<0>(content_); }
    T&& Value() && { return std::get<0>(std::move(content_)); }
    T* operator->() { return &Value(); }
    const T* operator->() const { return &Value(); }
    T& operator*() & { return Value(); }
    const T& operator*() const& { return Value(); }

    const std::string& ErrorText() const {
        static const std::string kNone;
        return Ok() ? kNone : std::get<1>(content_);
    }
    TableStatus Status() const { return Ok() ? TableStatus() : TableStatus::Failure(ErrorText()); }

private:
    std::variant<T, std::string> content_;
};

}  // namespace vorlant
