#pragma once

#include "toolkit/kova_VazorOvaruWindow.h"

#include <QStringList>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Asks which kind of item to add: a source file (with whether to scan it and
// make a matching documentation set) or a named filter or documentation set,
// whose name must be neither blank nor taken by an item of that kind.
class win_AddItem : public kova_VazorOvaruWindow {
  Q_OBJECT

 public:
  enum ItemType { SourceFile = 0, Filter = 1, DocSet = 2 };

  win_AddItem();

  void SetExistingNames(std::shared_ptr<QStringList> filterNames, std::shared_ptr<QStringList> docSetNames);
  bool WasContinue() const { return pWasContinue; }
  int GetChoice() const;
  bool WantsScanLoad() const;
  bool WantsCreateMatchingDocSet() const;
  bool NameIsUsed(const QString& name) const;
  void ValidateName();

  QPushButton* b_Continue;
  QPushButton* b_Cancel;
  QGroupBox* GroupBox1;
  QButtonGroup* rb_ItemType;  // ids 0 source file, 1 filter, 2 documentation set
  QCheckBox* cb_ScanLoad;
  QCheckBox* cb_CreateMatchingDocSet;
  QLabel* l_NameWarning;
  QLineEdit* tf_Name;
  QLabel* Label1;

 private:
  void b_Continue_Action();
  void b_Cancel_Action();
  void rb_ItemType_Action(int index);
  void tf_Name_TextChange();

  std::shared_ptr<QStringList> pExistingFilterNames = std::make_shared<QStringList>();
  std::shared_ptr<QStringList> pExistingDocSetNames = std::make_shared<QStringList>();
  bool pWasContinue = false;
};
