/*
 * Runs the life of one database's window: building the controls, loading, first showing, following
 * the selection, closing. Side-bar signals and timers reach their handlers through Guard::Run, and
 * the handlers work on the side bar, the details area and the connection in pDB. LoadFromFile
 * fills the sections that Open created, so the window must be fully constructed first. A change of
 * selection either sets up the item's panel or clears the area. While workerHoldsConnection is
 * set, activation does nothing and a close is refused; an accepted close ends in Event_Close,
 * which tears down in a fixed order.
 */
#include "mainwindow/win_Main.h"

#include "app/App.h"
#include "database/DB_Routines.h"
#include "database/zobDatabase.h"
#include "database/zobDatabaseException.h"
#include "mainwindow/DetailsDummyContainer.h"
#include "mainwindow/DocSetPanel.h"
#include "mainwindow/LeftContainer.h"
#include "mainwindow/RightContainer.h"
#include "mainwindow/SourceContentsLoader.h"
#include "mainwindow/win_SideBarKey.h"
#include "mainwindow/zobDocSetItem.h"
#include "mainwindow/zobSideBarListBox.h"
#include "mainwindow/zobSourceItem.h"
#include "platform/Guard.h"
#include "platform/MessageBoxes.h"
#include "platform/TextCase.h"
#include "toolkit/Anchors.h"
#include "toolkit/ScreenFit.h"
#include "toolkit/kova_SideBarButtonCore.h"

#include <QCloseEvent>
#include <QLabel>
#include <QTimer>

// These titles double as keys: rows are selected and names listed by section text, and the
// selected row's section is compared with it. Use the constants instead of repeating the words.
const QString win_Main::kSourceFiles = QStringLiteral("Source Files");
const QString win_Main::kFilters = QStringLiteral("Filters");
const QString win_Main::kDocumentationSets = QStringLiteral("Documentation Sets");

namespace {

constexpr int kWidth = 998;
constexpr int kHeight = 720;
// The width the window first shows at where the screen has the room: the
// documentation set's panel then has room to spare beside its options.
constexpr int kOpeningWidth = 1280;
constexpr int kFixContentsDelayMs = 10;

}  // namespace

