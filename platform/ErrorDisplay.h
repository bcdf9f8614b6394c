#pragma once
// The default error display: what a handler's uncaught error ends in.

#include <functional>
#include <string>

#include <QString>

namespace lex {

// The text as shown: a full stop is added when it does not end in one.
QString errorDisplayText(const std::string& message);

// A message box titled "Lexarbor" with an error icon and an OK button,
// opened as soon as the message loop next turns (after the handler and the
// signal that ran it have returned).
void showDefaultError(const std::string& message);

// Tests catch what would be shown instead of opening a modal box.
void setErrorSinkForTesting(std::function<void(const QString&)> sink);

// Runs a handler; whatever it throws ends at the default error display.
// Qt must never see an exception leave a slot.
template <typename Handler>
void guarded(Handler&& handler) noexcept
{
    try {
        handler();
    } catch (const std::exception& e) {
        showDefaultError(e.what());
    } catch (...) {
        showDefaultError("Unknown error");
    }
}

}  // namespace lex
