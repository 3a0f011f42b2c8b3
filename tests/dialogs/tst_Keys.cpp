// Return, Escape and a close request on every dialog window, each made as
// its callers make it (CreateWindow, the one opening path; the modal runner
// refuses a window that skipped it). The windows the main window opens are
// pressed again through its own commands in the main window's tests.

#include "DialogTestSupport.h"
#include "support/KeysInModals.h"
#include "support/TestRegistry.h"

#include "dialogs/win_AddItem.h"
#include "dialogs/win_Changes.h"
#include "dialogs/win_ConfirmChangeDatabase.h"
#include "dialogs/win_CreateOrLocate.h"
#include "dialogs/win_DuplicateSubElements.h"
#include "dialogs/win_Errors.h"
#include "dialogs/win_ItemChangeDetails.h"
#include "dialogs/win_ItemChangeList.h"
#include "dialogs/win_ProjectProcessingProblems.h"
#include "dialogs/win_RenameItem.h"
#include "dialogs/win_SimpleWarningList.h"
#include "dialogs/win_TemplateProblems.h"
#include "dialogs/win_TextViewer.h"
#include "dialogs/win_WarnDocSetsAffectedByDelete.h"
#include "toolkit/CreateWindow.h"

#include <QPushButton>
#include <QtTest>
#include <functional>
#include <map>

namespace {

// A window as its caller leaves it before the modal show, and the flag the
// caller reads afterwards (none for the windows that only inform).
struct Subject {
  std::unique_ptr<kova_VazorOvaruWindow> window;
  std::function<bool()> flag;
};

template <typename Window>
Subject make(std::function<bool(Window&)> flag = {}, std::function<void(Window&)> fill = {}) {
  auto window = CreateWindow<Window>();
  if (fill) fill(*window);
  Window* raw = window.get();
  return {std::move(window), flag ? std::function<bool()>([raw, flag] { return flag(*raw); }) : nullptr};
}

Subject subject(const QString& name) {
  if (name == "win_AddItem") return make<win_AddItem>([](win_AddItem& w) { return w.WasContinue(); });
  if (name == "win_RenameItem")
    return make<win_RenameItem>([](win_RenameItem& w) { return w.WasSave(); },
                                [](win_RenameItem& w) { w.Setup("Filter", "Alpha", nullptr); });
  if (name == "win_CreateOrLocate")
    return make<win_CreateOrLocate>([](win_CreateOrLocate& w) { return w.WasContinue(); });
  if (name == "win_ConfirmChangeDatabase")
    return make<win_ConfirmChangeDatabase>([](win_ConfirmChangeDatabase& w) { return w.WasYes(); });
  if (name == "win_WarnDocSetsAffectedByDelete")
    return make<win_WarnDocSetsAffectedByDelete>([](win_WarnDocSetsAffectedByDelete& w) { return w.WasDelete(); });
  if (name == "win_Changes") return make<win_Changes>([](win_Changes& w) { return w.WasOK(); });
  if (name == "win_ProjectProcessingProblems")
    return make<win_ProjectProcessingProblems>([](win_ProjectProcessingProblems& w) { return w.WasContinue(); });
  if (name == "win_DuplicateSubElements") return make<win_DuplicateSubElements>();
  if (name == "win_TemplateProblems") return make<win_TemplateProblems>();
  if (name == "win_TextViewer") return make<win_TextViewer>();
  if (name == "win_ItemChangeList") return make<win_ItemChangeList>();
  if (name == "win_ItemChangeDetails") return make<win_ItemChangeDetails>();
  if (name == "win_Errors") return make<win_Errors>();
  if (name == "win_SimpleWarningList") return make<win_SimpleWarningList>();
  return {};
}

}  // namespace

// Return, Escape and a close request from the window manager on every
// window: which end the modal show, and the flag they leave. The keys go
// where a person's focus is: the window's first focus, then each of its
// buttons made the focus, which must not change what the key does.
class KeysTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { ModalRunner::EndScripting(); }

  void keysAndCloseRequests_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("ended");
    QTest::addColumn<bool>("flag");
    struct Row {
      const char* window;
      // For Return, Escape and close: ends the show (1), leaves it open (0);
      // the flag after it.
      int returnEnds, returnFlag, escapeEnds, closeEnds;
    };
    const Row rows[] = {
        {"win_AddItem", 1, 1, 1, 1},
        {"win_RenameItem", 1, 1, 1, 1},
        {"win_CreateOrLocate", 1, 1, 1, 1},
        {"win_ConfirmChangeDatabase", 1, 1, 1, 1},
        {"win_WarnDocSetsAffectedByDelete", 1, 1, 1, 1},
        {"win_Changes", 1, 1, 1, 1},
        {"win_ProjectProcessingProblems", 0, 0, 1, 1},
        {"win_DuplicateSubElements", 0, 0, 0, 0},
        {"win_TemplateProblems", 0, 0, 0, 0},
        {"win_TextViewer", 0, 0, 0, 1},
        {"win_ItemChangeList", 0, 0, 0, 1},
        {"win_ItemChangeDetails", 0, 0, 0, 0},
        {"win_Errors", 1, 0, 0, 1},
        {"win_SimpleWarningList", 1, 0, 0, 1},
    };
    for (const Row& row : rows) {
      const QString name = row.window;
      QTest::newRow(qPrintable(name + ", Return")) << name << "return" << bool(row.returnEnds) << bool(row.returnFlag);
      QTest::newRow(qPrintable(name + ", Escape")) << name << "escape" << bool(row.escapeEnds) << false;
      QTest::newRow(qPrintable(name + ", close request")) << name << "close" << bool(row.closeEnds) << false;
    }
  }
  void keysAndCloseRequests() {
    QFETCH(QString, window);
    QFETCH(QString, end);
    QFETCH(bool, ended);
    QFETCH(bool, flag);
    // The focus as the window opens it, then each button's caption.
    QStringList focuses{QString()};
    const Subject looked = subject(window);
    if (end != "close")
      for (QPushButton* button : looked.window->findChildren<QPushButton*>())
        if (button->isVisibleTo(button->window()) && button->isEnabled()) focuses << button->text();
    looked.window->hide();  // some windows show themselves as they open
    for (const QString& focus : focuses) {
      Subject shownSubject = subject(window);
      QVERIFY(shownSubject.window);
      bool stillShown = true;
      ModalRunner::AddScript([&](QDialog& shown) {
        if (end == "close") SendCloseRequest(shown);
        else PressKeyInModal(shown, focus, end == "return" ? Qt::Key_Return : Qt::Key_Escape);
        stillShown = shown.isVisible();
        shown.hide();
      });
      ModalRunner::Run(*shownSubject.window);
      const QString where = focus.isEmpty() ? QStringLiteral("the first focus") : focus + " focused";
      QVERIFY2(!stillShown == ended, qPrintable("with " + where));
      if (shownSubject.flag) QVERIFY2(shownSubject.flag() == flag, qPrintable("with " + where));
    }
  }
};

ZOB_REGISTER_TEST(KeysTest)
#include "tst_Keys.moc"
