// Exception classes of the class layer. Each carries its complete message text, in UTF-8,
// ready for the application's error box.
#pragma once

#include <exception>
#include <string>

#include "MessageTexts.h"

class Exception : public std::exception {
public:
  explicit Exception(std::string message) : Message(std::move(message)) {}
  const char* what() const noexcept override { return Message.c_str(); }

  std::string Message;
};

// A file could not be opened, read or closed; ErrorCode is the system's error code.
class EInOutError : public Exception {
public:
  explicit EInOutError(int errorCode)
      : Exception(InOutErrorText(errorCode)), ErrorCode(errorCode) {}

  int ErrorCode;
};

// A file could not be created. Change: what the player changes for a later start to succeed,
// where the folder's own contents refuse every start; empty when a later start may succeed.
class EFCreateError : public Exception {
public:
  explicit EFCreateError(std::string message, std::string change = "")
      : Exception(std::move(message)), Change(std::move(change)) {}

  std::string Change;
};

// A file could not be opened.
class EFOpenError : public Exception {
  using Exception::Exception;
};

// A string list was asked for a position it does not have.
class EStringListError : public Exception {
  using Exception::Exception;
};

// A profile file could not be written; ErrorCode is the system's reason (0 when unknown).
class EIniFileException : public Exception {
public:
  explicit EIniFileException(std::string message, unsigned long errorCode = 0)
      : Exception(std::move(message)), ErrorCode(errorCode) {}

  unsigned long ErrorCode;
};

// The splash picture could not be decoded.
class EJPEG : public Exception {
  using Exception::Exception;
};
