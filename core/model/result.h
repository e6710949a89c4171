#pragma once
// What an operation that can fail gives back: success, or the message that says what was
// wrong. Callers read `if (!result) show(result.error());`.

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
        result.error_ = std::move(message);
        return result;
    }

    bool ok() const { return error_.isEmpty(); }
    explicit operator bool() const { return ok(); }

    // What was wrong; empty on success.
    const QString& error() const { return error_; }

private:
    QString error_;
};

} // namespace rollvane
