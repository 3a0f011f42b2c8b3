#pragma once

#include "mainwindow/DocSetPanel.h"
#include "mainwindow/FilterPanel.h"
#include "mainwindow/MissingSourcePanel.h"
#include "mainwindow/MovedSourcePanel.h"
#include "mainwindow/SourcePanel.h"

#include <QStringList>

// Recording stand-ins of the details panels for the holder's own tests: each
// call the holder makes is appended to one shared journal as
// "Kind.Call(arguments)", the journal the window tests' real panels write
// too, so a test reads the order of opens, set-ups and saves across panels.
namespace StandIns {

QStringList& Journal();

// A list the stand-ins hold, so opening a panel opens a toolkit control
// first; it journals its own Open.
QWidget* NewJournalingControl(QWidget* parent, const QString& kind);

class Source : public SourcePanel {
  Q_OBJECT
 public:
  Source();
  void ShowContents(const std::shared_ptr<zobElementSet>& contents) override;
  bool SetPath(const QString& path) override;
  void SetLoadingVisible(bool visible) override;
  void SetSourceModified(const QString& text) override;
  void SetSourceSize(const QString& text) override;
  void SetLastImportModified(const QString& text) override;
  void SetLastImportSize(const QString& text) override;
  void SetLastImportImported(const QString& text) override;

 protected:
  void Open() override;
};

class MissingSource : public MissingSourcePanel {
  Q_OBJECT
 public:
  MissingSource();
  void SetName(const QString& text) override;
  void SetPath(const QString& path) override;
  void SetModified(const QString& text) override;
  void SetSize(const QString& text) override;

 protected:
  void Open() override;
};

class MovedSource : public MovedSourcePanel {
  Q_OBJECT
 public:
  MovedSource();
  void SetOldPath(const QString& path) override;
  void SetNewPath(const QString& path) override;

 protected:
  void Open() override;
};

class DocSet : public DocSetPanel {
  Q_OBJECT
 public:
  DocSet();
  qint64 DocSetID() const override { return id; }
  void Setup(qint64 docSetID, const std::shared_ptr<zobDocSetOptions>& options) override;
  void AddSource(qint64 sourceID, const QString& name, const QString& displayName, const QString& folderName,
                 bool hasUnacknowledgedChanges) override;
  void AddOtherReferenced(qint64 otherDocSetID, const QString& name, const QString& path) override;
  void SaveBasicInfo() override;
  void TemplatesChanged() override;

  qint64 id = 0;

 protected:
  void Open() override;
};

// Keeps its own size, taller than the details area, as the real one does.
class Filter : public FilterPanel {
  Q_OBJECT
 public:
  static constexpr int kHeight = 1200;
  Filter();
  qint64 DBID() const override { return id; }
  QString Name() const override { return name; }
  void SetupFromFilterObject(const std::shared_ptr<zobFilter>& filter) override;
  std::shared_ptr<zobFilter> BuildFilterObject() const override;
  bool OriginalFilterMatchesFilter(const std::shared_ptr<zobFilter>& filter) const override;
  void SaveToDB() override;

  qint64 id = 0;
  QString name;

 protected:
  void Open() override;

 private:
  std::shared_ptr<zobFilter> original;
};

}  // namespace StandIns
