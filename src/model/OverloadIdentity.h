#pragma once

#include <QHash>
#include <QString>
#include <QtGlobal>

class rbSubElement;

// What tells one member of an element from another of the same kind and
// name, as the compiler tells them apart. For the method kinds (methods,
// shared methods, external methods) that is the parameter types with their
// array markers, the ParamArray, Assigns and Extends markers of the
// parameters, and the value type, so a Sub and a Function of the same
// parameters are two members; ByRef, ByVal, Optional, parameter names and
// default values do not count. Every other kind is told apart by its name
// alone. Names, types and marker words compare without regard to case.
//
// Equal identities make two declarations one member written twice (a
// duplicate); the identity of a member read from a project equals that of
// its stored row.
class OverloadIdentity {
 public:
  OverloadIdentity() = default;
  // A member read from a project or built from its row.
  static OverloadIdentity Of(const rbSubElement& member);
  // A stored member row, by its "type", "name", "parameters" and
  // "valueType"; `parameterTypes` is BuildParameterTypeList of the
  // parameters, when the caller has it at hand (else it is worked out).
  static OverloadIdentity OfRow(qint64 typeCode, const QString& name, const QString& parameters,
                                const QString& valueType, const QString* parameterTypes = nullptr);

  // The part beyond kind and name, as written: the marked parameter types
  // in parentheses ("(ParamArray Color())"), then " as " and the value type
  // when there is one; empty for the kinds told apart by name alone.
  static QString OverloadText(qint64 typeCode, const QString& parameters, const QString& parameterTypes,
                              const QString& valueType);

  // Type code, ":", the name and the overload text, as written: the key
  // the review files member changes under ("4:Run(Integer)",
  // "4:Lookup(String) as Variant", "6:Count").
  QString Text() const;

  qint64 TypeCode() const { return pTypeCode; }
  QString Name() const { return pName; }
  // The name and the overload text, as written: "Lookup(String) as Variant",
  // the signature for a method that is neither a Function nor marked.
  QString NameAndOverload() const { return pNameAndOverload; }
  bool operator==(const OverloadIdentity& other) const {
    return pTypeCode == other.pTypeCode && pFolded == other.pFolded;
  }
  friend size_t qHash(const OverloadIdentity& identity, size_t seed = 0) {
    return qHashMulti(seed, identity.pTypeCode, identity.pFolded);
  }

  // The kinds whose overloads are told apart beyond their names.
  static bool IsOverloadableKind(qint64 typeCode);

 private:
  OverloadIdentity(qint64 typeCode, const QString& name, QString nameAndOverload);
  // The prefix, then the overload text of a method kind.
  static QString WithOverloadText(const QString& prefix, const QString& parameters, const QString& parameterTypes,
                                  const QString& valueType);

  qint64 pTypeCode = 0;
  QString pName;
  // The name and the overload text as written, and folded: a name holds no
  // "(", so the two parts of one text cannot be cut another way.
  QString pNameAndOverload;
  QString pFolded;
};
