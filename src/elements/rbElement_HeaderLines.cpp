#include "elements/rbElement.h"

#include "platform/TextCase.h"

// "Inherits Foo" names the superclass, "Implements A, B" the interfaces; the
// line is split at its first blank, and the last such line wins.
void rbElement::ProcessElementInfoLine(const QString& line) {
  const qsizetype blank = line.indexOf(u' ');
  if (blank < 0) return;
  const QStringView word = QStringView(line).left(blank);
  const QString rest = line.mid(blank + 1);
  if (textEquals(word, u"Inherits"))
    pSuperclass = rest;
  else if (textEquals(word, u"Implements"))
    pInterfaces = rest.trimmed().remove(u' ');
}
