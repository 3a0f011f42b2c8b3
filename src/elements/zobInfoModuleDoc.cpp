/*
 * Looks up a stored page's type name through rbSubElement.
 */
#include "elements/zobInfoModuleDoc.h"

#include "model/rbSubElement.h"

QString zobInfoModuleDoc::TypeName() const { return rbSubElement::GetSubElementTypeName(pType, false); }
