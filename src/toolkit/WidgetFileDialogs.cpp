#include "toolkit/WidgetFileDialogs.h"

#include "toolkit/ModalRunner.h"

#include <QApplication>
#include <QFileDialog>

namespace {

QString Run(QFileDialog& dialog) {
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  if (ModalRunner::Run(dialog) != QDialog::Accepted) return QString();
  const QStringList chosen = dialog.selectedFiles();
  return chosen.isEmpty() ? QString() : chosen.first();
}

}  // namespace

QString WidgetFileDialogs::ChooseFileToOpen(const QString& title, const QString& nameFilter) {
  QFileDialog dialog(QApplication::activeWindow(), title);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  if (!nameFilter.isEmpty()) dialog.setNameFilter(nameFilter);
  return Run(dialog);
}

QString WidgetFileDialogs::ChooseFileToSave(const QString& title, const QString& suggestedName,
                                            const QString& defaultSuffix, const QString& nameFilter) {
  QFileDialog dialog(QApplication::activeWindow(), title);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // The callers refuse an existing name themselves, with their own words.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  if (!nameFilter.isEmpty()) dialog.setNameFilter(nameFilter);
  dialog.setDefaultSuffix(defaultSuffix);
  if (!suggestedName.isEmpty()) dialog.selectFile(suggestedName);
  return Run(dialog);
}

QString WidgetFileDialogs::ChooseFolder(const QString& title) {
  QFileDialog dialog(QApplication::activeWindow(), title);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  return Run(dialog);
}
