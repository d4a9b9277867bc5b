#pragma once

#include <QString>

#include <stdexcept>

namespace quor {

// An error of the browser that an element action does not swallow (ClickOnLink,
// SubmitForm). It ends the run: it is not caught by the steps or the activities, only
// by the command that started the run (Cycle), which shows its text and leaves the
// buttons as they are.
class PageError : public std::runtime_error {
public:
    explicit PageError(const QString &what)
        : std::runtime_error(what.toStdString())
    { }
    QString text() const { return QString::fromStdString(what()); }
};

} // namespace quor
