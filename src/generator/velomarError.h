#pragma once
#include <QString>

#include <exception>
#include <string>

// Velomar's own error: a short message for a status line. Velomar shows no message
// boxes, so every command catches it and puts message() in its status line.
class VelomarError : public std::exception {
 public:
  explicit VelomarError(QString message) : msg_(std::move(message)), utf8_(msg_.toStdString()) {}
  const QString& message() const noexcept { return msg_; }
  const char* what() const noexcept override { return utf8_.c_str(); }

 private:
  QString msg_;
  std::string utf8_;
};
