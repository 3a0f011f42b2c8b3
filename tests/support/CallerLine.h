#pragma once

// The file and line of a call, for a helper that fails the running test at
// its caller's line: taken as a default argument, `CallerLine caller =
// CallerLine::Here()`, it holds the line that called the helper. (Debian
// 12's libstdc++ gives clang 14 no std::source_location; both compilers
// have these built-ins.)
struct CallerLine {
  const char* file;
  int line;

  static constexpr CallerLine Here(const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
    return {file, line};
  }
};
