/*
 * Checks the three dialogs that ask for a name: adding an item, renaming one and cloning a
 * built-in template. For each, one test fixes the look and a table of edge cases fixes the
 * validation. A row's "verb:argument" actions go through runActions inside a script run by
 * ModalRunner; afterwards the warning label, the enabled buttons, the answer flag, the name and
 * any recorded messages are compared with the row. The clone tests also need TemplatesFixture set
 * up before the window, since the dialog offers what zobTemplates holds.
 */
#include "DialogTestSupport.h"
#include "support/TestRegistry.h"

#include "dialogs/win_AddItem.h"
#include "dialogs/win_CloneBuiltinTemplate.h"
#include "dialogs/win_RenameItem.h"
#include "platform/BundleResources.h"
#include "templates/TemplateTestSupport.h"
#include "templates/zobTemplates.h"
#include "toolkit/CreateWindow.h"
#include "toolkit/PopupMenu.h"
#include "support/Screenshots.h"
#include "toolkit/kova_OK_Cancel_Container.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Expected texts, compared in full with the warning label. The rows that force the confirm button
// expect the same text again as a message.
const QString kValid = QStringLiteral("Select a valid name.");
const QString kInUse = QStringLiteral("That name is already in use.");
const QString kNoTemplate = QStringLiteral("Please select a built in template to clone.");
const QString kNoName = QStringLiteral("Please enter a name for the new (cloned) template.");
// One text covers all three characters, so the colon, slash and backslash rows share it.
const QString kBadCharacter = QStringLiteral("File name cannot include \":\", \"/\", or \"\\\"");
const QString kExists = QStringLiteral("A file or folder with that name already exists in your custom template folder.");

// The dialogs take their used names as a shared pointer to a list. An empty list still gives a
// valid pointer, which differs from setting no names at all.
std::shared_ptr<QStringList> names(const QStringList& list) { return std::make_shared<QStringList>(list); }

// Runs actions written "verb:argument" against a dialog; `act` knows the
// dialog's own verbs, "type:" sets the field's text as code would.
void runActions(const QStringList& actions, QLineEdit* field, const std::function<void(const QString&, const QString&)>& act) {
  // Actions run strictly in order, and several rows depend on it: typing before or after a "pick"
  // gives different results.
  for (const QString& action : actions) {
    const QString verb = action.section(':', 0, 0);
    // Takes everything after the first colon, later colons included, so "type:a:b" sets the text
    // "a:b" and "type:" empties the field.
    const QString argument = action.section(':', 1);
    if (verb == "type") field->setText(argument);
    else act(verb, argument);
  }
}

}  // namespace

