// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbench/commandRunner.h"

#include <QString>
#include <exception>

#include "common/errors.h"
#include "platform/dialogs.h"

// Calls the command and turns what it throws into an error box: TrelissoError is matched first for
// its own message(), other standard exceptions give what(), read as local 8-bit text.
void runGuarded(IDialogs& dialogs, QWidget* parent, const std::function<void()>& command) {
  try {
    command();
  } catch (const TrelissoError& error) {
    dialogs.showError(parent, QStringLiteral("Trelisso"), error.message());
  } catch (const std::exception& error) {
    dialogs.showError(parent, QStringLiteral("Trelisso"), QString::fromLocal8Bit(error.what()));
  }
}
