#pragma once

#include "projectreader/GenericFileTypes.h"
#include "projectreader/RBVCPFileTypes.h"
#include "projectreader/RBXMLFileTypes.h"
#include "projectreader/zob_FileTypes.h"

// Builds and registers every file type, group by group. Runs once during
// start-up, on the main thread, before any window or dialog exists.
void InitFileTypes();
