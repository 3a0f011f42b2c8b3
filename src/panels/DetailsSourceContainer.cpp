/*
 * Shows a source on two tabs, its contents and its file details, and passes the rescan and removal
 * commands to the main window. The controls are children of the panel itself and not of the tab
 * pages; ShowTab switches between them by visibility, using the lists the constructor fills. The
 * loading state is kept apart from the current tab, so both decide whether the loading label
 * shows. The path last accepted by SetPath is what the Reveal button works from.
 */
#include "panels/DetailsSourceContainer.h"

#include "mainwindow/win_Main.h"
#include "panels/MainWindowCalls.h"
#include "panels/PanelWidgets.h"
#include "elementsetlist/zobElementSetListBox.h"
#include "platform/DesktopActions.h"
#include "platform/Guard.h"
#include "toolkit/Anchors.h"
#include "toolkit/kova_PathBar.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

using namespace PanelWidgets;

namespace {

// These serve both as tab indexes and as indexes into tabControls, so they must match the order in
// which the constructor adds the tabs.
constexpr int kContents = 0;
constexpr int kInfo = 1;
constexpr Qt::Edges kNone = {};

}  // namespace

DetailsSourceContainer::DetailsSourceContainer(QWidget* parent) : SourcePanel(parent) {
  resize(680, 461);
  setFocusPolicy(Qt::NoFocus);
  auto& anchors = *new Anchors(*this);

  tabPanel = new QTabWidget(this);
  // The pages stay empty and only supply the tabs; what seems to lie on them is placed over the
  // tab widget.
  tabPanel->addTab(new QWidget, QStringLiteral("Contents"));
  tabPanel->addTab(new QWidget, QStringLiteral("Info"));
  Place(anchors, tabPanel, "TabPanel1", 8, 0, 663, 450, kAll);

  // The group boxes are frames behind the labels that lie inside them.
  auto* sourceGroup = new QGroupBox(QStringLiteral("Source"), this);
  Place(anchors, sourceGroup, "GroupBox1", 14, 38, 646, 100, kLTR);
  auto* importGroup = new QGroupBox(QStringLiteral("Last Import"), this);
  Place(anchors, importGroup, "GroupBox2", 14, 150, 646, 135, kLTR);

  auto* pathCaption = NewLabel(this, QStringLiteral("Path:"));
  Place(anchors, pathCaption, "StaticText2", 28, 297, 78, 20, kLT);
  pathBar = new kova_PathBar(this);
  pathBar->setFocusPolicy(Qt::NoFocus);
  Place(anchors, pathBar, "PathBar1", 126, 297, 534, 142, kAll);

  contents = new zobElementSetListBox(this);
  contents->SetSelectionType(ListBox::SelectionMultiple);
  Place(anchors, contents, "lb_Contents", 20, 49, 640, 337, kAll);
  loading = NewLabel(this, QStringLiteral("Loading..."));
  loading->setAlignment(Qt::AlignCenter);
  // Centred over the list, which runs from 49 to 386: the label covers 208 to 228, around the
  // middle.
  Place(anchors, loading, "l_Loading", 40, 208, 600, 20, kLTR);
  rescan = NewButton(this, QStringLiteral("Rescan Source Contents"));
  // Held to the bottom right, while Remove Contents is held to the bottom left. Its right end, 453
  // plus 207, meets that of the list at 660.
  Place(anchors, rescan, "b_Rescan", 453, 410, 207, 20, Qt::RightEdge | Qt::BottomEdge);
  removeContents = NewButton(this, QStringLiteral("Remove Contents"));
  Place(anchors, removeContents, "b_RemoveContents", 20, 410, 158, 20, Qt::LeftEdge | Qt::BottomEdge);

  auto* sizeCaption = NewLabel(this, QStringLiteral("Size:"));
  Place(anchors, sizeCaption, "StaticText4", 27, 102, 68, 20, kNone);
  auto* modifiedCaption = NewLabel(this, QStringLiteral("Modified:"));
  Place(anchors, modifiedCaption, "StaticText3", 27, 68, 68, 20, kNone);
  sourceModified = NewLabel(this, QStringLiteral("-"));
  Place(anchors, sourceModified, "l_SourceModified", 128, 68, 512, 20, kLT);
  sourceSize = NewLabel(this, QStringLiteral("-"));
  Place(anchors, sourceSize, "l_SourceSize", 128, 102, 512, 20, kLT);

  auto* importSizeCaption = NewLabel(this, QStringLiteral("Size:"));
  Place(anchors, importSizeCaption, "StaticText41", 27, 245, 68, 20, kNone);
  auto* importModifiedCaption = NewLabel(this, QStringLiteral("Modified:"));
  Place(anchors, importModifiedCaption, "StaticText31", 27, 213, 68, 20, kNone);
  lastImportModified = NewLabel(this, QStringLiteral("-"));
  Place(anchors, lastImportModified, "l_LastImportModified", 128, 213, 512, 20, kLT);
  lastImportSize = NewLabel(this, QStringLiteral("-"));
  Place(anchors, lastImportSize, "l_LastImportSize", 128, 245, 512, 20, kLT);
  auto* importedCaption = NewLabel(this, QStringLiteral("Imported:"));
  Place(anchors, importedCaption, "StaticText311", 27, 181, 68, 20, kNone);
  lastImportImported = NewLabel(this, QStringLiteral("-"));
  Place(anchors, lastImportImported, "l_LastImportImported", 128, 181, 512, 20, kLT);

  reveal = NewButton(this, QStringLiteral("Reveal"));
  Place(anchors, reveal, "b_Reveal", 28, 419, 80, 20, Qt::LeftEdge | Qt::BottomEdge);

  // A control missing from these lists would stay visible on both tabs, since ShowTab reaches only
  // what is listed.
  tabControls[kContents] = {contents, loading, rescan, removeContents};
  // The group boxes must stay first: the loop below raises the controls in list order, so a frame
  // listed after its labels would end up covering them.
  tabControls[kInfo] = {sourceGroup,       importGroup,           pathCaption,        pathBar,
                        sizeCaption,       modifiedCaption,       sourceModified,     sourceSize,
                        importSizeCaption, importModifiedCaption, lastImportModified, lastImportSize,
                        importedCaption,   lastImportImported,    reveal};
  for (const auto& page : tabControls)
    for (QWidget* control : page) control->raise();
  loading->raise();  // over the still empty list
  // Called directly because the tab signal is not connected yet; without it the controls of both
  // tabs would be visible together at the start.
  ShowTab(kContents);

  connect(tabPanel, &QTabWidget::currentChanged, this, [this] { Guard::Run([this] { TabPanel1_Change(); }); });
  connect(rescan, &QPushButton::clicked, this, [this] { Guard::Run([this] { b_Rescan_Action(); }); });
  connect(removeContents, &QPushButton::clicked, this,
          [this] { Guard::Run([this] { b_RemoveContents_Action(); }); });
  connect(reveal, &QPushButton::clicked, this, [this] { Guard::Run([this] { b_Reveal_Action(); }); });
}

