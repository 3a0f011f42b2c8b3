#pragma once

#include "support/TestDatabase.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QtGlobal>

// Two small projects whose classes name each other's types, stored in a new
// document database as a first scan stores them, with two documentation
// sets made through the selection writers:
//
//   Shapes  (tests/fixtures/docbuild/Shapes):  Shape, Circle Inherits Shape
//   Drawing (tests/fixtures/docbuild/Drawing): Easel, Palette, Brush Inherits Palette
//
//   "Manual" takes all of Shapes and Easel of Drawing, and references
//   "Extra" under the path kExtraPath; "Extra" takes the rest of Drawing
//   (Palette and Brush). Shape names Easel, Circle names Shape, Easel
//   names Shape, Circle and Palette, Palette names Brush.
//
// Both sets use the template set and style given to the constructor; the
// caller registers that set (a custom set unless `custom` is false).
class DocBuildFixture {
 public:
  using Options = QList<QPair<QString, QString>>;

  // Where the referencing set's pages find the referenced set: from a page
  // of a source folder in the folder chosen for "Manual" to the folder chosen
  // for "Extra" beside it.
  static inline const QString kExtraPath = QStringLiteral("../../Extra");

  DocBuildFixture(const QString& templateSet, const QString& style, bool custom = true);

  // The folder of the two projects.
  static QString ProjectsFolder();

  SQLiteDatabase* db() { return &database.db(); }
  // Replaces the set's options by the fixture's template options plus these.
  void SetOptions(qint64 docSetID, const Options& extra);
  // Adds a source row to the set (folder and display names as stored).
  void AddSource(qint64 docSetID, qint64 sourceID, const QString& folderName, const QString& displayName);

  TestDatabase database;
  qint64 shapesID = 0;
  qint64 drawingID = 0;
  qint64 manualID = 0;
  qint64 extraID = 0;

 private:
  qint64 AddDocSet(const QString& name);

  QString pTemplateSet;
  QString pStyle;
  bool pCustom;
};
