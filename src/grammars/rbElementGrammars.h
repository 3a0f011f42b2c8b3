#pragma once

#include "scanningparser/ScanResults.h"

#include <QString>
#include <optional>

// The eleven declaration grammars and the note grammar. Each reads the body of one "#tag" block of
// its kind, as the item-file cutting delivers it (from just after the comma
// or line feed that follows the block kind up to the block's closing line,
// line ends LF), into a declaration dictionary: one key per named component,
// present even when its component did not match (then empty), values as the
// text held them (nothing trimmed), plus "Contents" for the grammars that keep
// a body. Nothing (nullopt) means the text is not a declaration of that kind.
// The application-end and thread-end errors pass through.
//
// Every grammar is built once per thread and reused; a dictionary stays valid
// after later runs.
namespace rbElementGrammars {

using Declaration = std::optional<kova_ScanningParser::ScanResults>;

// "ComputedProperty": Flags, Notes, Getter, Setter, Scope, Shared, Name, Type.
Declaration ParseComputedPropertyWithScanningParser(const QString& blockText);
// "Constant": Name, Type, Dynamic, Default, Scope and the passes of
// ConstantInstances (Platform, Language, Definition).
Declaration ParseConstantWithScanningParser(const QString& blockText);
// "DelegateDeclaration": Flags, Scope, Name, Parameters, Type.
Declaration ParseDelegateWithScanningParser(const QString& blockText);
// "Enum": Name, Type, Flags, Contents (the value lines).
Declaration ParseEnumWithScanningParser(const QString& blockText);
// "Hook": Flags, Name, Parameters, Type, Contents.
Declaration ParseEventDefinitionWithScanningParser(const QString& blockText);
// "Event": Name, Parameters, Type, Contents (the handler's code).
Declaration ParseEventHandlerWithScanningParser(const QString& blockText);
// "externalmethod": Flags, Scope, Soft, Name, Lib, Alias (at most one pass
// with the key Alias), Parameters, Type.
Declaration ParseExternalMethodWithScanningParser(const QString& blockText);
// "MenuHandler": Name, Parameters, Handles, Contents (the body up to
// "End Function").
Declaration ParseMenuHandlerWithScanningParser(const QString& blockText);
// "method": Flags, Scope, Shared, Name, Parameters, Type, Contents.
Declaration ParseMethodWithScanningParser(const QString& blockText);
// "Property": Flags, Notes, Scope, Shared, Name, Type, Value.
Declaration ParsePropertyWithScanningParser(const QString& blockText);
// "Structure": Name, Flags, Contents (the field lines).
Declaration ParseStructureWithScanningParser(const QString& blockText);
// "Note": Name (untrimmed, up to the line feed or the next attribute of the
// tag line), Contents (the tag line's description, if any, as a paragraph of
// its own, then the lines after).
Declaration ParseNoteWithScanningParser(const QString& blockText);

}  // namespace rbElementGrammars
