#include "mainwindow/OperationsFixture.h"
#include "mainwindow/RescanFixtures.h"
#include "mainwindow/AccountPrefs.h"
#include "support/TestRegistry.h"

#include "dialogs/DuplicatesListBox.h"
#include "dialogs/win_Changes.h"

#include <QApplication>

namespace {

// Adds an item the reader skips (a binary class file) to the manifest, with
// an object id of its own.
void AddSkippedItem(OperationsFixture& f, const QString& manifest, const QString& name, int id) {
  QFile file(manifest);
  QVERIFY(file.open(QIODevice::Append));
  file.write(QString("Class=%1;%1.xojo_binary_code;&h000000000000200%2;&h0000000000000000;false\n")
                 .arg(name)
                 .arg(id)
                 .toUtf8());
  file.close();
  f.MakeFile(name + ".xojo_binary_code", "binary");
}

// The review on screen, or nullptr.
win_Changes* ShownReview() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* review = qobject_cast<win_Changes*>(widget); review && review->isVisible()) return review;
  return nullptr;
}

// The windows one rescan meets besides its processing windows (the scan's
// and, after a review, the store's), then the messages it shows. A review
// that lists duplicates beside its changes adds "duplicates listed".
QStringList Rescan(OperationsFixture& f, win_Main& window, const QString& manifest, qint64 sourceID) {
  f.boxes.shown.clear();
  Responder responder;
  responder.duringReview = [&responder] {
    win_Changes* review = ShownReview();
    if (review && review->lb_Duplicates->isVisibleTo(review)) responder.met << QStringLiteral("duplicates listed");
  };
  responder.Queue(8);
  window.LoadChangesFromSource(FileLocation(manifest), sourceID);
  ModalRunner::EndScripting();
  QStringList met = responder.met;
  met.removeAll(QStringLiteral("processing"));
  return met + f.boxes.shown;
}

// The first version of the project stored in a source; the application's
// preferences read from the test's own file.
struct StoredProject {
  OperationsFixture f;
  AccountPrefs prefs;
  QString manifest = CopyProject(f, "v1");
  qint64 source = f.InsertSource(manifest, manifest);
  std::unique_ptr<win_Main> window;

  StoredProject() {
    f.app.UsePrefs(prefs.Load());
    window = f.OpenWindow();
    ScanAsAUserWould(*window, manifest, source);
  }
  QStringList rescan() { return Rescan(f, *window, manifest, source); }
  // The application ends and starts again on the same database.
  void restart() {
    window.reset();
    f.app.UsePrefs(prefs.Load());
    window = f.OpenWindow();
  }
};

const QStringList kNothingNew{"No changes found."};

}  // namespace

class QuietRescansTest : public QObject {
  Q_OBJECT

 private slots:
  // The skipped items are listed at the first rescan that meets them, not
  // at the next one that meets the same, nor after a restart; a changed
  // list is listed again, also one changed back to what an earlier scan
  // showed; a list that became empty shows no window. The items are kept
  // with the source as not documented, so a rescan that meets a new one, or
  // misses one, has changes to review.
  void skippedItemsAreListedWhenTheyChange() {
    StoredProject p;
    const QStringList listed{"Skipped External Items", "changes"};
    AddSkippedItem(p.f, p.manifest, "Packed", 1);
    QCOMPARE(p.rescan(), listed);
    QCOMPARE(p.rescan(), kNothingNew);
    p.restart();
    QCOMPARE(p.rescan(), kNothingNew);
    AddSkippedItem(p.f, p.manifest, "Zipped", 2);
    QCOMPARE(p.rescan(), listed);
    QCOMPARE(p.rescan(), kNothingNew);

    // Back to the project's own manifest, which skips nothing: no window,
    // and the empty list is what was last shown.
    CopyProject(p.f, "v1");
    QCOMPARE(p.rescan(), QStringList{"changes"});
    AddSkippedItem(p.f, p.manifest, "Packed", 1);
    QCOMPARE(p.rescan(), listed);
  }

  // Duplicate members are reported once: a rescan that finds nothing else
  // says "No changes found." the next time, after a restart too.
  void duplicatesAreReportedOnce() {
    StoredProject p;
    AddDuplicateMethod(p.manifest);
    QCOMPARE(p.rescan(), QStringList{"Duplicate Items"});
    QCOMPARE(p.rescan(), kNothingNew);
    p.restart();
    QCOMPARE(p.rescan(), kNothingNew);
  }

  // The review lists the duplicates beside the changes; a rescan after it
  // that finds only those duplicates has nothing new to say.
  void duplicatesShownInTheReviewAreNotReportedAgain() {
    StoredProject p;
    AddDuplicateMethod(p.manifest);
    AddHelperMethod(p.manifest, "Extra");
    QCOMPARE(p.rescan(), QStringList({"changes", "duplicates listed"}));
    QCOMPARE(p.rescan(), kNothingNew);
  }

  // The review leaves out duplicates already shown, by their own window or
  // by an earlier review, after a restart too; new ones it lists.
  void reviewListsOnlyDuplicatesNotShownBefore() {
    StoredProject p;
    AddDuplicateMethod(p.manifest);
    QCOMPARE(p.rescan(), QStringList{"Duplicate Items"});
    AddHelperMethod(p.manifest, "Extra");
    QCOMPARE(p.rescan(), QStringList{"changes"});
    p.restart();
    AddHelperMethod(p.manifest, "Further");
    QCOMPARE(p.rescan(), QStringList{"changes"});
    // A second Extra makes a second pair of duplicates: the list changed.
    AddHelperMethod(p.manifest, "Extra");
    AddHelperMethod(p.manifest, "Later");
    QCOMPARE(p.rescan(), QStringList({"changes", "duplicates listed"}));
    AddHelperMethod(p.manifest, "Last");
    QCOMPARE(p.rescan(), QStringList{"changes"});
  }

  // Each source has its own record: the list one source showed is listed
  // again at the first scan of another.
  void eachSourceKeepsItsOwnRecord() {
    StoredProject p;
    AddSkippedItem(p.f, p.manifest, "Packed", 1);
    QCOMPARE(p.rescan().first(), QString("Skipped External Items"));
    const qint64 other = p.f.InsertSource(p.manifest, p.manifest);
    QCOMPARE(Rescan(p.f, *p.window, p.manifest, other), QStringList({"Skipped External Items", "changes"}));
    QCOMPARE(Rescan(p.f, *p.window, p.manifest, other), kNothingNew);
    QCOMPARE(p.rescan(), kNothingNew);
  }
};

ZOB_REGISTER_TEST(QuietRescansTest)
#include "tst_QuietRescans.moc"
