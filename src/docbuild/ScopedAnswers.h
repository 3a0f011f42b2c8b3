#pragma once

#include <QHash>
#include <QString>

// Answers kept by the scope they were worked out in, then by the text asked
// about. The pages of an element ask in that element's scope many times in
// a row, so the table of the last scope asked is kept at hand and a repeated
// question costs one comparison of the scope and one look-up of the text.
class ScopedAnswers {
 public:
  // The answers of the scope, made empty the first time it is asked for.
  // The reference holds until another scope is asked for.
  QHash<QString, QString>& In(const QString& scope) {
    if (!pLast || scope != pLastScope) {
      pLast = &pByScope[scope];
      pLastScope = scope;
    }
    return *pLast;
  }

 private:
  QHash<QString, QHash<QString, QString>> pByScope;
  QString pLastScope;
  QHash<QString, QString>* pLast = nullptr;  // pByScope's entry of pLastScope
};
