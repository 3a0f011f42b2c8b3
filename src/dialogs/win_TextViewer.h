#pragma once

#include "toolkit/kova_VazorOvaruWindow.h"

class QPlainTextEdit;
class QPushButton;

// Shows a text read-only under the caller's title.
class win_TextViewer : public kova_VazorOvaruWindow {
  Q_OBJECT

 public:
  win_TextViewer();

  void SetupAndShowModal(const QString& title, const QString& text);

  QPlainTextEdit* ta_Contents;
  QPushButton* b_Done;

 private:
  void b_Done_Action();
};
