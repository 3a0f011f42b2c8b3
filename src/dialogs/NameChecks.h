#pragma once

#include <QString>
#include <QStringList>
#include <memory>

// The checks of a name typed into a dialog: blank after trimming, or equal
// to a used name without regard to case (the whole text, untrimmed).
namespace NameChecks {

inline const QString kSelectValidName = QStringLiteral("Select a valid name.");
inline const QString kNameInUse = QStringLiteral("That name is already in use.");

bool IsBlank(const QString& text);
// An absent list holds nothing.
bool ListHolds(const std::shared_ptr<QStringList>& names, const QString& name);

}  // namespace NameChecks
