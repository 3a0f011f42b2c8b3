#pragma once

#include <QWidget>

class QLabel;
namespace toolkit {
class PopupMenu;
}

// The update-frequency panel: a label and a popup of the four frequency
// tags "Never", "Daily", "Weekly", "Monthly". A pre-release build is held to
// "Daily" when the user picks another row.
class CheckForUpdatesContainer : public QWidget {
  Q_OBJECT

 public:
  explicit CheckForUpdatesContainer(QWidget* parent = nullptr);

  // The panel's open event: fills the popup and selects "Never".
  void Event_Open();
  // The tag of the selected row; empty when none is selected.
  QString GetCheckForAppUpdatesFrequencyTag() const;
  void SetChangeableState(bool changeable);
  // Selects the row of the tag (case ignored), else "Never".
  void SetCheckForAppUpdatesFrequencyTag(const QString& tag);

  QLabel* Label1;
  toolkit::PopupMenu* pop_When;

 private:
  void pop_When_Change();

  // True while the panel itself fills or selects, so its own changes never
  // raise the pre-release message.
  bool pChangingValueInProgress = false;
};
