#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// The base of every error the program raises and handles: an error number
// (0 unless set) and a message (empty unless set).
class RuntimeException : public std::exception {
 public:
  RuntimeException() = default;
  explicit RuntimeException(const QString& message) : pMessage(message) {}
  RuntimeException(qint64 errorNumber, const QString& message)
      : pErrorNumber(errorNumber), pMessage(message) {}
  ~RuntimeException() override = default;

  qint64 ErrorNumber() const { return pErrorNumber; }
  QString Message() const { return pMessage; }
  void SetErrorNumber(qint64 errorNumber) { pErrorNumber = errorNumber; }
  void SetMessage(const QString& message) { pMessage = message; }

  const char* what() const noexcept override;

 private:
  qint64 pErrorNumber = 0;
  QString pMessage;
  mutable QByteArray pWhat;
};

// Declares an exception class that adds nothing to its base but its name.
#define ZOB_DECLARE_EXCEPTION(Name, Base) \
  class Name : public Base {              \
   public:                                \
    using Base::Base;                     \
  }

ZOB_DECLARE_EXCEPTION(NilObjectException, RuntimeException);
ZOB_DECLARE_EXCEPTION(OutOfBoundsException, RuntimeException);
ZOB_DECLARE_EXCEPTION(IOException, RuntimeException);

// The two termination errors stand outside RuntimeException on purpose: a
// handler for runtime errors lets them pass, so they always reach the end of
// the application or of the thread.

// Raised to end the application; carries the exit code.
class EndException : public std::exception {
 public:
  explicit EndException(int exitCode = 0) : pExitCode(exitCode) {}
  int ExitCode() const { return pExitCode; }
  const char* what() const noexcept override { return "application end"; }

 private:
  int pExitCode;
};

// Raised inside a worker thread that has been told to stop.
class ThreadEndException : public std::exception {
 public:
  const char* what() const noexcept override { return "thread end"; }
};
