/*
 * Turns a declared parameter list into markup in which types with a known page become links. The
 * text is cut into parameters, the type is located within each one, and linkOf is asked for its
 * address. What stands between two links is copied over in one piece, so commas, names and
 * defaults keep their places.
 */
#include "templates/LinkedParameters.h"

#include "templates/PageText.h"
#include "templates/TemplateBuildServices.h"

#include <QList>

namespace {

// Start and end of each parameter in the text: cut at the commas that stand
// outside quotation marks and brackets.
QList<std::pair<qsizetype, qsizetype>> ParameterSpans(const QString& text) {
  QList<std::pair<qsizetype, qsizetype>> spans;
  bool quoted = false;
  int depth = 0;
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    // A doubled quotation mark inside a literal flips the state twice, so the literal simply goes
    // on.
    if (c == u'"')
      quoted = !quoted;
    else if (quoted)
      continue;
    else if (c == u'(')
      ++depth;
    else if (c == u')' && depth > 0)
      --depth;
    else if (c == u',' && depth == 0) {
      spans.append({start, i});
      start = i + 1;
    }
  }
  spans.append({start, text.size()});
  return spans;
}

// Where the type of the parameter text starts and ends, or {-1, -1}.
std::pair<qsizetype, qsizetype> TypeSpan(QStringView parameter) {
  const qsizetype as = parameter.indexOf(u" as ", 0, Qt::CaseInsensitive);
  if (as < 0) return {-1, -1};
  qsizetype start = as + 4;
  while (start < parameter.size() && parameter[start].isSpace()) ++start;
  qsizetype end = start;
  while (end < parameter.size() && parameter[end] != u'=' && parameter[end] != u'"') ++end;
  while (end > start && parameter[end - 1].isSpace()) --end;
  // Nothing is left for a type, as in "x As = 3".
  if (end == start) return {-1, -1};
  return {start, end};
}

}  // namespace

QString LinkedParameterMarkup(const QString& parameters, const std::function<QString(const QString&)>& linkOf) {
  QString out;
  qsizetype copied = 0;  // the text before this is in out
  for (const auto& [from, to] : ParameterSpans(parameters)) {
    const auto [typeStart, typeEnd] = TypeSpan(QStringView(parameters).mid(from, to - from));
    if (typeStart < 0) continue;
    // TypeSpan counts from the start of the parameter, hence the added from: in "a As Integer, b
    // As String" the second span starts at 13 and its type 6 further on, at 19.
    const QString type = parameters.mid(from + typeStart, typeEnd - typeStart);
    const QString link = linkOf(type);
    // copied stays where it is, so this parameter goes out with the next piece of plain text.
    if (link.isEmpty()) continue;
    out += PageText::FromText(parameters.mid(copied, from + typeStart - copied));
    out += QStringLiteral("<a class=\"type\" href=\"") + link + QStringLiteral("\">") + PageText::FromText(type) +
           QStringLiteral("</a>");
    copied = from + typeEnd;
  }
  out += PageText::FromText(parameters.mid(copied));
  return out;
}

QString TemplateBuildServices::LinkedParameters(const QString& parameters, const QString& scopeFullName) const {
  return LinkedParameterMarkup(parameters, [&](const QString& type) { return BuildScopedTypeLinkText(type, scopeFullName); });
}
