#pragma once

// Routines on document databases that the windows and commands call.
namespace DB_Routines {

// Asks for a document database file and compares its table structure with
// the one this version creates, telling the user about every difference or
// failure in a message box. True only when the structures are equal. Opens
// the chosen file only to read it. Lets the termination errors pass.
bool VerifyDatabaseFileMatchesCurrentStructure();

}  // namespace DB_Routines
