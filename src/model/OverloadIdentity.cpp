#include "model/OverloadIdentity.h"

#include "model/ItemTypeCodes.h"
#include "model/rbSubElement.h"
#include "platform/TextCase.h"

#include <QRegularExpression>
#include <utility>

namespace {

// The qualifier words that make a parameter another one for the compiler,
// in the order the marked type list writes them.
constexpr QStringView kMarkerWords[] = {u"Extends", u"ParamArray", u"Assigns"};

// One walk for the three words over an ASCII text (nearly every one): a
// word can begin only where its first letter stands. A text with other
// characters is searched as Qt compares without regard to case.
bool MayHoldMarkers(const QString& parameters) {
  const QStringView text(parameters);
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (c >= 0x80) {
      for (QStringView word : kMarkerWords)
        if (textContains(text, word)) return true;
      return false;
    }
    for (QStringView word : kMarkerWords)
      if ((c | 0x20) == (word[0].unicode() | 0x20) && textStartsWith(text.sliced(i), word)) return true;
  }
  return false;
}

// The parameter types as the type list writes them, each after the marker
// words among its qualifiers ("ParamArray Color()"). Only a text that holds
// a marker word is parsed again: the others give the type list itself.
QString MarkedParameterTypes(const QString& parameters, const QString& parameterTypes) {
  if (!MayHoldMarkers(parameters)) return parameterTypes;
  // One per thread: members are compared on several at once.
  thread_local const QRegularExpression blanks(QStringLiteral("\\s+"));
  QStringList types;
  for (const zobParameter& parameter : rbSubElement::BuildParameterList(parameters)) {
    const QStringList qualifiers = parameter.Qualifiers().split(blanks, Qt::SkipEmptyParts);
    QString marked;
    for (QStringView word : kMarkerWords)
      for (const QString& qualifier : qualifiers)
        if (textEquals(qualifier, word)) {
          marked += word.toString() + u' ';
          break;
        }
    types.append(marked + parameter.TypeWithArrayIndicator());
  }
  return types.join(u',');
}

}  // namespace

bool OverloadIdentity::IsOverloadableKind(qint64 typeCode) {
  return typeCode == MemberType::Method || typeCode == MemberType::SharedMethod ||
         typeCode == MemberType::ExternalMethod;
}

OverloadIdentity::OverloadIdentity(qint64 typeCode, const QString& name, QString nameAndOverload)
    : pTypeCode(typeCode), pName(name), pNameAndOverload(std::move(nameAndOverload)),
      pFolded(textKey(pNameAndOverload)) {}

OverloadIdentity OverloadIdentity::Of(const rbSubElement& member) {
  const qint64 typeCode = member.GetTypeID();
  const QString name = member.GetName();
  if (!IsOverloadableKind(typeCode)) return OverloadIdentity(typeCode, name, name);
  return OverloadIdentity(typeCode, name,
                          WithOverloadText(name, member.GetParameters(), member.GetParameterTypeList(),
                                           member.GetValueType()));
}

OverloadIdentity OverloadIdentity::OfRow(qint64 typeCode, const QString& name, const QString& parameters,
                                         const QString& valueType, const QString* parameterTypes) {
  if (!IsOverloadableKind(typeCode)) return OverloadIdentity(typeCode, name, name);
  const QString types = parameterTypes ? *parameterTypes : rbSubElement::BuildParameterTypeList(parameters);
  return OverloadIdentity(typeCode, name, WithOverloadText(name, parameters, types, valueType));
}

QString OverloadIdentity::OverloadText(qint64 typeCode, const QString& parameters, const QString& parameterTypes,
                                       const QString& valueType) {
  if (!IsOverloadableKind(typeCode)) return QString();
  return WithOverloadText(QString(), parameters, parameterTypes, valueType);
}

// One text made to its size at once: every member of a method kind makes it.
QString OverloadIdentity::WithOverloadText(const QString& prefix, const QString& parameters,
                                           const QString& parameterTypes, const QString& valueType) {
  static constexpr QStringView kAs = u" as ";
  const QString types = MarkedParameterTypes(parameters, parameterTypes);
  QString text;
  text.reserve(prefix.size() + types.size() + 2 + (valueType.isEmpty() ? 0 : kAs.size() + valueType.size()));
  text.append(prefix).append(u'(').append(types).append(u')');
  if (!valueType.isEmpty()) text.append(kAs).append(valueType);
  return text;
}

QString OverloadIdentity::Text() const { return QString::number(pTypeCode) + u':' + pNameAndOverload; }
