#pragma once

#include <QString>

// The application bundle's Resources folder: "../Resources" relative to the
// folder of the running executable (app/bin/zobrin -> app/Resources).
namespace BundleResources {

// The folder's absolute, cleaned path; empty when there is no application
// object to ask for the executable's folder. The folder itself may not exist.
QString resourcesFolder();

// Puts another folder in place of the bundle's until resetResourcesFolder();
// for tests, whose executables do not live inside the bundle.
void setResourcesFolderForTesting(const QString& folder);
void resetResourcesFolder();

}  // namespace BundleResources
