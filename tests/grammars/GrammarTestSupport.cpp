/*
 * Turns parsed declarations and the expectations of the data rows into the same sorted list of
 * "Key=value" strings, so that a plain comparison shows where they differ. Input texts have their
 * visible marks resolved by block, while describe puts marks back into the parser's answer and
 * sortedFields brings the expectations to that form. grammarFor picks the parser for a block kind.
 */
#include "GrammarTestSupport.h"

#include "platform/TextCase.h"

#include <algorithm>

namespace grammartest {

namespace {

QString unmark(QString text) {
  text.replace(QStringLiteral("→"), QStringLiteral("\t"));
  text.replace(QStringLiteral("⏎"), QStringLiteral("\n"));
  text.replace(QStringLiteral("␣"), QStringLiteral(" "));
  return text;
}

// Blanks are not turned back into marks, so an expected "kX␣" passes through unmark and mark as
// "kX" with a real blank, just as describe writes it.
QString mark(QString text) {
  text.replace(QStringLiteral("\t"), QStringLiteral("→"));
  text.replace(QStringLiteral("\n"), QStringLiteral("⏎"));
  return text;
}

}  // namespace

QString block(const char* marked) { return unmark(QString::fromUtf8(marked)); }

QStringList fields(std::initializer_list<const char*> marked) {
  QStringList result;
  // The marks stay in place here; sortedFields resolves them later.
  for (const char* entry : marked) result.append(QString::fromUtf8(entry));
  return result;
}

QStringList sortedFields(QStringList expected) {
  for (QString& entry : expected) entry = mark(unmark(entry));
  std::sort(expected.begin(), expected.end());
  return expected;
}

QStringList describe(const rbElementGrammars::Declaration& declaration) {
  if (!declaration) return {QStringLiteral("nil")};
  QStringList result;
  for (const auto& [key, value] : *declaration) {
    if (!value.isPassList()) {
      result.append(key + u'=' + mark(value.text()));
      continue;
    }
    QString passes;
    // Passes keep their order in the file, since only the outer entries are sorted. Two passes
    // give "Key=[{A=1|B=2}{A=3|B=4}]", and an empty list gives "Key=[]".
    for (const auto& pass : value.passes()) {
      QStringList entries;
      for (const auto& [subKey, text] : pass) entries.append(subKey + u'=' + mark(text));
      passes += u'{' + entries.join(u'|') + u'}';
    }
    result.append(key + QStringLiteral("=[") + passes + u']');
  }
  std::sort(result.begin(), result.end());
  return result;
}

Grammar grammarFor(const QString& blockKind) {
  using namespace rbElementGrammars;
  static const std::pair<const char*, Grammar> kGrammars[] = {
      {"method", ParseMethodWithScanningParser},
      {"Hook", ParseEventDefinitionWithScanningParser},
      {"Event", ParseEventHandlerWithScanningParser},
      {"MenuHandler", ParseMenuHandlerWithScanningParser},
      {"Property", ParsePropertyWithScanningParser},
      {"Constant", ParseConstantWithScanningParser},
      {"ComputedProperty", ParseComputedPropertyWithScanningParser},
      {"DelegateDeclaration", ParseDelegateWithScanningParser},
      {"Structure", ParseStructureWithScanningParser},
      {"Enum", ParseEnumWithScanningParser},
      {"externalmethod", ParseExternalMethodWithScanningParser},
  };
  for (const auto& [kind, grammar] : kGrammars)
    if (textEquals(QString::fromUtf8(kind), blockKind)) return grammar;
  // qFatal ends the whole test program, so a misspelt kind cannot pass as a parse that found
  // nothing.
  qFatal("no grammar for this block kind");
}

}  // namespace grammartest
