/*
 * Checks how a request to open a document ends: in a new window, in an open window brought
 * forward, in a refusal, or in the end of the program. The fixture supplies the application, the
 * window registry, files to open and recorded message boxes. Answers are queued before the call
 * that asks, so no test waits for a person. The list app->made holds the windows created, and its
 * size tells a real load from a refusal or a window used again.
 */
#include "TestApplication.h"
#include "app/MenuBar1.h"
#include "platform/RuntimeException.h"
#include "support/RecordingMessageBoxes.h"
#include "support/TestRegistry.h"
#include "toolkit/WindowRegistry.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// The folder the trash question is expected to recognise; the tests put their files in its "files"
// subfolder.
QString TrashFolder() { return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Trash"; }

const QString kTrashQuestion =
    QStringLiteral("It appears that this item is in the trash / recycle bin. Are you sure you want to open it?");

}  // namespace

// QObject has to stay the first base, as moc requires. The fixture is a base too, so the tests use
// its members directly.
class OpeningTests : public QObject, private ApplicationFixture {
  Q_OBJECT

 private slots:
  void init() { SetUp(); }
  void cleanup() {
    TearDown();
    QDir(TrashFolder()).removeRecursively();
  }

  void theTypeIsDecidedByTheExtension_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("opens");
    QTest::newRow("save extension") << "Report.zobrin" << true;
    QTest::newRow("save extension in other case") << "Report.ZOBRIN" << true;
    QTest::newRow("another extension of the type") << "Report.zdb" << true;
    QTest::newRow("neither") << "Report.txt" << false;
    // Only the last extension counts: "Report.zobrin.txt" ends in .txt and is refused like any
    // other text file.
    QTest::newRow("extension not at the end") << "Report.zobrin.txt" << false;
  }
  void theTypeIsDecidedByTheExtension() {
    QFETCH(QString, name);
    QFETCH(bool, opens);
    QCOMPARE(app->DoOpenDocument(FileLocation(Written(name))), opens);
    QCOMPARE(app->made.size(), opens ? 1 : 0);
    QCOMPARE(boxes.shown, opens ? QStringList() : QStringList({"Cannot recognize file format."}));
    if (opens) QCOMPARE(app->made.first()->GetFilePath(), Path(name));
  }

  void nothingOpensBeforeReadyOrWithoutDocuments() {
    // The extension is one that opens, so the refusal below can only come from the application not
    // being document based. Both requests end quietly, without a message box.
    const FileLocation file(Written("a.zobrin"));
    app->SetDocumentBased(false);
    QVERIFY(!app->DoOpenDocument(file));
    app->Event_NewDocument();
    QVERIFY(app->made.isEmpty());
    QVERIFY(boxes.shown.isEmpty());
  }

  void aFileInTheTrashIsOpenedOnlyAfterAsking_data() {
    QTest::addColumn<QString>("folderName");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("opens");
    QTest::newRow("cancel") << "Trash/files" << "Cancel" << true << false;
    QTest::newRow("open anyway") << "Trash/files" << "Open Anyway" << true << true;
    QTest::newRow("answer in other case") << "Trash/files" << "open anyway" << true << true;
    // "Trash2" begins with the trash folder's name but is a folder beside it, so comparing path
    // beginnings alone would wrongly ask. The queued "Cancel" would then also stop the file from
    // opening.
    QTest::newRow("a near miss is not the trash") << "Trash2" << "Cancel" << false << true;
  }
  void aFileInTheTrashIsOpenedOnlyAfterAsking() {
    QFETCH(QString, folderName);
    QFETCH(QString, answer);
    QFETCH(bool, asked);
    QFETCH(bool, opens);
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // The real trash folder exists in every row, so the near miss is tested with both folders
    // present.
    QVERIFY(QDir().mkpath(TrashFolder() + "/files"));
    QVERIFY(QDir().mkpath(data + "/" + folderName));
    const QString path = data + "/" + folderName + "/Old.zobrin";
    WriteFile(path, "text");
    boxes.answers.append(answer);
    QCOMPARE(app->DoOpenDocument(FileLocation(path)), opens);
    QCOMPARE(app->made.size(), opens ? 1 : 0);
    QCOMPARE(boxes.boxes.size(), asked ? 1 : 0);
    if (asked) {
      const MessageBoxRequest& question = boxes.boxes.first();
      QCOMPARE(question.icon, 2);
      QCOMPARE(question.message, kTrashQuestion);
      QCOMPARE(question.explanation, QStringLiteral("You risk losing any work you do."));
      QCOMPARE(question.actionCaption, QStringLiteral("Open Anyway"));
      QCOMPARE(question.cancelCaption, QStringLiteral("Cancel"));
      QCOMPARE(question.alternateCaption, QString());
    }
    QDir(data + "/Trash2").removeRecursively();
  }

  void checksRunOnceWhenTheCallerRunsThemFirst() {
    // A database operation checks before it closes the current window, then
    // opens without asking again.
    QVERIFY(QDir().mkpath(TrashFolder() + "/files"));
    const QString path = TrashFolder() + "/files/Old.zobrin";
    WriteFile(path, "text");
    boxes.answers.append("Open Anyway");
    const FileLocation file(path);
    // This call runs the checks and uses up the one queued answer. The next one opens without
    // them, so a single box in total shows that the question was not repeated.
    QVERIFY(app->DocumentMayOpen(file));
    QVERIFY(app->OpenAcceptedDocument(file));
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(app->made.size(), 1);
    // Refusals answer False and leave the window alone.
    QVERIFY(!app->DocumentMayOpen(FileLocation(Written("notes.txt"))));
    boxes.answers.append("Cancel");
    // The earlier "Open Anyway" is not remembered for the file: it is asked about again and this
    // time refused.
    QVERIFY(!app->DocumentMayOpen(file));
  }

  void anOpenFileIsBroughtForwardNotReloaded() {
    const FileLocation first(Written("a.zobrin")), other(Written("b.zobrin"));
    QVERIFY(app->DoOpenDocument(first));
    QVERIFY(app->DoOpenDocument(other));
    QCOMPARE(registry->FrontWindow(), app->made[1].data());
    // The extra "/./" spells the same file differently, so the match must not depend on the exact
    // text of the path.
    QVERIFY(app->DoOpenDocument(FileLocation(folder->path() + "/./a.zobrin")));
    QCOMPARE(app->made.size(), 2);
    // A reload would have built the window's contents a second time.
    QCOMPARE(app->made[0]->builds, 1);
    QCOMPARE(registry->FrontWindow(), app->made[0].data());
    QCOMPARE(app->WindowHasFile(other), app->made[1].data());
  }

  // Needs a file system that tells case apart; otherwise the second file would overwrite the
  // first.
  void pathsDifferingInCaseAreTwoFiles() {
    const FileLocation lower(Written("a.zobrin", "lower")), upper(Written("A.zobrin", "upper"));
    QVERIFY(app->DoOpenDocument(lower));
    QVERIFY(!app->WindowHasFile(upper));
    QVERIFY(app->DoOpenDocument(upper));
    QCOMPARE(app->made.size(), 2);
    QCOMPARE(app->made[1]->Contents(), QStringLiteral("upper"));
  }

  void aFailedLoadAnswersFalse() {
    // The extension is accepted, so the failure comes from loading the contents and gives its own
    // message.
    QVERIFY(!app->DoOpenDocument(FileLocation(Written("bad.zobrin", "REFUSE"))));
    QCOMPARE(boxes.shown, QStringList({"Problem loading from file."}));
  }

  void earlyRequestsWaitForTheFinalSetup() {
    registry->SetQuitActionForTesting([] {});
    // A second application is needed because the fixture's own already opens documents at once.
    TestApplication early;
    MenuBar1 earlyBar;
    early.Prepare(earlyBar, false);
    early.Event_OpenDocument(FileLocation(Written("first.zobrin")));
    early.Event_OpenDocument(FileLocation(Written("second.zobrin")));
    early.Event_NewDocument();  // not kept
    QVERIFY(early.made.isEmpty());
    early.FinalSetup();
    // Two windows, not three: the file requests were kept in order of arrival and the request for
    // a new document was dropped.
    QCOMPARE(early.made.size(), 2);
    QCOMPARE(early.made[0]->windowTitle(), QStringLiteral("first"));
    QCOMPARE(early.made[1]->windowTitle(), QStringLiteral("second"));
    // Afterwards a request opens at once.
    early.Event_OpenDocument(FileLocation(Written("third.zobrin")));
    QCOMPARE(early.made.size(), 3);
  }

  void untitledDocumentsAreNumberedOnwards() {
    app->Event_NewDocument();
    app->Event_NewDocument();
    QCOMPARE(app->made.size(), 2);
    QCOMPARE(app->made[0]->windowTitle(), QStringLiteral("Untitled 1"));
    QCOMPARE(app->made[1]->windowTitle(), QStringLiteral("Untitled 2"));
    for (const QPointer<TextDocWindow>& window : app->made) QVERIFY(window->close());
    app->Event_NewDocument();
    // Numbers are not given out again: with 1 and 2 both closed, the next document is still 3.
    QCOMPARE(app->made.last()->windowTitle(), QStringLiteral("Untitled 3"));
  }

  void noWindowEndsTheProgram() {
    // Makes creating the window fail. The message is shown first and EndException then leaves
    // DoOpenDocument, so the caller gets no true or false answer.
    app->failWindow = true;
    QVERIFY_THROWS_EXCEPTION(EndException, app->DoOpenDocument(FileLocation(Written("a.zobrin"))));
    QCOMPARE(boxes.shown,
             QStringList({"There was an error creating the document window. The Application must terminate immediately."}));
  }
};

ZOB_REGISTER_TEST(OpeningTests)
#include "tst_Opening.moc"
