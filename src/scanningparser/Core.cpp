/*
 * Holds the state components share: the contents and match flag of the latest run, and the
 * identifier and qualifier set at construction.
 */
#include "scanningparser/Core.h"

namespace kova_ScanningParser::Components {

Core::Core(const QString& identifier, qint64 qualifier)
    : pIdentifier(identifier), pQualifier(qualifier) {}

void Core::ClearContents() { pContents.clear(); }

void Core::ClearMatch() { pWasMatched = false; }

QString Core::Contents() const { return pContents; }

QString Core::Identifier() const { return pIdentifier; }

bool Core::IsDependent() const { return (pQualifier & Dependent) != 0; }

// The bits are independent: qualifier 3 is both required and dependent, and such a component can
// be skipped without failing the run.
bool Core::IsOptional() const { return (pQualifier & Required) == 0; }

QStringView Core::Process(QStringView text) {
  ClearContents();
  ClearMatch();
  return text;
}

bool Core::WasMatched() const { return pWasMatched; }

}  // namespace kova_ScanningParser::Components
