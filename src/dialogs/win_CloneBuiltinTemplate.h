#pragma once

#include "toolkit/kova_DialogWindow.h"

#include <QStringList>
#include <memory>

class QLabel;
class QLineEdit;
class kova_OK_Cancel_Container;
namespace toolkit {
class PopupMenu;
}

// Picks a built-in template set and the name of the custom set to be made
// from it, proposing the set's name followed by " Clone". The name must not
// be blank, hold ":", "/" or "\", or name an item of the custom templates
// folder; "Clone" stays disabled while it does.
class win_CloneBuiltinTemplate : public kova_DialogWindow {
  Q_OBJECT

 public:
  // The names of every item of the custom templates folder; they are stored
  // before the window opens, so its first check sees them.
  explicit win_CloneBuiltinTemplate(std::shared_ptr<QStringList> existingFileNames);

  QString NewTemplateName() const;
  QString OriginalTemplateName() const;

  toolkit::PopupMenu* pop_Templates;
  QLabel* Label4;
  QLabel* Label1;
  QLineEdit* tf_ClonedTemplateName;
  QLabel* l_Warning;
  kova_OK_Cancel_Container* cc_OK_Cancel;

 protected:
  void Event_Open() override;

 private:
  void cc_OK_Cancel_Cancel_Button_Clicked();
  void cc_OK_Cancel_OK_Button_Clicked();
  void pop_Templates_Change();
  void tf_ClonedTemplateName_TextChange();
  QString EntryProblem() const;
  void ValidateEntry();

  std::shared_ptr<QStringList> pExistingFileNames;
};
