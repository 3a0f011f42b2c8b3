#pragma once

#include "toolkit/kova_VazorOvaruWindow.h"

#include <QStringList>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

// Asks for a new name of an item: not blank, and not the name of another
// item of its kind (its own name, in any case, stays allowed).
class win_RenameItem : public kova_VazorOvaruWindow {
  Q_OBJECT

 public:
  win_RenameItem();

  void Setup(const QString& kindText, const QString& currentName, std::shared_ptr<QStringList> usedNames);
  bool WasSave() const { return pWasSave; }
  bool NameIsUsed(const QString& name) const;
  void ValidateName();

  QPushButton* b_Save;
  QPushButton* b_Cancel;
  QLabel* l_NameWarning;
  QLineEdit* tf_NewName;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* l_OriginalName;

 private:
  void b_Save_Action();
  void b_Cancel_Action();
  void tf_NewName_TextChange();

  std::shared_ptr<QStringList> pExistingNames = std::make_shared<QStringList>();
  bool pWasSave = false;
};