win_Main::win_Main(QWidget* parent) : DatabaseWindow(parent) {
  setObjectName(QStringLiteral("win_Main"));
  setWindowTitle(QStringLiteral("Untitled"));
  resize(kWidth, kHeight);
  setMinimumSize(kWidth, 670);
  setMaximumSize(32000, 32000);

  // The positions below are written for this design size, so the area takes it before its children
  // are placed: the content's top of 1 plus its height of 719 gives the full 720.
  auto* area = new QWidget(this);
  area->resize(kWidth, kHeight);
  sideBar = new LeftContainer(area);
  sideBar->setGeometry(0, 0, 300, kHeight);
  content = new RightContainer(area);
  content->setGeometry(302, 1, 698, 719);
  loading = new QLabel(QStringLiteral("Loading..."), area);
  loading->setObjectName(QStringLiteral("l_Loading"));
  loading->setGeometry(312, 66, 668, 20);
  loading->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  loading->setVisible(false);
  auto* anchors = new Anchors(*area);
  anchors->Anchor(*sideBar, Qt::LeftEdge | Qt::TopEdge | Qt::BottomEdge);
  anchors->Anchor(*content, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
  anchors->Anchor(*loading, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
  setCentralWidget(area);

  // The right side's minimum of 698 and the side bar's opening 300 add up to kWidth, 998. Change
  // one of these numbers and the others need another look.
  sideBar->onDefineRightContainer = [this] { return content; };
  sideBar->onDefineMinWidth = [] { return 100; };
  sideBar->onDefineMinRightContainerWidth = [] { return 698; };
  connect(sideBar, &kova_SideBarContainer::itemSelectionChanged, this,
          [this](const QString& section, const std::shared_ptr<kova_SideBarItem>& item) {
            Guard::Run([&] { cc_SideBar_ItemSelectionChanged(section, item); });
          });
  connect(sideBar, &LeftContainer::AddButtonPressed, this, [this] { Guard::Run([this] { ChooseAndAddItem(); }); });
  connect(sideBar, &LeftContainer::DeleteButtonPressed, this,
          [this] { Guard::Run([this] { RemoveSelectedItem(); }); });
  connect(sideBar, &LeftContainer::RefreshButtonPressed, this,
          [this] { Guard::Run([this] { cc_SideBar_RefreshButtonPressed(); }); });
  connect(sideBar, &LeftContainer::InfoButtonPressed, this,
          [this] { Guard::Run([this] { cc_SideBar_InfoButtonPressed(); }); });
  AddMenuHandlers();

  fixContentsTimer = new QTimer(this);
  fixContentsTimer->setSingleShot(true);
  fixContentsTimer->setInterval(kFixContentsDelayMs);
  connect(fixContentsTimer, &QTimer::timeout, this, [this] { Guard::Run([this] { FixContents(); }); });

  // The toolkit controls open first, then the window's own open handler.
  for (ListBox* list : findChildren<ListBox*>()) list->Open();
  for (kova_SideBarButtonCore* button : findChildren<kova_SideBarButtonCore*>()) button->Open();
  sideBar->Open();
  // A virtual call made during this constructor stops at win_Main: a subclass's override of Open
  // is not reached from here.
  Event_Open();
}

// A window can be destroyed without an accepted close, and then Event_Close has not run. After a
// normal close this is the second call, so StopContentsLoads must bear being repeated.
win_Main::~win_Main() { StopContentsLoads(); }

zobSideBarListBox* win_Main::SideBarList() const { return sideBar->SideBarListBox(); }

void win_Main::Open() {
  // Made here and not in the constructor's body, which is why Event_Close tests the pointer. With
  // an interval of 0 the single shot fires once control is back in the event loop, not inside the
  // selection change.
  pSetupDetailsTimer = new QTimer(this);
  pSetupDetailsTimer->setSingleShot(true);
  pSetupDetailsTimer->setInterval(0);
  connect(pSetupDetailsTimer, &QTimer::timeout, this, [this] { Guard::Run([this] { FinishSetupDetailsContainer(); }); });

  zobSideBarListBox* list = SideBarList();
  list->AddSection(kSourceFiles);
  list->AddSpacer();
  list->AddSection(kFilters);
  list->AddSpacer();
  list->AddSection(kDocumentationSets);
  list->ExpandAllSections();
}

// --- Opening ------------------------------------------------------------------

bool win_Main::LoadFromFile(const FileLocation& file) {
  // Doubles as the failure mark: an empty text after the try counts as a successful load, so the
  // message makers must not return an empty one.
  QString problem;
  try {
    // Opened into a local first: if opening fails, pDB is still null and AbandonLoad has only the
    // window to close. If reading the rows fails, pDB is set and its connection is closed too.
    auto db = std::make_unique<zobDatabase>(zobDatabase::OpenExisting, file);
    SetMyFolderitem(file);
    pDB = std::move(db);
    UpdateSourceFilesFromDB();
    UpdateFiltersFromDB();
    UpdateDocSetsFromDB();
  } catch (const zobDatabaseVersionTooNewException& error) {
    problem = DB_Routines::VersionTooNewMessage(error.MinAppVersion());
  } catch (const zobDatabaseException& error) {
    problem = DB_Routines::OpenFailureMessage(error);
  } catch (...) {
    // Any other failure: no half-open window holding the connection.
    AbandonLoad();
    throw;
  }
  if (!problem.isEmpty()) {
    MessageBoxes::current().ShowMessage(problem);
    AbandonLoad();
    return false;
  }
  Show();
  return true;
}

// Closing the window may lead to Event_Close, which closes pDB again. The object stays in pDB
// after Close, so a non-null pointer does not prove an open connection.
void win_Main::AbandonLoad() {
  if (pDB) pDB->Close();
  close();
}

QString win_Main::GetFilePath() const { return kova_DocWindow::GetFilePath(); }

void win_Main::Show() {
  // Widened once, as far as the screen's free room allows, and fitted before
  // it first shows: the free room of a small screen may be less than the
  // design and even than its minimum.
  if (!isVisible()) {
    if (!openedWide) {
      // Set even when the width stays as it is, so a window hidden and shown again keeps the width
      // the user gave it.
      openedWide = true;
      // With room for 1100 the opening width is 1100 instead of 1280. With room for 900 the result
      // is below the design's 998, so nothing is resized here and the fitting below deals with it.
      const int wide = qMin(kOpeningWidth, ScreenFit::Room(*this).width());
      if (wide > width()) resize(wide, height());
    }
    ScreenFit::FitWindowToScreen(*this);
  }
  DatabaseWindow::Show();
  App* app = App::Instance();
  if (app && app->DatabaseIsNew()) {
    // Cleared before the dialog runs, so another Show while it is open does not ask a second time.
    app->ClearDatabaseIsNew();
    ChooseAndAddItem();
  }
}

SQLiteDatabase* win_Main::GetDB() const { return pDB.get(); }

bool win_Main::DoSave(const FileLocation&) { return false; }

int win_Main::DoSaveAs() { return 0; }

// --- Activation and templates -----------------------------------------------

void win_Main::AppWasActivated() {
  if (workerHoldsConnection) return;
  auto selected = std::dynamic_pointer_cast<zobSourceItem>(SideBarList()->GetSelectedItem());
  // The comparison needs the refresh to change the status on this same item object; if rows were
  // replaced instead, the old object would keep its old status and the panel would not be rebuilt.
  const qint64 before = selected ? selected->GetStatus() : 0;
  RefreshSourceStatuses();
  // Selecting the row again reports a change, which rebuilds its panel.
  if (selected && selected->GetStatus() != before) SideBarList()->SetListIndex(SideBarList()->ListIndex());
}

void win_Main::TemplatesChanged() {
  if (auto* panel = qobject_cast<DocSetPanel*>(content->DetailsDummyContainer1()->GetContents()))
    panel->TemplatesChanged();
}

// --- Closing -------------------------------------------------------------------

bool win_Main::DoCancelClose() {
  content->DetailsDummyContainer1()->RemoveContents();
  return DatabaseWindow::DoCancelClose();
}

void win_Main::closeEvent(QCloseEvent* event) {
  if (workerHoldsConnection) {
    // Closing the connection under the worker would lose its work.
    closeAfterWorker = true;
    event->ignore();
    return;
  }
  DatabaseWindow::closeEvent(event);
  // The base may refuse the close, and the window then goes on being used, so the teardown waits
  // for an accepted event.
  if (event->isAccepted()) Event_Close();
}

void win_Main::Event_Close() {
  // An accepted close event can arrive more than once, while the teardown below may run just once.
  if (closeHandled) return;
  closeHandled = true;
  // The order matters: whatever may still read the database, the loads, the timer and the panel,
  // is stopped before the connection closes.
  StopContentsLoads();
  fixContentsTimer->stop();
  content->DetailsDummyContainer1()->Event_Close();
  if (pDB) pDB->Close();
  if (pSetupDetailsTimer) {
    pSetupDetailsTimer->stop();
    pSetupDetailsTimer->disconnect(this);
  }
  pSetupDetails_Item.reset();
  sideBar->Close();
}

// --- Side-bar events -------------------------------------------------------------

void win_Main::cc_SideBar_ItemSelectionChanged(const QString& sectionName,
                                               const std::shared_ptr<kova_SideBarItem>& item) {
  if (auto selected = std::dynamic_pointer_cast<zobSideBarItem>(item)) {
    SetupDetailsContainer(sectionName, selected);
  } else {
    ClearDetailsContainer();
  }
}

void win_Main::cc_SideBar_RefreshButtonPressed() {
  // Saved before the reload replaces the rows and restored after all three sections are read. The
  // section's name is kept beside the id, because an id alone would not tell source 3 from filter
  // 3.
  SaveSidebarSelection();
  UpdateSourceFilesFromDB();
  UpdateFiltersFromDB();
  UpdateDocSetsFromDB();
  RestoreSidebarSelection();
}

void win_Main::UpdateTitle() {
  if (!TrueTitle().isEmpty()) return DatabaseWindow::UpdateTitle();
  setWindowTitle(IsDirty() ? QStringLiteral("Untitled *") : QStringLiteral("Untitled"));
}

void win_Main::cc_SideBar_InfoButtonPressed() { win_SideBarKey::ShowOver(this); }
