#pragma once

#include "mainwindow/MainWindowPeer.h"
#include "mainwindow/OperationsFixture.h"

#include "changes/BuildChangeListThread.h"
#include "dialogs/win_Changes.h"
#include "dialogs/win_Errors.h"
#include "dialogs/win_Processing.h"
#include "dialogs/win_ProjectProcessingProblems.h"
#include "panels/DetailsDocSetContainer.h"
#include "projectreader/xojoProject_Core.h"
#include "toolkit/ListBox.h"

#include <QDirIterator>
#include <QLabel>
#include <QPushButton>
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

// Gives the project's Helper class a method of that name before its
// property.
inline void AddHelperMethod(const QString& manifest, const QByteArray& name) {
  QFile helper(QFileInfo(manifest).dir().filePath(QStringLiteral("Helper.xojo_code")));
  QVERIFY(helper.open(QIODevice::ReadOnly));
  QByteArray text = helper.readAll();
  helper.close();
  text.replace("\t#tag Property, Flags = &h0\n",
               "\t#tag Method, Flags = &h0\n\t\tSub " + name + "()\n\t\tEnd Sub\n\t#tag EndMethod\n"
               "\t#tag Property, Flags = &h0\n");
  QVERIFY(helper.open(QIODevice::WriteOnly | QIODevice::Truncate));
  helper.write(text);
}

// Gives the project's Helper class its Help() method a second time: a scan
// leaves the pair out as duplicates.
inline void AddDuplicateMethod(const QString& manifest) { AddHelperMethod(manifest, "Help"); }

// Adds the Canvas class of the project's second version, with its three
// members, to the first.
inline void AddCanvasClass(const QString& manifest) {
  const QDir folder = QFileInfo(manifest).dir();
  QVERIFY(QFile::copy(QStringLiteral(ZOBRIN_FIXTURES_DIR "/Rescan/v2/Canvas.xojo_code"),
                      folder.filePath(QStringLiteral("Canvas.xojo_code"))));
  QFile project(manifest);
  QVERIFY(project.open(QIODevice::Append));
  project.write("Class=Canvas;Canvas.xojo_code;&h0000000000001008;&h0000000000000000;false\n");
}

// Lets the worker of a processing window finish and the window's poll see
// it; false for any other window.
inline bool LetProcessingFinish(QDialog& shown) {
  auto* processing = qobject_cast<win_Processing*>(&shown);
  if (!processing) return false;
  processing->Thread()->wait();
  QCoreApplication::processEvents();
  return true;
}

// Scans the project into the source and stores what it found, the review
// taken with Update; false when no review was met.
inline bool ScanAndStore(win_Main& window, const QString& manifest, qint64 sourceID) {
  bool updated = false;
  for (int run = 0; run < 2; ++run)
    ModalRunner::AddScript([&updated](QDialog& shown) {
      LetProcessingFinish(shown);
      if (auto* review = qobject_cast<win_Changes*>(&shown)) {
        review->b_Update->click();
        updated = true;
      }
      shown.hide();
    });
  window.LoadChangesFromSource(FileLocation(manifest), sourceID);
  ModalRunner::EndScripting();
  return updated;
}

// Answers the workflow's windows as a user going on would: waits for the
// worker (or cancels it), continues past problems and accepts the changes.
// Returns the titles of the windows met.
struct Responder {
  QStringList met;
  bool cancel = false;
  bool continuePastProblems = true;
  std::function<void()> duringWait;
  std::function<void()> duringReview;
  std::function<void()> atOther;

  void Queue(int runs) {
    for (int run = 0; run < runs; ++run) ModalRunner::AddScript([this](QDialog& shown) { Answer(shown); });
  }
  void Answer(QDialog& shown) {
    if (auto* processing = qobject_cast<win_Processing*>(&shown)) {
      met << "processing";
      if (duringWait) duringWait();
      if (cancel) processing->b_Cancel->click();
      processing->Thread()->wait();
      QCoreApplication::processEvents();
    } else if (auto* changes = qobject_cast<win_Changes*>(&shown)) {
      met << "changes";
      if (duringReview) duringReview();
      changes->b_Update->click();
    } else if (auto* problems = qobject_cast<win_ProjectProcessingProblems*>(&shown)) {
      met << "problems";
      (continuePastProblems ? problems->b_Continue : problems->b_Cancel)->click();
    } else if (auto* errors = qobject_cast<win_Errors*>(&shown)) {
      met << shown.windowTitle() + "|" + errors->l_Info->text();
      for (int row = 0; row < errors->lb_ErrorList->RowCount(); ++row) met << errors->lb_ErrorList->Cell(row, 0);
    } else {
      met << shown.windowTitle();
      if (atOther) atOther();
    }
    shown.hide();
  }
};

// The source scanned from the manifest, every window answered as above.
inline void ScanAsAUserWould(win_Main& window, const QString& manifest, qint64 sourceID) {
  Responder responder;
  responder.Queue(8);
  window.LoadChangesFromSource(FileLocation(manifest), sourceID);
  ModalRunner::EndScripting();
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

// The fixture project added, scanned and taken whole by its set (id 1),
// which uses the built-in template set and awaits a rebuild; its panel is
// shown.
inline void BuildableSet(OperationsFixture& f, win_Main& window) {
  const QString manifest = CopyProject(f, "v1");
  Responder scan;
  scan.Queue(8);
  f.files.answer = manifest;
  window.AddSourceFile(true, true);
  ModalRunner::EndScripting();
  // The new set's panel is left before its options are stored.
  SelectAndBuild(window, win_Main::kSourceFiles, 1);
  f.Exec("INSERT INTO docSetOptions (docSetID, name, value) VALUES (1, 'templateSet', 'Default Template'), "
         "(1, 'style', 'Default')");
  f.Exec("UPDATE docSets SET needsExport=1");
  MainWindowPeer::UpdateDocSetsFromDB(window);
  SelectAndBuild(window, win_Main::kDocumentationSets, 1);
  QVERIFY(qobject_cast<DetailsDocSetContainer*>(Shown(window)));
  f.files.asked.clear();
}
