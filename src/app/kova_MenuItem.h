#pragma once

#include <QAction>
#include <QString>

// One item of the shared menu tree. Its objectName is the item name every
// handler look-up uses. An item may have an action of its own (Event_Action),
// which runs before any registered handler; a True result ends the command.
class kova_MenuItem : public QAction {
  Q_OBJECT

 public:
  // What the item is for. No kind gets a Qt menu role: on Linux the quit,
  // preferences and About items stay in the menus that hold them.
  enum class Kind { Plain, Quit, Preferences, ApplicationMenu };

  static constexpr int kNoIndex = -1;

  // A caption of "-" makes the item a separator line; "&" marks the access
  // key.
  explicit kova_MenuItem(const QString& caption, QObject* parent = nullptr);

  QString Name() const { return objectName(); }
  void SetName(const QString& name) { setObjectName(name); }
  void SetCaption(const QString& caption);

  Kind GetKind() const { return kind; }
  void SetKind(Kind itemKind) { kind = itemKind; }
  // Whether the enabling pass turns the item on by itself.
  bool AutoEnable() const { return autoEnable; }
  void SetAutoEnable(bool on) { autoEnable = on; }
  // The index an item of an item array passes to its handler.
  int Index() const { return index; }
  void SetIndex(int itemIndex) { index = itemIndex; }

  // The item's own action; the base has none and answers False.
  virtual bool Event_Action() { return false; }

 private:
  Kind kind = Kind::Plain;
  bool autoEnable = true;
  int index = kNoIndex;
};

// A caption that shows the text as it is: "&" marks no access key.
QString LiteralCaption(const QString& text);

// Whether the enabling pass turns this action on by itself: a kova_MenuItem
// says so; any other action (a menu's own item) always is.
bool MenuItemAutoEnables(const QAction& action);
