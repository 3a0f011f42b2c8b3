// Return and Escape in every dialog the main window opens, opened by the
// window's own commands: the key goes where a person's focus is, the
// window's first focus or a button made the focus, and the command goes on
// with what the key chose.

#include "mainwindow/OperationsFixture.h"
#include "mainwindow/RescanFixtures.h"
#include "support/KeysInModals.h"
#include "support/TestRegistry.h"

#include "dialogs/win_AddItem.h"
#include "dialogs/win_ProjectProcessingProblems.h"
#include "dialogs/win_RenameItem.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Answers the command's windows: the processing window waits for its
// worker; the window whose title is `title` gets the key; a processing
// problems window before it is continued; any other is noted by its title
// and closed without its accepting button.
struct KeyScript {
  QString title;
  QString focus;
  Qt::Key key = Qt::Key_Return;
  std::function<void(QDialog&)> fill;
  std::optional<KeyOutcome> outcome;
  QStringList others;

  void Queue(int runs) {
    for (int run = 0; run < runs; ++run) ModalRunner::AddScript([this](QDialog& shown) { Answer(shown); });
  }
  void Answer(QDialog& shown) {
    if (!LetProcessingFinish(shown)) Act(shown);
    shown.hide();
  }
  void Act(QDialog& shown) {
    if (shown.windowTitle() == title && !outcome) {
      if (fill) fill(shown);
      outcome = PressKeyInModal(shown, focus, key);
    } else if (auto* problems = qobject_cast<win_ProjectProcessingProblems*>(&shown)) {
      problems->b_Continue->click();
    } else {
      others << shown.windowTitle();
    }
  }
};

// A main-window command that opens the dialog under test, how the dialog
// is filled before the key, and whether the command went on as accepted.
struct Road {
  std::unique_ptr<ScanWindow> window;
  std::function<void()> command;
  std::function<void(QDialog&)> fill;
  std::function<bool(const KeyScript&)> accepted;
};

// Appends lines to the project's manifest and writes the files they name.
void AddToProject(OperationsFixture& f, const QString& manifest, const QByteArray& lines,
                  const QList<std::pair<QString, QByteArray>>& files) {
  QFile file(manifest);
  QVERIFY(file.open(QIODevice::Append));
  file.write(lines);
  file.close();
  for (const auto& [name, text] : files) f.MakeFile(name, text);
}

// A window on the fixture's database with the fixture project, changed by
// `edit`, as its selected source; scanned and stored once first when asked,
// so that the command's rescan finds no change.
Road ProjectRescan(OperationsFixture& f, bool scanFirst, const std::function<void(const QString&)>& edit = {}) {
  const QString manifest = CopyProject(f, "v1");
  const qint64 id = f.InsertSource(manifest, manifest);
  Road road;
  road.window = std::make_unique<ScanWindow>();
  road.window->setAttribute(Qt::WA_DeleteOnClose, false);
  if (!road.window->LoadFromFile(f.database.file())) return {};
  if (edit) edit(manifest);
  if (scanFirst && !ScanAndStore(*road.window, manifest, id)) return {};
  SelectAndBuild(*road.window, win_Main::kSourceFiles, id);
  ScanWindow* window = road.window.get();
  road.command = [window] { window->RescanSelectedSourceFile(); };
  return road;
}

