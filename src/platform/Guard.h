#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <utility>

// The one guard around every entry point from the event loop: slots, timer
// callbacks, menu handlers and hook calls. No exception crosses the event
// loop: a failure is shown as "An unexpected error occurred." with its
// message and the program goes on; EndException ends every running event
// loop with its exit code.
namespace Guard {

inline const QString kFailureText = QStringLiteral("An unexpected error occurred.");

// Runs the call under the guard; true when it ended without an exception.
bool Run(const std::function<void()>& call);

// The same for calls made while painting: the message is shown from the
// event loop after the paint, never inside it.
bool RunInPaint(const std::function<void()>& call);

// The exit code of an EndException the guard caught on this thread since the
// last call, cleared by the call. A modal run that the exception ended
// raises it again in its caller, so the handler that opened it ends too.
std::optional<int> TakeEndRequest();

// Runs a call that answers a value; `fallback` when it failed.
template <typename R>
R Answer(const std::function<R()>& call, R fallback) {
  R result = std::move(fallback);
  Run([&] { result = call(); });
  return result;
}

template <typename R>
R AnswerInPaint(const std::function<R()>& call, R fallback) {
  R result = std::move(fallback);
  RunInPaint([&] { result = call(); });
  return result;
}

}  // namespace Guard
