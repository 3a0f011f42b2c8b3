#include "toolkit/WidgetFileDialogs.h"

#include "toolkit/DialogParent.h"
#include "toolkit/ModalRunner.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Qt's folder dialog refuses a name that is not there yet ("Directory not
// found"); where the question allows it, this one takes it as the answer,
// for the caller to make.
class FolderDialog : public QFileDialog {
 public:
  FolderDialog(const QString& title, bool mayBeNew)
      : QFileDialog(DialogParent(), title), pMayBeNew(mayBeNew) {}

  // Qt's own dialog also keeps its Choose button off while the typed name
  // is no folder; it is turned back on after Qt's own update. Call once the
  // dialog's widgets are made (DontUseNativeDialog).
  void KeepChooseOnForNewNames() {
    auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* buttons = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    if (!pMayBeNew || !edit || !buttons) return;
    connect(edit, &QLineEdit::textChanged, this, [edit, buttons] {
      QPushButton* choose = buttons->button(QDialogButtonBox::Open);
      if (choose && !edit->text().trimmed().isEmpty()) choose->setEnabled(true);
    });
  }

  void accept() override {
    const QStringList chosen = selectedFiles();
    if (pMayBeNew && chosen.size() == 1 && !chosen.first().isEmpty() && !QFileInfo::exists(chosen.first())) {
      QDialog::accept();
      return;
    }
    QFileDialog::accept();
  }

 private:
  bool pMayBeNew;
};

QString Run(QFileDialog& dialog) {
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  if (ModalRunner::Run(dialog) != QDialog::Accepted) return QString();
  const QStringList chosen = dialog.selectedFiles();
  return chosen.isEmpty() ? QString() : chosen.first();
}

}  // namespace

QString WidgetFileDialogs::ChooseFileToOpen(const QString& title, const QString& nameFilter) {
  QFileDialog dialog(DialogParent(), title);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  if (!nameFilter.isEmpty()) dialog.setNameFilter(nameFilter);
  return Run(dialog);
}

QString WidgetFileDialogs::ChooseFileToSave(const QString& title, const QString& suggestedName,
                                            const QString& defaultSuffix, const QString& nameFilter) {
  QFileDialog dialog(DialogParent(), title);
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
  QFileDialog dialog(DialogParent(), title);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  return Run(dialog);
}

QString WidgetFileDialogs::ChooseFolderWithNote(const FolderQuestion& question) {
  FolderDialog dialog(question.title, question.mayBeNew);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  // Qt's own dialog lays itself out in a grid; the note takes a row of its
  // own below the name and type rows.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.KeepChooseOnForNewNames();
  if (!question.startFolder.isEmpty()) dialog.setDirectory(question.startFolder);
  if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()); grid && !question.note.isEmpty()) {
    auto* note = new QLabel(question.note, &dialog);
    note->setObjectName(QStringLiteral("folderNote"));
    note->setWordWrap(true);
    grid->addWidget(note, grid->rowCount(), 0, 1, grid->columnCount());
  }
  return Run(dialog);
}
