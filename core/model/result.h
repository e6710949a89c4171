#pragma once
// What an operation that can fail gives back: success, a failure with the message that
// says what was wrong, or a cancel (stopped at the user's request, which is neither done
// nor an error to show). Callers read `if (!result) show(result.error());`, and check
// cancelled() first where a cancel is possible. ResultOf<T> is the same with the value
// the operation gives back on success.

#include <QString>

#include <utility>

namespace rollvane {

class [[nodiscard]] Result {
public:
    // Success.
    Result() = default;

    // A failure; the message is what the user is shown, so it is never empty.
    static Result Failure(QString message) {
        Result result;
        result.state_ = State::Failed;
        result.error_ = message.isEmpty() ? QStringLiteral("failed") : std::move(message);
        return result;
    }
    // Stopped at the user's request; nothing to report.
    static Result Cancelled() {
        Result result;
        result.state_ = State::Cancelled;
        result.error_ = QStringLiteral("cancelled");
        return result;
    }

    bool ok() const { return state_ == State::Ok; }
    bool failed() const { return state_ == State::Failed; }
    bool cancelled() const { return state_ == State::Cancelled; }
    explicit operator bool() const { return ok(); }

    // What was wrong ("cancelled" for a cancel); empty on success.
    const QString& error() const { return error_; }

private:
    enum class State { Ok, Failed, Cancelled };
    State state_ = State::Ok;
    QString error_;
};

// A Result with what the operation gives back on success. Made from the value (success)
// or from a failed or cancelled Result; the value of one that is not ok() is T's default.
template <typename T> class [[nodiscard]] ResultOf : public Result {
public:
    ResultOf(T value)
        : value_(std::move(value)) {}
    ResultOf(Result notDone)
        : Result(std::move(notDone)) {}

    const T& value() const { return value_; }
    T& value() { return value_; }
    const T* operator->() const { return &value_; }
    T* operator->() { return &value_; }
    const T& operator*() const { return value_; }

private:
    T value_{};
};

} // namespace rollvane
