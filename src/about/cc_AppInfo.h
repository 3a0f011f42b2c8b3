#pragma once

#include <QWidget>

class ClickableLabel;
class QLabel;

// Who the running application is: its name, version, copyright line,
// company address (opened when clicked) and icon, and an optional extra
// text under the icon. Filled from the application object when it opens.
class cc_AppInfo : public QWidget {
  Q_OBJECT

 public:
  explicit cc_AppInfo(QWidget* parent = nullptr);

  // The copyright line before the panel opens: years, a line feed, company.
  static inline const QString kCopyrightTemplate = QStringLiteral("Copyright \u00A9 %1\n%2");

  // The panel's open event; its window calls it once.
  void Event_Open();
  void SetOtherText(const QString& text);
  // Opens the company address; never consumes the press.
  bool l_URL_MouseDown(int x, int y);

  QLabel* l_AppName;
  QLabel* l_Version;
  QLabel* l_Copyright;
  ClickableLabel* l_URL;
  QLabel* c_Icon;
  QLabel* l_other;
};
