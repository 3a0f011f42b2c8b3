#pragma once

#include <QString>

// The documentation of one parameter, from one "param" keyword line.
class ParamDocInfo {
 public:
  ParamDocInfo(const QString& name, const QString& type, const QString& comment)
      : pComment(comment), pName(name), pType(type) {}

  QString Comment() const { return pComment; }
  // The parameter name as the keyword line writes it.
  QString Name() const { return pName; }
  // The declared type of the parameter of that name; empty when none has it.
  QString Type() const { return pType; }

 private:
  QString pComment;
  QString pName;
  QString pType;
};
