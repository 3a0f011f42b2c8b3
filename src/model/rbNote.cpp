#include "model/rbNote.h"

#include "model/InfoKeys.h"
#include "platform/FrameworkText.h"
#include "platform/KillableThread.h"
#include "platform/TextCase.h"

#include <QStringList>

namespace {

const QString kMarkerStart = QStringLiteral("[ZOB:");
const QString kOverloadMarkerStart = QStringLiteral("[ZOB:(");

}  // namespace

std::shared_ptr<rbNote> rbNote::FromText(const QString& text) {
  auto note = std::make_shared<rbNote>();
  note->pValue = text;
  return note;
}

void rbNote::ReadDeclaration(qint64 parentTypeCode, const DeclarationDictionary* declaration) {
  rbSubElement::ReadDeclaration(parentTypeCode, declaration);
  QString contents = ExtractStringPropertyFromDictionary(declaration, "Contents");
  contents.remove(u'\t');
  QStringList lines = contents.split(u'\n');
  for (QString& line : lines) {
    line = IsolateTag(line);
    yieldPoint();
  }
  // The line feed that ends the block's last line is not part of the text.
  if (lines.last().isEmpty()) lines.removeLast();
  pValue = lines.join(u'\n');
}

QString rbNote::GetInfo(const QString& key) const {
  if (IsInfoKey(key, u"MMD_NOTE")) return pValue.trimmed().isEmpty() ? QString() : MarkdownValue(pValue);
  return rbSubElement::GetInfo(key);
}

void rbNote::AppendContents(const QString& text) { pValue += u'\n' + text; }

QString rbNote::IsolateTag(const QString& line) {
  const qsizetype p = InStr(line, kMarkerStart);
  if (p == 0) return line;
  const qsizetype q = InStr(p, line, QStringLiteral("]"));
  if (q == 0) return line;
  return Mid(line, p, q - p + 1);
}

QString rbNote::GetSharedPart() const {
  const qsizetype p = InStr(pValue, kOverloadMarkerStart);
  if (p == 0) return pValue;
  // Without the line feed that ends the line before the marker.
  return Left(pValue, p - 2);
}

std::shared_ptr<rbNote> rbNote::GetPartFromParamTypeList(const QString& parameterTypeList) const {
  return GetPartFromMarker(u'(' + parameterTypeList + u')');
}

std::shared_ptr<rbNote> rbNote::GetPartFromMarker(const QString& name) const {
  const QString marker = kMarkerStart + name + u']';
  const qsizetype p = InStr(pValue, marker);
  if (p == 0) return nullptr;
  // The part starts on the line after the marker and ends before the line
  // feed that precedes the next overload marker.
  const qsizetype start = p + marker.size() + 1;
  const qsizetype next = InStr(start, pValue, kOverloadMarkerStart);
  const QString part = next == 0 ? Mid(pValue, start) : Mid(pValue, start, qMax<qsizetype>(0, next - 1 - start));
  if (part.trimmed().isEmpty()) return nullptr;
  return FromText(part);
}
