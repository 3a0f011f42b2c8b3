#pragma once

#include "mainwindow/OperationsFixture.h"

#include "changes/BuildChangeListThread.h"
#include "projectreader/xojoProject_Core.h"

#include <QDirIterator>
#include <QThread>
#include <functional>

// Rescans of a main window: fixture projects copied where a test may change
// them, and scans that end at once with what a test chose.

// Copies a fixture project folder into the test's folder; the manifest.
inline QString CopyProject(OperationsFixture& f, const QString& version) {
  const QString from = QStringLiteral(ZOBRIN_FIXTURES_DIR "/Rescan/") + version;
  QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString source = it.next();
    const QString target = f.folder.filePath(QDir(from).relativeFilePath(source));
    QDir().mkpath(QFileInfo(target).path());
    QFile::remove(target);
    QFile::copy(source, target);
  }
  return f.folder.filePath(QStringLiteral("Rescan.xojo_project"));
}

// A read project with nothing in it.
class EmptyProject : public kova_XojoProjectProcessing::xojoProject_Core {};

// A scan that ends at once with the scripted results: a project or none,
// never a change list, and the error texts.
class ScriptedScan : public BuildChangeListThread {
 public:
  ScriptedScan(bool withProject, QStringList errors)
      : BuildChangeListThread(FileLocation(), 0, nullptr),
        project(withProject ? std::make_shared<EmptyProject>() : nullptr),
        errors(std::move(errors)) {}
  QStringList Errors() const override { return errors; }
  std::shared_ptr<kova_XojoProjectProcessing::xojoProject_Core> Project() const override { return project; }
  std::shared_ptr<zob_DB_SourceChanges> GetChangeList() const override { return nullptr; }

 protected:
  void Work() override {}

 private:
  std::shared_ptr<kova_XojoProjectProcessing::xojoProject_Core> project;
  QStringList errors;
};

// A scan that stays busy until it is killed, so a cancel always reaches a
// running worker however fast the machine is.
class HeldScan : public BuildChangeListThread {
 public:
  HeldScan() : BuildChangeListThread(FileLocation(), 0, nullptr) {}

 protected:
  void Work() override {
    for (;;) {
      yieldPoint();
      QThread::msleep(1);
    }
  }
};

// Scans as the application does, or with the scans `nextScan` makes once
// it is set; notes the project and source of every scan.
class ScanWindow : public win_Main {
 public:
  std::function<std::unique_ptr<BuildChangeListThread>()> nextScan;
  QStringList scanned;  // "path|source id"

 protected:
  std::unique_ptr<BuildChangeListThread> NewBuildChangeListThread(const FileLocation& file, qint64 id) override {
    scanned << file.path() + QLatin1Char('|') + QString::number(id);
    return nextScan ? nextScan() : win_Main::NewBuildChangeListThread(file, id);
  }
};