Road MakeRoad(OperationsFixture& f, const QString& dialog) {
  if (dialog == "review") {
    Road road = ProjectRescan(f, false);
    road.accepted = [&f](const KeyScript&) { return f.Count("elements") > 0; };
    return road;
  }
  if (dialog == "problems") {
    Road road = ProjectRescan(f, false, [&f](const QString& manifest) {
      AddToProject(f, manifest, "Class=Broken;Broken.xojo_code;&h0000000000001008;&h0000000000000000;false\n",
                   {{"Broken.xojo_code", ""}});
    });
    // Going on reaches the review of the changes.
    road.accepted = [](const KeyScript& script) { return script.others.contains("Changes"); };
    return road;
  }
  if (dialog == "skipped") {
    return ProjectRescan(f, false, [&f](const QString& manifest) {
      AddToProject(f, manifest,
                   "Class=Packed;Packed.xojo_binary_code;&h0000000000001009;&h0000000000000000;false\n",
                   {{"Packed.xojo_binary_code", "binary"}});
    });
  }
  if (dialog == "duplicates") {
    return ProjectRescan(f, true, AddDuplicateMethod);
  }
  Road road;
  road.window = std::make_unique<ScanWindow>();
  road.window->setAttribute(Qt::WA_DeleteOnClose, false);
  ScanWindow* window = road.window.get();
  if (dialog == "scan errors") {
    const QString manifest = f.MakeFile("Project.xojo_project");
    const qint64 id = f.InsertSource(manifest, manifest);
    if (!window->LoadFromFile(f.database.file())) return {};
    window->nextScan = [] { return std::make_unique<ScriptedScan>(false, QStringList{"one", "two"}); };
    SelectAndBuild(*window, win_Main::kSourceFiles, id);
    road.command = [window] { window->RescanSelectedSourceFile(); };
  } else if (dialog == "template errors") {
    f.Exec("INSERT INTO docSets (id, name) VALUES (5, 'Empty')");
    if (!window->LoadFromFile(f.database.file())) return {};
    SelectAndBuild(*window, win_Main::kDocumentationSets, 5);
    road.command = [window] { window->BuildDocumentatonForSelectedDocSet(false, true); };
  } else if (dialog == "add item") {
    if (!window->LoadFromFile(f.database.file())) return {};
    road.command = [window] { window->ChooseAndAddItem(); };
    road.fill = [](QDialog& shown) {
      auto& add = static_cast<win_AddItem&>(shown);
      add.rb_ItemType->button(1)->click();
      add.tf_Name->setText("Beta");
    };
    road.accepted = [&f](const KeyScript&) { return f.Text("SELECT count(*) FROM filters WHERE name='Beta'") == "1"; };
  } else if (dialog == "rename") {
    f.Exec("INSERT INTO filters (id, name) VALUES (9, 'Alpha')");
    if (!window->LoadFromFile(f.database.file())) return {};
    SelectAndBuild(*window, win_Main::kFilters, 9);
    road.command = [window] { window->RenameSelectedFilter(); };
    road.fill = [](QDialog& shown) { static_cast<win_RenameItem&>(shown).tf_NewName->setText("Gamma"); };
    road.accepted = [&f](const KeyScript&) { return f.Text("SELECT name FROM filters") == "Gamma"; };
  } else if (dialog == "deletion warning") {
    const qint64 id = f.InsertSource(f.MakeFile("S.rbvcp"), f.folder.filePath("S.rbvcp"));
    f.Exec("INSERT INTO docSets (id, name) VALUES (7, 'Guide')");
    f.Exec("INSERT INTO docSetSources (docSetID, sourceID) VALUES (7, 1)");
    if (!window->LoadFromFile(f.database.file())) return {};
    SelectAndBuild(*window, win_Main::kSourceFiles, id);
    road.command = [window] { window->RemoveSelectedSourceFile(nullptr); };
    road.accepted = [&f](const KeyScript&) { return f.Count("sources") == 0; };
  }
  return road;
}

}  // namespace

class DialogKeysTest : public QObject {
  Q_OBJECT

 private slots:
  void keys_data() {
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("pressed");
    QTest::addColumn<QString>("accepting");
    struct Row {
      const char* dialog;
      const char* title;
      QStringList buttons;
      // The buttons Return and Escape press, wherever the focus is ("" for
      // none), and the one that lets the command go on.
      const char* onReturn;
      const char* onEscape;
      const char* accepting;
    };
    const Row rows[] = {
        {"review", "Changes", {"Cancel", "Update"}, "Update", "Cancel", "Update"},
        {"problems", "Processing Problems", {"Cancel", "Continue"}, "", "Cancel", "Continue"},
        {"skipped", "Skipped External Items", {"OK"}, "OK", "", ""},
        {"duplicates", "Duplicate Items", {"OK"}, "", "", ""},
        {"scan errors", "ERROR", {"Done"}, "Done", "", ""},
        {"template errors", "Error: Template Problems", {"Done"}, "Done", "", ""},
        {"add item", "Add Item", {"Cancel", "Continue"}, "Continue", "Cancel", "Continue"},
        {"rename", "Rename Filter", {"Cancel", "Save"}, "Save", "Cancel", "Save"},
        {"deletion warning", "Deletion Warning", {"Cancel", "Delete"}, "Delete", "Cancel", "Delete"},
    };
    for (const Row& row : rows) {
      for (const QString& focus : QStringList{QString()} + row.buttons) {
        const QString where = focus.isEmpty() ? QStringLiteral("first focus") : focus + " focused";
        QTest::newRow(qPrintable(QStringLiteral("%1, Return, %2").arg(row.dialog, where)))
            << row.dialog << row.title << focus << int(Qt::Key_Return) << row.onReturn << row.accepting;
        QTest::newRow(qPrintable(QStringLiteral("%1, Escape, %2").arg(row.dialog, where)))
            << row.dialog << row.title << focus << int(Qt::Key_Escape) << row.onEscape << row.accepting;
      }
    }
  }
  void keys() {
    QFETCH(QString, dialog);
    QFETCH(QString, title);
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(QString, pressed);
    QFETCH(QString, accepting);
    OperationsFixture f;
    BuiltInTemplates templates;
    Road road = MakeRoad(f, dialog);
    QVERIFY(road.command);
    road.window->show();
    // A first scan's windows may have taken the activation.
    road.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(road.window.get()));
    KeyScript script;
    script.title = title;
    script.focus = focus;
    script.key = Qt::Key(key);
    script.fill = road.fill;
    script.Queue(6);
    road.command();
    ModalRunner::EndScripting();
    QVERIFY2(script.outcome, qPrintable("not shown; shown instead: " + script.others.join(", ")));
    QCOMPARE(script.outcome->pressed, pressed);
    // Only a pressed button ends the window; a key that pressed none leaves it.
    QCOMPARE(script.outcome->closed, !pressed.isEmpty());
    if (road.accepted) QCOMPARE(road.accepted(script), pressed == accepting);
  }
};

ZOB_REGISTER_TEST(DialogKeysTest)
#include "tst_DialogKeys.moc"
