#pragma once

#include "platform/FileDialogs.h"

#include <QList>
#include <QStringList>

// Answers every file question with `answer` (empty: Cancel) unless a script
// of answers is queued, and records what was asked.
class ScriptedFileDialogs : public FileDialogs {
 public:
  struct Question {
    QString kind;  // "open", "save" or "folder"
    QString title;
    QString suggestedName;
    QString defaultSuffix;
    QString nameFilter;
    QString note;         // folder questions with a note
    QString startFolder;  // the same
  };

  QString answer;
  QStringList answers;  // used first, first entry first
  QList<Question> asked;
  QStringList filtersAsked;  // the name filters of open and save questions

  QString ChooseFileToOpen(const QString& title, const QString& nameFilter) override {
    asked.append({QStringLiteral("open"), title, QString(), QString(), nameFilter, QString(), QString()});
    filtersAsked.append(nameFilter);
    return next();
  }
  QString ChooseFileToSave(const QString& title, const QString& suggestedName,
                           const QString& defaultSuffix, const QString& nameFilter) override {
    asked.append({QStringLiteral("save"), title, suggestedName, defaultSuffix, nameFilter, QString(), QString()});
    filtersAsked.append(nameFilter);
    return next();
  }
  QString ChooseFolder(const QString& title) override {
    asked.append({QStringLiteral("folder"), title, QString(), QString(), QString(), QString(), QString()});
    return next();
  }
  QString ChooseFolderWithNote(const FolderQuestion& question) override {
    asked.append({QStringLiteral("folder"), question.title, QString(), QString(), QString(), question.note,
                  question.startFolder});
    return next();
  }

 private:
  QString next() { return answers.isEmpty() ? answer : answers.takeFirst(); }
};