// Rescanning is the only command with a button on this panel; for any other the result is null,
// which callers have to expect.
QAbstractButton* DetailsSourceContainer::CommandButton(Command command) const {
  return command == Command::RescanSource ? rescan : nullptr;
}

// Shows the controls of one page and hides those of the other. The loading label has a further
// condition: once loading is done it stays hidden, even when the user comes back to the Contents
// tab.
void DetailsSourceContainer::ShowTab(int index) {
  for (int page = 0; page < 2; ++page)
    for (QWidget* control : tabControls[page])
      if (control) control->setVisible(page == index && (control != loading || !loadingDone));
}

// Fills the list but does not enable it; that is left to SetLoadingVisible(false), which also
// hides the label.
void DetailsSourceContainer::ShowContents(const std::shared_ptr<zobElementSet>& set) {
  contents->Setup(set, true, true);
}

bool DetailsSourceContainer::SetPath(const QString& path) {
  const bool taken = pathBar->SetPath(path);
  // A refused path clears the stored one, so Reveal beeps instead of opening the folder of a
  // source shown earlier. The result goes back to the caller, and no beep is made here.
  pPath = taken ? path : QString();
  return taken;
}

void DetailsSourceContainer::SetLoadingVisible(bool visible) {
  // Recorded whichever tab is open. If loading starts while Info is shown, the label stays hidden
  // now and ShowTab brings it up on the change to Contents.
  loadingDone = !visible;
  contents->setEnabled(!visible);  // empty until its rows arrive
  loading->setVisible(visible && tabPanel->currentIndex() == kContents);
}

void DetailsSourceContainer::SetSourceModified(const QString& text) { sourceModified->setText(text); }
void DetailsSourceContainer::SetSourceSize(const QString& text) { sourceSize->setText(text); }
void DetailsSourceContainer::SetLastImportModified(const QString& text) { lastImportModified->setText(text); }
void DetailsSourceContainer::SetLastImportSize(const QString& text) { lastImportSize->setText(text); }
void DetailsSourceContainer::SetLastImportImported(const QString& text) { lastImportImported->setText(text); }

void DetailsSourceContainer::TabPanel1_Change() {
  ShowTab(tabPanel->currentIndex());
  // The focus moves to the list so that the keyboard works on it at once; the Info tab leaves the
  // focus alone.
  if (tabPanel->currentIndex() == kContents) contents->setFocus(Qt::OtherFocusReason);
}

void DetailsSourceContainer::b_Rescan_Action() {
  // Without a main window the click does nothing, and the same holds for removing the contents.
  if (win_Main* window = MainWindowOf(this)) MainWindowCalls::RescanSelectedSourceFile(*window);
}

void DetailsSourceContainer::b_RemoveContents_Action() {
  if (win_Main* window = MainWindowOf(this)) MainWindowCalls::RemoveContentsFromSelectedSourceFile(*window);
}

// Opens a folder as itself and a file through the folder that holds it: for /a/b/c.txt, the folder
// /a/b is shown. Whatever cannot be shown is answered with a beep.
void DetailsSourceContainer::b_Reveal_Action() {
  DesktopActions& desktop = DesktopActions::current();
  if (pPath.isEmpty()) return desktop.Beep();
  const QFileInfo item(pPath);
  // The disk is asked at each click, because the file may have gone since SetPath accepted its
  // path.
  if (!item.exists()) return desktop.Beep();
  if (item.isDir()) {
    desktop.ShowFolder(item.absoluteFilePath());
    return;
  }
  // For a file, absolutePath leaves off the file name, which gives the containing folder.
  const QFileInfo parentFolder(item.absolutePath());
  if (parentFolder.exists() && parentFolder.isDir()) {
    desktop.ShowFolder(parentFolder.absoluteFilePath());
  } else {
    desktop.Beep();
  }
}
