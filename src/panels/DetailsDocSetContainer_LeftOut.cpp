// The documentation-set panel's notice of what the set leaves out of its
// sources with unreviewed additions, and its way to the source editor.

#include "panels/DetailsDocSetContainer.h"

#include "database/LeftOutItems.h"
#include "mainwindow/win_Main.h"
#include "platform/DesktopActions.h"
#include "platform/SharedExceptions.h"
#include "toolkit/ListBox.h"

#include <QLabel>
#include <QPushButton>

void DetailsDocSetContainer::CountLeftOut(qint64 sourceID) {
  win_Main* window = MainWindow();
  SQLiteDatabase* db = window ? window->GetDB() : nullptr;
  if (!db) return;
  try {
    const qint64 count = LeftOutItems::Count(*db, pDocSetID, sourceID);
    if (count > 0) pLeftOutBySource[sourceID] = count;
  } catch (const DatabaseOperationFailedException&) {
    // The notice is a hint: without its count the panel works as before.
  }
  ShowLeftOut();
}

void DetailsDocSetContainer::ForgetLeftOut(qint64 sourceID) {
  pLeftOutBySource.erase(sourceID);
  ShowLeftOut();
}

void DetailsDocSetContainer::ShowLeftOut() {
  qint64 total = 0;
  for (const auto& [source, count] : pLeftOutBySource) total += count;
  l_LeftOut->setVisible(total > 0);
  b_ReviewLeftOut->setVisible(total > 0);
  if (total == 0) return;
  l_LeftOut->setText(total == 1 ? QStringLiteral("This set leaves out 1 item of sources with new items.")
                                : QStringLiteral("This set leaves out %1 items of sources with new items.").arg(total));
}

void DetailsDocSetContainer::ReviewLeftOut() {
  for (int row = 0; row < lb_Sources->RowCount(); ++row) {
    if (!pLeftOutBySource.contains(lb_Sources->RowTag(row).toLongLong())) continue;
    lb_Sources->SetListIndex(row);
    return EditSelectedSource(true);
  }
  DesktopActions::current().Beep();
}
