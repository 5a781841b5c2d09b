// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

#include <exception>
#include <string>

// The program's own errors. Core code throws them; a window command catches them at its
// boundary and shows message() to the user.
class TrelissoError : public std::exception {
 public:
  explicit TrelissoError(QString message) : msg_(std::move(message)), utf8_(msg_.toStdString()) {}
  const QString& message() const noexcept { return msg_; }
  const char* what() const noexcept override { return utf8_.c_str(); }

 private:
  QString msg_;
  std::string utf8_;
};

// A file that cannot be found, read or written.
class FileError : public TrelissoError {
  using TrelissoError::TrelissoError;
};
// A file whose content is not in the expected format.
class FormatError : public TrelissoError {
  using TrelissoError::TrelissoError;
};
// Text that is not the number or time it should be.
class ConversionError : public TrelissoError {
  using TrelissoError::TrelissoError;
};
// An index outside a list.
class IndexError : public TrelissoError {
  using TrelissoError::TrelissoError;
};
