#include "templates/zobTemplateSet.h"

#include <QRegularExpression>
#include <limits>

namespace {

// "<!--", optional white space (line breaks too), the words, the digits,
// optional white space, "-->"; case ignored, lazy.
const QString kVersionMarkerPattern = QStringLiteral("<!--\\s*ZOB-Template-File-Format-Version-([0-9]+)\\s*-->");

// The version a text declares: its first marker's number, or 1 when it has
// no marker or the number is 0 or beyond the 64-bit range.
qint64 DeclaredVersion(const QByteArray& text) {
  // One compiled expression per thread: loading runs on the main thread, but
  // nothing stops a worker from examining a text.
  thread_local const QRegularExpression marker(
      kVersionMarkerPattern, QRegularExpression::CaseInsensitiveOption | QRegularExpression::InvertedGreedinessOption);
  const QRegularExpressionMatch match = marker.match(QString::fromUtf8(text));
  if (!match.hasMatch()) return 1;

  // Read as a double, as the number's digits may exceed any integer type.
  bool ok = false;
  const double number = match.captured(1).toDouble(&ok);
  // 2^63 as a double; every double below it truncates into the range.
  constexpr double kBeyondRange = 9223372036854775808.0;
  if (!ok || !(number < kBeyondRange)) return 1;
  const qint64 version = static_cast<qint64>(number);
  return version < 1 ? 1 : version;
}

// Adds the entry unless the dictionary holds the name in any case; answers
// whether it was added.
bool AddFirstOnly(CIDictionary<QByteArray>& dictionary, const QString& name, const QByteArray& contents) {
  if (dictionary.hasKey(name)) return false;
  dictionary.insert(name, contents);
  return true;
}

}  // namespace

zobTemplateSet::zobTemplateSet(const QString& name) : pName(name) {}

zobTemplateSet::zobTemplateSet(const QString& name, const QByteArray& mainTemplate) : zobTemplateSet(name) {
  pMainTemplate = mainTemplate;
  ExtractTemplateFileFormatVersion(mainTemplate);
}

void zobTemplateSet::AddAuxFile(const QString& name, const QByteArray& contents) {
  AddFirstOnly(pAuxFiles, name, contents);
}

void zobTemplateSet::AddStyle(const QString& name, const QByteArray& contents) {
  AddFirstOnly(pStyles, name, contents);
}

void zobTemplateSet::AddSubPageTemplate(const QString& name, const QByteArray& contents) {
  // A dropped duplicate is not examined, so it cannot cause a mismatch.
  if (AddFirstOnly(pSubPageTemplates, name, contents)) ExtractTemplateFileFormatVersion(contents);
}

void zobTemplateSet::SetMainPageTemplateContents(const QByteArray& contents) {
  pMainTemplate = contents;
  ExtractTemplateFileFormatVersion(contents);
}

void zobTemplateSet::SetMultiSourceIndexContents(const QByteArray& contents) {
  pMultiSourceIndex = contents;
  ExtractTemplateFileFormatVersion(contents);
}

void zobTemplateSet::ExtractTemplateFileFormatVersion(const QByteArray& text) {
  const qint64 version = DeclaredVersion(text);
  // The first examined text fixes the version; the flag never clears.
  if (pTemplateFileFormatVersion == 0)
    pTemplateFileFormatVersion = version;
  else if (version != pTemplateFileFormatVersion)
    pMismatchedTemplateFileFormatVersion = true;
}
