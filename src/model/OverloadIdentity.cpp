#include "model/OverloadIdentity.h"

#include "model/ItemTypeCodes.h"
#include "model/rbSubElement.h"
#include "platform/TextCase.h"

#include <QRegularExpression>

namespace {

// The qualifier words that make a parameter another one for the compiler,
// in the order the marked type list writes them.
constexpr QStringView kMarkerWords[] = {u"Extends", u"ParamArray", u"Assigns"};

bool MayHoldMarkers(const QString& parameters) {
  for (QStringView word : kMarkerWords)
    if (textContains(parameters, word)) return true;
  return false;
}

// The parameter types as the type list writes them, each after the marker
// words among its qualifiers ("ParamArray Color()"). Only a text that holds
// a marker word is parsed again: the others give the type list itself.
QString MarkedParameterTypes(const QString& parameters, const QString& parameterTypes) {
  if (!MayHoldMarkers(parameters)) return parameterTypes;
  static const QRegularExpression blanks(QStringLiteral("\\s+"));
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

OverloadIdentity::OverloadIdentity(qint64 typeCode, const QString& name, const QString& overload)
    : pTypeCode(typeCode), pName(name), pNameAndOverload(overload.isEmpty() ? name : name + overload),
      pFolded(textKey(pNameAndOverload)) {}

OverloadIdentity OverloadIdentity::Of(const rbSubElement& member) {
  const qint64 typeCode = member.GetTypeID();
  if (!IsOverloadableKind(typeCode)) return OverloadIdentity(typeCode, member.GetName(), QString());
  return OverloadIdentity(typeCode, member.GetName(),
                          OverloadText(typeCode, member.GetParameters(), member.GetParameterTypeList(),
                                       member.GetValueType()));
}

OverloadIdentity OverloadIdentity::OfRow(qint64 typeCode, const QString& name, const QString& parameters,
                                         const QString& valueType, const QString* parameterTypes) {
  if (!IsOverloadableKind(typeCode)) return OverloadIdentity(typeCode, name, QString());
  const QString types = parameterTypes ? *parameterTypes : rbSubElement::BuildParameterTypeList(parameters);
  return OverloadIdentity(typeCode, name, OverloadText(typeCode, parameters, types, valueType));
}

QString OverloadIdentity::OverloadText(qint64 typeCode, const QString& parameters, const QString& parameterTypes,
                                       const QString& valueType) {
  if (!IsOverloadableKind(typeCode)) return QString();
  QString text = u'(' + MarkedParameterTypes(parameters, parameterTypes) + u')';
  if (!valueType.isEmpty()) text += QStringLiteral(" as ") + valueType;
  return text;
}

QString OverloadIdentity::Text() const { return QString::number(pTypeCode) + u':' + pNameAndOverload; }
