/*
 * Reads a constant's default value and its instances by platform and language from a declaration.
 * Each value goes through Unquote before UnescapeSlashEscaped, because Unquote knows the opening
 * quote by a backslash that unescaping would remove. GetInstance then hands out the instances by
 * position.
 */
#include "model/rbConstant.h"

#include "model/ItemTypeCodes.h"
#include "platform/FrameworkText.h"
#include "platform/KillableThread.h"
#include "platform/TextCase.h"

#include <QByteArray>

void rbConstant::ReadDeclaration(qint64 parentTypeCode, const DeclarationDictionary* declaration) {
  rbSubElement::ReadDeclaration(parentTypeCode, declaration);
  pValue = UnescapeSlashEscaped(Unquote(ExtractStringPropertyFromDictionary(declaration, "Default")));
  pDynamic = textEquals(ExtractStringPropertyFromDictionary(declaration, "Dynamic").trimmed(), u"True");
  const qint64 count = CountSequenceIterations(declaration, "ConstantInstances");
  for (qint64 i = 1; i <= count; ++i) {
    auto instance = std::make_shared<zobConstantInstance>();
    instance->pPlatform = ExtractStringPropertyFromSequenceDict(declaration, "ConstantInstances", i, "Platform");
    instance->pLanguage = ExtractStringPropertyFromSequenceDict(declaration, "ConstantInstances", i, "Language");
    instance->pDefinition = UnescapeSlashEscaped(
        Unquote(ExtractStringPropertyFromSequenceDict(declaration, "ConstantInstances", i, "Definition")));
    pInstances.append(instance);
    yieldPoint();
  }
}

QString rbConstant::Unquote(const QString& value) {
  // The opening is a backslash and a quote, the closing a quote alone: \"abc" has 6 characters and
  // gives the 3 from the a on.
  if (!value.startsWith(QStringLiteral("\\\"")) || !value.endsWith(u'"')) return value;
  // From the third character up to, not including, the last; the closing
  // quote may be the opening pair's own quote.
  return Mid(value, 3, qMax<qsizetype>(0, value.size() - 3));
}

QString rbConstant::UnescapeSlashEscaped(const QString& text) {
  if (!text.contains(u'\\')) return text;
  // Works on UTF-8 bytes because an \x escape stands for one byte: \xC3\xA9 must join into a
  // single character when the result is decoded.
  const QByteArray bytes = text.toUtf8();
  QByteArray result;
  result.reserve(bytes.size());
  qsizetype copiedTo = 0;
  qsizetype backslash = bytes.indexOf('\\');
  while (backslash >= 0) {
    result.append(bytes.constData() + copiedTo, backslash - copiedTo);
    qsizetype escapeLength = 2;
    // A backslash at the very end escapes nothing and is dropped.
    if (backslash + 1 < bytes.size()) {
      const char letter = bytes.at(backslash + 1);
      switch (letter) {
        case 'n': case 'N': result.append('\n'); break;
        case 'r': case 'R': result.append('\r'); break;
        case 't': case 'T': result.append('\t'); break;
        case 'x': case 'X': {
          // Two bytes read as "&h" + bytes reads; no hexadecimal digit gives 0.
          const QString digits = QString::fromLatin1(bytes.mid(backslash + 2, 2));
          result.append(char(static_cast<unsigned char>(Val(QStringLiteral("&h") + digits))));
          escapeLength = 4;
          break;
        }
        // Covers an escaped backslash or quote. Of a character of several bytes only the first is
        // appended here; the others follow with the next copied stretch.
        default: result.append(letter); break;
      }
    }
    // An \x escape near the end may claim more bytes than are left, hence the limit.
    copiedTo = qMin(backslash + escapeLength, bytes.size());
    // Searching on from copiedTo keeps an escaped backslash from starting another escape: \\n
    // gives a backslash and an n, not a line feed.
    backslash = bytes.indexOf('\\', copiedTo);
    yieldPoint();
  }
  result.append(bytes.constData() + copiedTo, bytes.size() - copiedTo);
  return QString::fromUtf8(result);
}

// The row operations are in rbConstant_Rows.cpp.

qint64 rbConstant::GetTypeID() const { return MemberType::Constant; }

// The index counts from 1; one outside the list gives a null reference.
ConstantInstanceRef rbConstant::GetInstance(qint64 index1) const {
  if (index1 < 1 || index1 > pInstances.size()) return nullptr;
  return pInstances.at(index1 - 1);
}
