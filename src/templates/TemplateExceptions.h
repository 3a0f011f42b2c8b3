#pragma once

#include "platform/RuntimeException.h"

#include <QString>

// What the errors of a faulty template know of where the fault lies: the
// directive it was met at and its position in the text being parsed, then
// the template file whose text that is, with the line of the position.
class TemplateFault : public RuntimeException {
 public:
  using RuntimeException::RuntimeException;

  // The directive as written, or empty when the fault lies outside one.
  QString Directive() const { return pDirective; }
  // The template file's name, or empty when the fault is not in a file.
  QString File() const { return pFile; }
  // 1-based; 0 when not known.
  qint64 Line() const { return pLine; }

  // Called with the text being parsed and the position of the directive the
  // fault was met at; the innermost block's call counts, as every block of
  // one file is parsed from positions in the same text.
  void Locate(const QString& text, qsizetype position) {
    if (!pFile.isEmpty() || pPosition >= 0) return;
    pPosition = position;
    if (!pDirective.isEmpty()) return;
    const qsizetype tagEnd = text.indexOf(QStringLiteral("-->"), position);
    const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'), position);
    const qsizetype end = tagEnd >= 0 && (lineEnd < 0 || tagEnd < lineEnd) ? tagEnd + 3 : lineEnd;
    pDirective = end < 0 ? text.mid(position) : text.mid(position, end - position);
  }
  // Names the file whose whole text was parsed; the first call counts.
  void InFile(const QString& name, const QString& text) {
    if (!pFile.isEmpty()) return;
    pFile = name;
    if (pPosition >= 0) pLine = text.left(pPosition).count(QLatin1Char('\n')) + 1;
  }

 private:
  QString pDirective;
  QString pFile;
  qint64 pLine = 0;
  qsizetype pPosition = -1;
};

// Errors of the template engine, raised while a template is parsed; only the
// refusal of blocks nested too deep carries a message. A loop of sub-page
// templates is not a malformed template, so it stands beside
// TemplateProcessingException, not below it.
ZOB_DECLARE_EXCEPTION(TemplateProcessingException, TemplateFault);
ZOB_DECLARE_EXCEPTION(SubPageProcessingFailedException, TemplateProcessingException);
ZOB_DECLARE_EXCEPTION(MissingSubPageTemplateException, TemplateProcessingException);
ZOB_DECLARE_EXCEPTION(TemplateLoopException, TemplateFault);
