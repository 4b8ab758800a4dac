#pragma once
#include <QString>
#include <stdexcept>

namespace db {

// An error raised by the database layer; the message is the engine's own text where there is one.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

} // namespace db
