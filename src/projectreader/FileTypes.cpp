/*
 * Runs the four groups' builders one after another, which sets their registration order.
 */
#include "projectreader/FileTypes.h"

void InitFileTypes() {
  RBXMLFileTypes::Initialize();
  RBVCPFileTypes::Initialize();
  GenericFileTypes::Initialize();
  zob_FileTypes::Initialize();
}
