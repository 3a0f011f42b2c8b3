#pragma once

#include "platform/RuntimeException.h"

#include <QString>

// What the errors of a faulty template know of where the fault lies. Each
// parse level a fault leaves adds what it knows: the directive it was met
// at, the position counted from the start of that level's text, and at last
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

  // Called by a parse level with the text it had left to parse when the
  // fault arose and where that text starts in its own text. The rest begins
  // with the directive the fault was met at; a fault that already has a
  // position was counted by a nested parse from the block after that
  // directive.
  void Locate(const QString& rest, qsizetype restStart) {
    if (!pFile.isEmpty()) return;
    const qsizetype tagEnd = rest.indexOf(QStringLiteral("-->"));
    if (pPosition < 0) {
      pPosition = 0;
      if (pDirective.isEmpty()) {
        const qsizetype lineEnd = rest.indexOf(QLatin1Char('\n'));
        pDirective = tagEnd >= 0 && (lineEnd < 0 || tagEnd < lineEnd) ? rest.left(tagEnd + 3) : rest.left(lineEnd);
      }
    } else {
      pPosition += tagEnd + 3;
    }
    pPosition += restStart;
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

// Errors of the template engine, raised while a template is parsed. A loop
// of sub-page templates is not a malformed template, so it stands beside
// TemplateProcessingException, not below it.
ZOB_DECLARE_EXCEPTION(TemplateProcessingException, TemplateFault);
ZOB_DECLARE_EXCEPTION(SubPageProcessingFailedException, TemplateProcessingException);
ZOB_DECLARE_EXCEPTION(MissingSubPageTemplateException, TemplateProcessingException);
ZOB_DECLARE_EXCEPTION(TemplateLoopException, TemplateFault);
