#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QThread>
#include <memory>

// A zobrin command run beside a test as a script runs it: the executable
// the build made, a home of its own and no display of any kind.
namespace CommandProcess {

// Makes the home's folders (its configuration, data, cache, run and
// temporary folders) under `home`.
inline void MakeHome(const QString& home) {
  for (const char* folder : {"run", "config", "data", "cache", "tmp"}) QDir(home).mkpath(QString::fromLatin1(folder));
  QFile::setPermissions(QDir(home).filePath(QStringLiteral("run")),
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The environment of a command with that home (its temporary folder home/tmp too).
inline QProcessEnvironment Environment(const QString& home) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // No display of any kind: the commands must not need one.
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) environment.remove(QString::fromLatin1(name));
  const QDir folder(home);
  environment.insert("HOME", home);
  environment.insert("XDG_RUNTIME_DIR", folder.filePath("run"));
  environment.insert("XDG_CONFIG_HOME", folder.filePath("config"));
  environment.insert("XDG_DATA_HOME", folder.filePath("data"));
  environment.insert("XDG_CACHE_HOME", folder.filePath("cache"));
  environment.insert("TMPDIR", folder.filePath("tmp"));
  return environment;
}

// Starts the executable with the arguments in the working folder; the caller waits.
inline std::unique_ptr<QProcess> Start(const QString& executable, const QStringList& arguments, const QString& home,
                                       const QString& workingFolder) {
  auto process = std::make_unique<QProcess>();
  process->setProcessEnvironment(Environment(home));
  process->setWorkingDirectory(workingFolder);
  process->setProgram(executable);
  process->setArguments(arguments);
  process->start();
  return process;
}

// Reads the process's standard error into `seen` until it holds `text`;
// false when the process ends first or `ms` pass.
inline bool WaitForErrorLine(QProcess& process, const QString& text, QString& seen, int ms = 30000) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms) {
    seen += QString::fromUtf8(process.readAllStandardError());
    if (seen.contains(text)) return true;
    if (process.state() == QProcess::NotRunning) return false;
    process.waitForReadyRead(20);
  }
  return false;
}

// The standard error of a command, once it has ended (60 s at most), after
// `seen`, what was read of it already.
inline QStringList ErrorLinesAtTheEnd(QProcess& process, QString seen) {
  // An event loop of the test's may have seen it end already.
  if (process.state() != QProcess::NotRunning && !process.waitForFinished(60000)) return {"<still running>"};
  seen += QString::fromUtf8(process.readAllStandardError());
  return seen.split(u'\n', Qt::SkipEmptyParts);
}

// True once the process has stopped on a SIGSTOP: the signal is only queued
// when kill() returns.
inline bool WaitUntilStopped(qint64 pid) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < 5000) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return false;
    const QByteArray text = stat.readAll();
    const qsizetype state = text.lastIndexOf(')') + 2;
    if (state >= text.size() || text[state] == 'Z') return false;
    if (text[state] == 'T' || text[state] == 't') return true;
    QThread::msleep(1);
  }
  return false;
}

}  // namespace CommandProcess
