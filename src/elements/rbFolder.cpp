/*
 * Fills the base's id, container id and name from constructor arguments.
 */
#include "elements/rbFolder.h"

rbFolder::rbFolder(qint64 objID, qint64 objContainerID, const QString& name) {
  pObjID = objID;
  pObjContainerID = objContainerID;
  pName = name;
}
