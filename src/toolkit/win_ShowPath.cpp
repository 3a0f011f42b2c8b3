/*
 * Builds the window in code, runs it modally and opens a folder on request. SetupAndShowModal
 * hands the path to the path bar for display and keeps a copy, and b_Reveal_Action works from that
 * copy. Both buttons reach their handlers through Guard::Run. The run ends when b_Done_Action
 * hides the window.
 */
#include "toolkit/win_ShowPath.h"

#include "platform/DesktopActions.h"
#include "platform/Guard.h"
#include "toolkit/Anchors.h"
#include "toolkit/ModalRunner.h"
#include "toolkit/kova_PathBar.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

win_ShowPath::win_ShowPath(QWidget* parent) : kova_VazorOvaruWindow(parent) {
  SetHasCloseBox(false);
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);
  setWindowTitle(QStringLiteral("Path"));
  setMinimumSize(64, 64);
  setMaximumSize(32000, 32000);
  resize(806, 258);

  pb_Path = new kova_PathBar(this);
  pb_Path->setGeometry(20, 14, 766, 192);
  b_Done = new QPushButton(QStringLiteral("Done"), this);
  b_Done->setGeometry(706, 218, 80, 20);
  b_Reveal = new QPushButton(QStringLiteral("Reveal"), this);
  b_Reveal->setGeometry(20, 225, 80, 20);
  setTabOrder(b_Done, b_Reveal);

  auto* anchors = new Anchors(*this);
  anchors->Anchor(*pb_Path, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
  anchors->Anchor(*b_Done, Qt::RightEdge | Qt::BottomEdge);
  anchors->Anchor(*b_Reveal, Qt::LeftEdge | Qt::BottomEdge);

  connect(b_Done, &QPushButton::clicked, this, [this] { Guard::Run([this] { b_Done_Action(); }); });
  connect(b_Reveal, &QPushButton::clicked, this, [this] { Guard::Run([this] { b_Reveal_Action(); }); });
}

bool win_ShowPath::SetupAndShowModal(const QString& title, const QString& path) {
  setWindowTitle(title);
  pb_Path->SetPath(path);
  pPath = path;
  // The window's own centre is put on that of the free screen area: with 1920 by 1040 free from 0,
  // 0 and a window of 806 by 258 it moves to 557, 391.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  ModalRunner::Run(*this);
  return true;
}

void win_ShowPath::b_Done_Action() { hide(); }

// A path that leads to no existing folder ends in a beep.
void win_ShowPath::b_Reveal_Action() {
  DesktopActions& desktop = DesktopActions::current();
  // Only an absolute path reads as a native path.
  if (pPath.isEmpty() || !QDir::isAbsolutePath(pPath)) return desktop.Beep();
  const QFileInfo item(pPath);
  if (!item.exists()) return desktop.Beep();
  if (item.isDir()) {
    desktop.ShowFolder(QDir::cleanPath(item.absoluteFilePath()));
    return;
  }
  // For a file the folder around it is opened: "/tmp/a.txt" leads to "/tmp".
  const QFileInfo parentFolder(item.absolutePath());
  if (!parentFolder.exists() || !parentFolder.isDir()) return desktop.Beep();
  desktop.ShowFolder(QDir::cleanPath(parentFolder.absoluteFilePath()));
}