// As QtTest pairs each slot with its _data twin by name, the column names used in QFETCH and QTEST
// must match those added there.
class NameDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs after each data row as well, even a failed one, so a row's scripting does not outlast the
  // locals its script captured by reference for long.
  void cleanup() { ModalRunner::EndScripting(); }

  void addItemWindow() {
    auto window = CreateWindow<win_AddItem>();
    QCOMPARE(window->windowTitle(), QString("Add Item"));
    QCOMPARE(window->size(), QSize(484, 362));
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QVERIFY(!window->HasCloseBox());
    QCOMPARE(window->GroupBox1->title(), QString("Item Type"));
    const QStringList captions = {"Source File (Xojo Project File)", "Filter", "Documentation Set"};
    for (int index = 0; index < 3; ++index) {
      QAbstractButton* button = window->rb_ItemType->button(index);
      QCOMPARE(button->text(), captions[index]);
      QCOMPARE(button->objectName(), QString("rb_ItemType"));
      QCOMPARE(button->property("controlIndex").toInt(), index);
    }
    // The source file option is the preselected one. It needs no name, which is why the name field
    // is disabled and no warning shows at first.
    QVERIFY(window->rb_ItemType->button(0)->isChecked());
    QCOMPARE(window->cb_ScanLoad->text(), QString("Scan / Load Contents"));
    QCOMPARE(window->cb_CreateMatchingDocSet->text(), QString("Create Matching Documentation Set"));
    QVERIFY(!window->tf_Name->isEnabled());
    QCOMPARE(window->Label1->text(), QString("Name:"));
    QVERIFY(!Shows(window->l_NameWarning));
    // The number is red, green, blue: 13, 13, C4 is a blue, whereas the rename dialog's C4, 13, 13
    // is a red.
    QCOMPARE(window->l_NameWarning->palette().color(QPalette::WindowText), QColor(0x1313C4));
    QVERIFY(window->b_Continue->isDefault());
    QVERIFY(kova_VazorOvaruWindow::IsCancelButton(*window->b_Cancel));
    // Moves to the filter option first, as that enables the name field; the screenshot then shows
    // a dialog with a name filled in.
    window->rb_ItemType->button(1)->click();
    window->tf_Name->setText("Filter Name");
    window->show();
    SaveScreenshot(*window, "win_AddItem");
  }

  void addItemEdges_data() {
    QTest::addColumn<bool>("setNames");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<bool>("continueEnabled");
    QTest::addColumn<bool>("nameEnabled");
    // One column serves both check boxes, which are expected to be enabled together, and only for
    // the source option.
    QTest::addColumn<bool>("boxesEnabled");
    QTest::addColumn<bool>("wasContinue");
    QTest::addColumn<int>("choice");
    QTest::addColumn<bool>("scanLoad");
    QTest::addColumn<bool>("createDocSet");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("messages");
    // Filters "Public", documentation sets "Guide", unless setNames is off.
    QTest::newRow("Continue at once") << true << QStringList{"continue"} << "" << true << false << true << true << 0
                                      << true << true << "" << QStringList();
    QTest::newRow("filter, empty name") << true << QStringList{"pick:1"} << kValid << false << true << false << false
                                        << 1 << true << true << "" << QStringList();
    QTest::newRow("blanks only") << true << QStringList{"pick:1", "type:   "} << kValid << false << true << false
                                 << false << 1 << true << true << "   " << QStringList();
    // Names are compared without regard to case, so "gUIDE" clashes with the set "Guide".
    QTest::newRow("set name in other case") << true << QStringList{"pick:2", "type:gUIDE"} << kInUse << false << true
                                            << false << false << 2 << true << true << "gUIDE" << QStringList();
    // Filters and documentation sets have separate lists of used names, so a filter may take the
    // name of a set.
    QTest::newRow("set's name for a filter") << true << QStringList{"pick:1", "type:Guide", "continue"} << "" << true
                                             << true << false << true << 1 << true << true << "Guide" << QStringList();
    // Changing the type checks the name again: "Guide" is free as a filter and becomes taken the
    // moment the sets are picked, with no further typing.
    QTest::newRow("switch to the sets") << true << QStringList{"pick:1", "type:Guide", "pick:2"} << kInUse << false
                                        << true << false << false << 2 << true << true << "Guide" << QStringList();
    QTest::newRow("switch to the filters") << true << QStringList{"pick:2", "type:public", "pick:1"} << kInUse << false
                                           << true << false << false << 1 << true << true << "public" << QStringList();
    // Names are neither trimmed for the comparison nor on return, so "Guide " with a blank at the
    // end counts as new and comes back with its blank.
    QTest::newRow("trailing blank") << true << QStringList{"pick:2", "type:Guide ", "continue"} << "" << true << true
                                    << false << true << 2 << true << true << "Guide " << QStringList();
    // Returning to the source option empties and disables the name field, but the boxes keep their
    // state: the scan box unchecked at the start is still off.
    QTest::newRow("back to the source")
        << true << QStringList{"uncheck:scan", "pick:1", "type:x", "pick:0"} << "" << true << false << true << false
        << 0 << false << true << "" << QStringList();
    QTest::newRow("both boxes off") << true << QStringList{"uncheck:scan", "uncheck:doc", "continue"} << "" << true
                                    << false << true << true << 0 << false << false << "" << QStringList();
    // Cancel resets only the meaning of the answer: type and name stay readable, so a caller must
    // test WasContinue first.
    QTest::newRow("Cancel") << true << QStringList{"pick:2", "type:New", "cancel"} << "" << true << true << false
                            << false << 2 << true << true << "New" << QStringList();
    // Without SetExistingNames there is nothing to clash with, and "Guide" is accepted.
    QTest::newRow("no names set") << false << QStringList{"pick:2", "type:Guide", "continue"} << "" << true << true
                                  << false << true << 2 << true << true << "Guide" << QStringList();
    // Continue checks the name once more when clicked. A problem is then shown as a message, the
    // dialog stays open and the button is disabled again.
    QTest::newRow("Continue finds a problem")
        << true << QStringList{"pick:1", "type:Public", "force-continue"} << kInUse << false << true << false << false
        << 1 << true << true << "Public" << QStringList{kInUse};
  }
  void addItemEdges() {
    QFETCH(bool, setNames);
    QFETCH(QStringList, actions);
    QFETCH(QString, warning);
    // Collects the messages shown during the row, so an unexpected one fails the comparison at the
    // end.
    RecordedMessages messages;
    auto window = CreateWindow<win_AddItem>();
    if (setNames) window->SetExistingNames(names({"Public"}), names({"Guide"}));
    // Set by the script itself. Without this check, a show that skipped the script would leave the
    // comparisons below looking at an untouched window.
    bool ranShown = false;
    ModalRunner::AddScript([&](QDialog&) {
      ranShown = true;
      runActions(actions, window->tf_Name, [&](const QString& verb, const QString& argument) {
        if (verb == "pick") window->rb_ItemType->button(argument.toInt())->click();
        if (verb == "uncheck") (argument == "scan" ? window->cb_ScanLoad : window->cb_CreateMatchingDocSet)->click();
        if (verb == "continue") QTest::mouseClick(window->b_Continue, Qt::LeftButton);
        if (verb == "cancel") QTest::mouseClick(window->b_Cancel, Qt::LeftButton);
        // The button is disabled while the name is bad, so it is enabled by hand to reach the
        // check behind the click.
        if (verb == "force-continue") {
          window->b_Continue->setEnabled(true);
          window->b_Continue->click();
        }
      });
      // contains matches whole entries, so "force-continue" does not count as "continue". Rows
      // without an answer must find the dialog still open and then hide it, or the modal show
      // would not end.
      if (!actions.contains("continue") && !actions.contains("cancel")) {
        QVERIFY(window->isVisible());  // nothing here ends the dialog
        window->hide();
      }
    });
    ModalRunner::Run(*window);
    QVERIFY(ranShown);
    QCOMPARE(ShownText(window->l_NameWarning), warning);
    QTEST(window->b_Continue->isEnabled(), "continueEnabled");
    QTEST(window->tf_Name->isEnabled(), "nameEnabled");
    QTEST(window->cb_ScanLoad->isEnabled(), "boxesEnabled");
    QTEST(window->cb_CreateMatchingDocSet->isEnabled(), "boxesEnabled");
    QTEST(window->WasContinue(), "wasContinue");
    QTEST(window->GetChoice(), "choice");
    QTEST(window->WantsScanLoad(), "scanLoad");
    QTEST(window->WantsCreateMatchingDocSet(), "createDocSet");
    QTEST(window->tf_Name->text(), "name");
    QTEST(messages.shown(), "messages");
  }

  void theNameFieldTakesTheFocus() {
    auto window = CreateWindow<win_AddItem>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Keyboard focus belongs to the active window, so the window is exposed and activated before
    // the click that should move the focus.
    window->activateWindow();
    window->rb_ItemType->button(2)->click();
    // Activation and focus can arrive through later events, so the comparison is retried for a
    // while instead of being made once.
    QTRY_COMPARE(QApplication::focusWidget(), window->tf_Name);
  }

  void renameWindow() {
    auto window = CreateWindow<win_RenameItem>();
    QCOMPARE(window->windowTitle(), QString("Rename Item"));
    QCOMPARE(window->size(), QSize(454, 186));
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QVERIFY(!window->HasCloseBox());
    QCOMPARE(window->Label2->text(), QString("Original name:"));
    QCOMPARE(window->Label1->text(), QString("New name:"));
    QCOMPARE(window->l_OriginalName->text(), QString("-"));
    QCOMPARE(window->l_NameWarning->palette().color(QPalette::WindowText), QColor(0xC41313));
    QVERIFY(window->b_Save->isDefault());
    QVERIFY(kova_VazorOvaruWindow::IsCancelButton(*window->b_Cancel));
    // Setup puts the kind of item into the title, shows the old name and preselects it in the
    // field, so that typing replaces it.
    window->Setup("Documentation Set", "Guide", names({"Guide", "Manual"}));
    QCOMPARE(window->windowTitle(), QString("Rename Documentation Set"));
    QCOMPARE(window->tf_NewName->selectedText(), QString("Guide"));
    // Differs from the used name "Manual" in case only, which brings up the warning for the
    // screenshot.
    window->tf_NewName->setText("manual");
    window->show();
    SaveScreenshot(*window, "win_RenameItem");
  }

  void renameEdges_data() {
    QTest::addColumn<QString>("current");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<bool>("saveEnabled");
    QTest::addColumn<bool>("wasSave");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("messages");
    // The used names are "Alpha" and "Beta", the current name among them.
    QTest::newRow("opens") << "Alpha" << QStringList() << "" << true << false << "Alpha" << QStringList();
    QTest::newRow("Save unchanged") << "Alpha" << QStringList{"save"} << "" << true << true << "Alpha"
                                    << QStringList();
    // The item's own name is exempt although it is in the list of used names, so changing "Alpha"
    // to "ALPHA" is allowed.
    QTest::newRow("case only") << "Alpha" << QStringList{"type:ALPHA", "save"} << "" << true << true << "ALPHA"
                               << QStringList();
    QTest::newRow("another item's name") << "Alpha" << QStringList{"type:bETA"} << kInUse << false << false << "bETA"
                                         << QStringList();
    QTest::newRow("emptied") << "Alpha" << QStringList{"type:"} << kValid << false << false << "" << QStringList();
    QTest::newRow("blanks only") << "Alpha" << QStringList{"type:  "} << kValid << false << false << "  "
                                 << QStringList();
    QTest::newRow("trailing blank") << "Alpha" << QStringList{"type:Beta ", "save"} << "" << true << true << "Beta "
                                    << QStringList();
    QTest::newRow("Cancel") << "Alpha" << QStringList{"type:Gamma", "cancel"} << "" << true << false << "Gamma"
                            << QStringList();
    // The current name is checked when the dialog opens: a blank one brings the warning and a
    // disabled Save before anything is typed.
    QTest::newRow("blank current name") << " " << QStringList() << kValid << false << false << " " << QStringList();
    // Save repeats the check when clicked, so even with the button forced on, "Beta" gives a
    // message and no saved answer.
    QTest::newRow("Save finds a problem") << "Alpha" << QStringList{"type:Beta", "force-save"} << kInUse << false
                                          << false << "Beta" << QStringList{kInUse};
  }
  void renameEdges() {
    QFETCH(QString, current);
    QFETCH(QStringList, actions);
    RecordedMessages messages;
    auto window = CreateWindow<win_RenameItem>();
    window->Setup("Filter", current, names({"Alpha", "Beta"}));
    QCOMPARE(window->windowTitle(), QString("Rename Filter"));
    QCOMPARE(window->l_OriginalName->text(), current);
    QCOMPARE(window->tf_NewName->selectedText(), current);
    ModalRunner::AddScript([&](QDialog&) {
      runActions(actions, window->tf_NewName, [&](const QString& verb, const QString&) {
        if (verb == "save") QTest::mouseClick(window->b_Save, Qt::LeftButton);
        if (verb == "cancel") QTest::mouseClick(window->b_Cancel, Qt::LeftButton);
        if (verb == "force-save") {
          window->b_Save->setEnabled(true);
          window->b_Save->click();
        }
      });
      // As in the add dialog's test, "force-save" is a different entry from "save", so that row
      // too must find the window open and hide it.
      if (!actions.contains("save") && !actions.contains("cancel")) {
        QVERIFY(window->isVisible());
        window->hide();
      }
    });
    ModalRunner::Run(*window);
    QTEST(ShownText(window->l_NameWarning), "warning");
    QTEST(window->b_Save->isEnabled(), "saveEnabled");
    QTEST(window->WasSave(), "wasSave");
    QTEST(window->tf_NewName->text(), "name");
    QTEST(messages.shown(), "messages");
  }

  void cloneWindow() {
    TemplatesFixture templates(true);
    // The window is made after the fixture because its list of templates comes from zobTemplates;
    // the single row checked below is the fixture's built-in set.
    auto window = CreateWindow<win_CloneBuiltinTemplate>(names({}));
    QCOMPARE(window->windowTitle(), QString("Clone Built In Template"));
    QCOMPARE(window->size(), QSize(522, 198));
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QVERIFY(!window->HasCloseBox());
    QCOMPARE(window->Label4->text(), QString("Built In Template:"));
    QCOMPARE(window->Label1->text(), QString("New Template Name:"));
    QCOMPARE(window->l_Warning->palette().color(QPalette::WindowText), QColor(0x670010));
    // The button container sits flush in the lower right corner: 266 + 256 = 522 and 144 + 54 =
    // 198, the window's size.
    QCOMPARE(window->cc_OK_Cancel->geometry(), QRect(266, 144, 256, 54));
    QCOMPARE(window->cc_OK_Cancel->b_OK->text(), QString("Clone"));
    QCOMPARE(window->cc_OK_Cancel->b_Cancel->text(), QString("Cancel"));
    QCOMPARE(window->pop_Templates->RowCount(), 1);
    QCOMPARE(window->pop_Templates->RowTag(0).toInt(), 0);
    window->show();
    SaveScreenshot(*window, "win_CloneBuiltinTemplate");
    // The slash is a forbidden character, so the second screenshot shows the dialog with its
    // warning.
    window->tf_ClonedTemplateName->setText("a/b");
    SaveScreenshot(*window, "win_CloneBuiltinTemplate_warning");
  }

  void cloneEdges_data() {
    QTest::addColumn<bool>("withBuiltIn");
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<bool>("cloneEnabled");
    QTest::addColumn<bool>("wasOK");
    QTest::addColumn<QString>("original");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("messages");
    const QString builtIn = zobTemplates::kBuiltInTemplateDisplayName;
    // The dialog proposes a name by itself: the template's display name followed by " Clone".
    const QString proposed = builtIn + " Clone";
    QTest::newRow("opens") << true << QStringList() << QStringList{"clone"} << "" << true << true << builtIn
                           << proposed << QStringList();
    // The proposal is checked like a typed name, without regard to case, so the dialog can open
    // with a warning and Clone disabled.
    QTest::newRow("proposed name exists in other case")
        << true << QStringList{proposed.toUpper()} << QStringList() << kExists << false << false << builtIn << proposed
        << QStringList();
    QTest::newRow("name cleared") << true << QStringList() << QStringList{"type:"} << kNoName << false << false
                                  << builtIn << "" << QStringList();
    QTest::newRow("blanks only") << true << QStringList() << QStringList{"type:   "} << kNoName << false << false
                                 << builtIn << "   " << QStringList();
    QTest::newRow("colon") << true << QStringList() << QStringList{"type:a:b"} << kBadCharacter << false << false
                           << builtIn << "a:b" << QStringList();
    // This name breaks two rules at once; the expected text shows that the character rule is
    // tested before the existing names.
    QTest::newRow("slash, also taken") << true << QStringList{"a/b"} << QStringList{"type:a/b"} << kBadCharacter
                                       << false << false << builtIn << "a/b" << QStringList();
    QTest::newRow("backslash") << true << QStringList() << QStringList{"type:a\\b"} << kBadCharacter << false << false
                               << builtIn << "a\\b" << QStringList();
    QTest::newRow("trailing blank") << true << QStringList{"Mine"} << QStringList{"type:Mine ", "clone"} << "" << true
                                    << true << builtIn << "Mine " << QStringList();
    // Picking another template changes the original but leaves a name that is already filled in,
    // even if it was only proposed for the first one.
    QTest::newRow("another row keeps the name")
        << true << QStringList() << QStringList{"row:Other", "pick:1"} << "" << true << false << "Other" << proposed
        << QStringList();
    // With the field empty, the new pick proposes a fresh name: "Other" gives "Other Clone".
    QTest::newRow("cleared, then another row")
        << true << QStringList() << QStringList{"row:Other", "type:", "pick:1"} << "" << true << false << "Other"
        << "Other Clone" << QStringList();
    // With no template to clone, that warning comes before the one about the missing name, and
    // both returned names are empty.
    QTest::newRow("no built-in set") << false << QStringList() << QStringList() << kNoTemplate << false << false << ""
                                     << "" << QStringList();
    // Unlike the add and rename dialogs, a failed click leaves the forced button enabled, hence
    // true in the third expected value's place.
    QTest::newRow("Clone finds a problem") << true << QStringList() << QStringList{"type:", "force-clone"} << kNoName
                                           << true << false << builtIn << "" << QStringList{kNoName};
    QTest::newRow("Return while disabled") << true << QStringList() << QStringList{"type:", "return"} << kNoName
                                           << false << false << builtIn << "" << QStringList();
    QTest::newRow("Escape") << true << QStringList() << QStringList{"escape"} << "" << true << false << builtIn
                            << proposed << QStringList();
  }
  void cloneEdges() {
    QFETCH(bool, withBuiltIn);
    QFETCH(QStringList, existing);
    QFETCH(QStringList, actions);
    // Declared before the window, so it is destroyed after it and the templates stay in place for
    // as long as the dialog exists.
    TemplatesFixture templates(withBuiltIn);
    RecordedMessages messages;
    auto window = CreateWindow<win_CloneBuiltinTemplate>(names(existing));
    ModalRunner::AddScript([&](QDialog& shown) {
      runActions(actions, window->tf_ClonedTemplateName, [&](const QString& verb, const QString& argument) {
        // The added row comes after the one built-in template at index 0, so "pick:1" in the table
        // selects it.
        if (verb == "row") window->pop_Templates->AddRow(argument, 0);
        if (verb == "pick") window->pop_Templates->SetSelectedIndex(argument.toInt());
        if (verb == "clone") QTest::mouseClick(window->cc_OK_Cancel->b_OK, Qt::LeftButton);
        if (verb == "return") QTest::keyClick(&shown, Qt::Key_Return);
        if (verb == "escape") QTest::keyClick(&shown, Qt::Key_Escape);
        if (verb == "force-clone") {
          window->cc_OK_Cancel->b_OK->setEnabled(true);
          window->cc_OK_Cancel->b_OK->click();
          QVERIFY(shown.isVisible());  // the dialog stays open
        }
      });
      // Ends the show for the rows that give no answer; after one that already closed the dialog
      // it changes nothing.
      shown.hide();
    });
    ModalRunner::Run(*window);
    QTEST(ShownText(window->l_Warning), "warning");
    QTEST(window->cc_OK_Cancel->b_OK->isEnabled(), "cloneEnabled");
    QTEST(window->WasOK(), "wasOK");
    QTEST(window->OriginalTemplateName(), "original");
    QTEST(window->NewTemplateName(), "name");
    QTEST(messages.shown(), "messages");
  }

 private:
  // The built-in set (when wanted) in a resources folder of its own.
  class TemplatesFixture {
   public:
    // The order matters: the resources folder is redirected and old state dropped before the set
    // is written, and Initialize comes last so that it finds the finished folder. Without the set,
    // the redirected folder does not even exist.
    explicit TemplatesFixture(bool withBuiltIn) {
      BundleResources::setResourcesFolderForTesting(folder.filePath("Resources"));
      zobTemplates::ResetForTesting();
      if (withBuiltIn)
        makeFolder(folder.filePath("Resources/") + zobTemplates::kBuiltInTemplateFolderName, minimalSet());
      zobTemplates::Initialize(FileLocation());
    }
    // Undoes both global settings so later tests do not see them. The body runs before the member
    // folder is destroyed, so nothing points to the temporary directory when it is removed.
    ~TemplatesFixture() {
      zobTemplates::ResetForTesting();
      BundleResources::resetResourcesFolder();
    }

   private:
    // Deletes its directory when destroyed, so each data row starts with a new and empty one.
    QTemporaryDir folder;
  };
};

ZOB_REGISTER_TEST(NameDialogsTest)
#include "tst_NameDialogs.moc"
