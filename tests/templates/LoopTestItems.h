/*
 * Builds classes, modules and members for loop tests by setting their inherited fields directly in
 * the constructors.
 */
#pragma once

#include "elements/rbClass.h"
#include "elements/rbModule.h"
#include "model/rbDelegate.h"
#include "model/rbMethod.h"
#include "model/rbStructure.h"

#include <memory>

// Items made in memory with just what the loops read: names, row ids,
// superclasses, value types and scopes.
class LoopClass : public rbClass {
 public:
  LoopClass(qint64 id, const QString& name, const QString& superclass = QString()) {
    pDBID = id;
    pName = name;
    pSuperclass = superclass;
  }
};

class LoopModule : public rbModule {
 public:
  LoopModule(qint64 id, const QString& name) {
    pDBID = id;
    pName = name;
  }
};

// One template serves methods, delegates and structures, as the same fields are set on each.
template <typename Kind>
class LoopMember : public Kind {
 public:
  LoopMember(qint64 id, const QString& name, const QString& valueType, const QString& parent,
             const QString& scope = QStringLiteral("Public")) {
    // The base depends on Kind, so its fields are found only through this->.
    this->pDBID = id;
    this->pName = name;
    this->pValueType = valueType;
    this->pParentFullName = parent;
    this->pScope = scope;
    // The same parent id for each member, whatever parent name is given.
    this->pParentElementDBID = 1;
  }
};

using LoopMethod = LoopMember<rbMethod>;
using LoopDelegate = LoopMember<rbDelegate>;
using LoopStructure = LoopMember<rbStructure>;
