#pragma once

#include "platform/CustomTemplatesFolderStatus.h"
#include "platform/PopupMenu.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

// Files of a folder to make: relative path -> bytes. A path ending in "/" is
// an empty sub-folder.
using FolderFiles = QMap<QString, QByteArray>;

// Makes the folder (and its parents) with the files; false when anything
// cannot be made.
inline bool makeFolder(const QString& folder, const FolderFiles& files = {}) {
  if (!QDir().mkpath(folder)) return false;
  for (auto it = files.cbegin(); it != files.cend(); ++it) {
    const QString path = folder + '/' + it.key();
    if (it.key().endsWith('/')) {
      if (!QDir().mkpath(path)) return false;
      continue;
    }
    if (!QDir().mkpath(QFileInfo(path).path())) return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(it.value()) != it.value().size()) return false;
  }
  return true;
}

// The smallest folder the registry takes: a main template and one style.
inline FolderFiles minimalSet(const QByteArray& mainTemplate = "<html>main</html>") {
  return {{"index.html", mainTemplate}, {"style.css", "body {}"}};
}

// The names of a folder's entries, hidden ones included, sorted.
inline QStringList entryNames(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

inline QByteArray fileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A popup that records its rows; a separator reads "-", as the toolkit's
// popup shows it.
class RecordingPopup : public PopupMenu {
 public:
  struct Row {
    QString text;
    QVariant tag;
  };

  QString Name() const override { return QStringLiteral("pop_Test"); }
  int SelectedIndex() const override { return selected; }
  void SetSelectedIndex(int index) override { selected = index; }
  QVariant SelectedRowTag() const override {
    return selected >= 0 && selected < rows.size() ? rows[selected].tag : QVariant();
  }
  void AddRow(const QString& text, const QVariant& tag) override { rows.append({text, tag}); }
  void AddSeparator() override { rows.append({QStringLiteral("-"), QVariant()}); }
  int RowCount() const override { return static_cast<int>(rows.size()); }
  void RemoveAllRows() override {
    rows.clear();
    selected = -1;
  }
  QString RowText(int row) const override { return rows.value(row).text; }
  QVariant RowTag(int row) const override { return rows.value(row).tag; }
  void SetRowTag(int row, const QVariant& tag) override { rows[row].tag = tag; }
  bool IsComboBox() const override { return false; }
  QString Text() const override { return selected >= 0 ? rows.value(selected).text : QString(); }
  void SetText(const QString&) override {}

  QStringList texts() const {
    QStringList result;
    for (const Row& row : rows) result.append(row.text);
    return result;
  }
  // Each row's tag as an int, -1 for a row without a tag.
  QList<int> tags() const {
    QList<int> result;
    for (const Row& row : rows) result.append(row.tag.isValid() ? row.tag.toInt() : -1);
    return result;
  }

  QList<Row> rows;
  int selected = -1;
};

// Answers whether the custom templates folder exists, as the test says.
class FixedFolderStatus : public CustomTemplatesFolderStatus {
 public:
  explicit FixedFolderStatus(bool exists) : pExists(exists) { setCurrent(this); }
  ~FixedFolderStatus() override { setCurrent(nullptr); }
  bool CustomTemplatesFolderExists() const override { return pExists; }

 private:
  bool pExists;
};
