/*
 * Follows note blocks from their raw text to the element or member they document. ExtractNote
 * turns a block into a named rbNote, returns null for a name that is not kept, or throws on a
 * block it cannot parse. The notes are gathered in a NotesDictionary under their names, and
 * SetupNotes then sets the element's own note and those of its members, so the members must have
 * been added before that call. Some tests enter halfway: they fill the dictionary from bare keys,
 * or call SetNoteFromLookup on a single member. Old notes set beforehand tell a note that was
 * emptied from one that was left alone.
 */
#include "support/TestRegistry.h"
#include "ModelTestSupport.h"

#include "model/ModelExceptions.h"
#include "model/rbComputedProperty.h"
#include "model/rbConstant.h"
#include "model/rbDelegate.h"
#include "model/rbEnum.h"
#include "model/rbEventDefinition.h"
#include "model/rbEventHandler.h"
#include "model/rbExternalMethod.h"
#include "model/rbMenuHandler.h"
#include "model/rbMethod.h"
#include "model/rbNote.h"
#include "model/rbProperty.h"
#include "model/rbSharedComputedProperty.h"
#include "model/rbSharedMethod.h"
#include "model/rbSharedProperty.h"
#include "model/rbStructure.h"

#include <QHash>
#include <QtTest>
#include <functional>

namespace {

// A class named Util in the module App whose note operations a test may
// call; it may also keep notes without a documentation mark, as the info
// module does.
class NotedClass : public TestClass {
 public:
  // Name and place together make the full name App.Util, so the element's own note can be found
  // under Util as well as App.Util.
  explicit NotedClass(bool wantsUnmarkedNotes = false) : pWantsUnmarkedNotes(wantsUnmarkedNotes) {
    setName("Util");
    setPlace("App", 5, 0);
  }
  using rbElementCore::ExtractNote;
  using rbElementCore::SetupNotes;
  QString note() const { return pNote; }

 protected:
  // While this is false, ExtractNote returns null for a name without a documentation mark, such as
  // "Notes"; when true, that note is kept under its name.
  bool WantsUnmarkedNotes() const override { return pWantsUnmarkedNotes; }

 private:
  bool pWantsUnmarkedNotes;
};

// The notes an element reader would collect from these note blocks.
NotesDictionary notesFrom(NotedClass& element, const QStringList& blocks) {
  NotesDictionary notes;
  for (const QString& block : blocks) {
    const std::shared_ptr<rbNote> note = element.ExtractNote(block);
    // A null note is a block whose name is not kept, and is passed over. A key already held is not
    // appended to here, so callers give one block per key.
    if (note) notes.insert(note->GetName(), note);
  }
  return notes;
}

NotesDictionary notesUnder(const QStringList& keys) {
  NotesDictionary notes;
  // The text repeats the key, so a test can tell from the note which entry was taken; the empty
  // key gives "note of ".
  for (const QString& key : keys) notes.insert(key, rbNote::FromText("note of " + key));
  return notes;
}

// Runs one kind's note lookup on a member named X whose note was "old".
using Lookup = std::function<QString(const NotesDictionary&)>;

// Wraps the lookup of one member class in a common function type, so that classes with different
// key prefixes can share one table. An empty result means that no key matched and the note was
// cleared; "old" would mean that it was not touched.
template <typename Kind>
Lookup lookupOf() {
  return [](const NotesDictionary& notes) {
    auto member = namedMember<Kind>("X");
    member->setNote("old");
    member->SetNoteFromLookup(&notes, false);
    return member->note();
  };
}

const QHash<QString, Lookup>& lookups() {
  // Built on the first call and then reused. The names must equal those in the kind column of
  // memberKindPrefixes_data, which selects its function by them.
  static const QHash<QString, Lookup> kinds{
      {"constant", lookupOf<rbConstant>()},
      {"event handler", lookupOf<rbEventHandler>()},
      {"menu handler", lookupOf<rbMenuHandler>()},
      {"method", lookupOf<rbMethod>()},
      {"event definition", lookupOf<rbEventDefinition>()},
      {"property", lookupOf<rbProperty>()},
      {"external method", lookupOf<rbExternalMethod>()},
      {"shared method", lookupOf<rbSharedMethod>()},
      {"delegate", lookupOf<rbDelegate>()},
      {"computed property", lookupOf<rbComputedProperty>()},
      {"shared computed property", lookupOf<rbSharedComputedProperty>()},
      {"shared property", lookupOf<rbSharedProperty>()},
      {"structure", lookupOf<rbStructure>()},
      {"enum", lookupOf<rbEnum>()},
  };
  return kinds;
}

}  // namespace

// Note blocks of item files: their grammar, the note names that say what a
// note documents, the note text, and how the element hands the notes out.
class NotesTest : public QObject {
  Q_OBJECT

 private slots:
  void noteBlockGrammar_data();
  void noteBlockGrammar();
  void noteNamesToKeys_data();
  void noteNamesToKeys();
  void elementNotePrecedence_data();
  void elementNotePrecedence();
  void noDictionaryChangesNothing();
  void memberKindPrefixes_data();
  void memberKindPrefixes();
  void brokenEntryEndsTheLookup();
  void noteText_data();
  void noteText();
  void appendContents();
  void methodOverloadNotes_data();
  void methodOverloadNotes();
  void twinOverloadNotes_data();
  void twinOverloadNotes();
  void methodsThatAreNotOverloads();
};

void NotesTest::noteBlockGrammar_data() {
  QTest::addColumn<QString>("block");
  QTest::addColumn<bool>("parses");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("contents");

  QTest::newRow("plain") << "Name=]\nText" << true << "]" << "Text";
  // Blanks before the name are skipped but those after it are kept, so the name is "] Size  " with
  // both trailing blanks. The contents keep their last line feed; ExtractNote drops it later.
  QTest::newRow("blanks around, name untrimmed") << " Name = ] Size  \nText\n" << true << "] Size  " << "Text\n";
  QTest::newRow("keyword in capitals") << "NAME=]\n" << true << "]" << "";
  // The blanks skipped after the equals sign include line feeds, so the name may stand on the
  // following line.
  QTest::newRow("name on the next line") << "Name =\n  ]M:DoIt\nBody" << true << "]M:DoIt" << "Body";
  // The line feed that ends the name is required, even when no contents follow.
  QTest::newRow("no line feed after the name") << "Name = ]" << false << "" << "";
  QTest::newRow("no equals sign") << "Name ]\nText" << false << "" << "";
  QTest::newRow("another word") << "Title = ]\nText" << false << "" << "";
  QTest::newRow("empty block") << "" << false << "" << "";
}

void NotesTest::noteBlockGrammar() {
  QFETCH(QString, block);
  QFETCH(bool, parses);
  QFETCH(QString, name);
  QFETCH(QString, contents);

  // Twice, because the grammar is kept and reused.
  for (int pass = 0; pass < 2; ++pass) {
    const std::optional<DeclarationDictionary> result = rbElementCore::ParseNoteWithScanningParser(block);
    QCOMPARE(result.has_value(), parses);
    if (!parses) {
      NotedClass element;
      // A malformed block throws here, which keeps it apart from a well-formed block with an
      // unwanted name, for which ExtractNote returns null.
      QVERIFY_THROWS_EXCEPTION(zoProjectParsingException, element.ExtractNote(block));
      continue;
    }
    // Exactly name and contents: an extra entry in the result would fail too.
    QCOMPARE(result->count(), qsizetype(2));
    QCOMPARE(result->value("name").text(), name);
    QCOMPARE(result->value("contents").text(), contents);
  }
}

// Each row gives a raw note name, whether it is kept, the key it turns into, and who then receives
// the note. An empty last column means that neither the element nor its two members may take it.
void NotesTest::noteNamesToKeys_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<bool>("marked");  // kept by every element, not only by the info module
  QTest::addColumn<bool>("named");   // kept at all: a name remains after trimming
  QTest::addColumn<QString>("key");
  QTest::addColumn<QString>("documents");  // where kept: "element", "DoIt", "Size" or ""

  QTest::newRow("bracket") << "]" << true << true << "" << "element";
  // The apostrophe, the blanks and the bracket are all cut off, leaving the empty key, which
  // stands for the element itself.
  QTest::newRow("apostrophe and bracket") << "'  ]" << true << true << "" << "element";
  QTest::newRow("element name") << "]Util" << true << true << "Util" << "element";
  QTest::newRow("element full name") << "] App.Util" << true << true << "App.Util" << "element";
  QTest::newRow("apostrophe, blanks around the colon") << "' ] M : DoIt" << true << true << "M:DoIt" << "DoIt";
  QTest::newRow("lower case") << "]m:doit" << true << true << "m:doit" << "DoIt";
  // Two colons shrink to one, so the key is the same as for "]M:DoIt".
  QTest::newRow("two colons") << "]M::DoIt" << true << true << "M:DoIt" << "DoIt";
  QTest::newRow("property, blanks") << "] P : Size" << true << true << "P:Size" << "Size";
  QTest::newRow("property, two colons") << "]P::Size" << true << true << "P:Size" << "Size";
  // A marked name of two words is kept, but with its bracket still on, and so matches neither the
  // element nor a member.
  QTest::newRow("two words") << "]Foo Bar" << true << true << "]Foo Bar" << "";
  QTest::newRow("no colon") << "]Window1" << true << true << "Window1" << "";
  QTest::newRow("prefix no kind uses") << "]X:DoIt" << true << true << "X:DoIt" << "";
  QTest::newRow("misspelt member") << "]M:DoItt" << true << true << "M:DoItt" << "";
  QTest::newRow("plain word") << "Notes" << false << true << "Notes" << "";
  QTest::newRow("word in square brackets") << "[Notes]" << false << true << "[Notes]" << "";
  // A bracket with a colon right after it does not count as a mark: the name stays whole and is
  // kept only where unmarked notes are wanted.
  QTest::newRow("bracket, then a colon") << "]:Size" << false << true << "]:Size" << "";
  QTest::newRow("unmarked, the element's name") << "Util" << false << true << "Util" << "element";
  // The mark decides only whether a note is kept. Once in the dictionary, an unmarked "M:DoIt"
  // reaches the method like a marked one.
  QTest::newRow("unmarked, a member key") << "M:DoIt" << false << true << "M:DoIt" << "DoIt";
  // The form feed is trimmed away and nothing is left, so there is no note even where unmarked
  // ones are wanted. A lone bracket also gives an empty key, yet is kept because of its mark.
  QTest::newRow("nothing left after trimming") << "\f" << false << false << "" << "";
}

void NotesTest::noteNamesToKeys() {
  QFETCH(QString, name);
  QFETCH(bool, marked);
  QFETCH(bool, named);
  QFETCH(QString, key);
  QFETCH(QString, documents);

  // Each name is tried on both sorts of element. "Notes", for example, gives null in the first
  // round and a note with the key "Notes" in the second.
  for (bool wantsUnmarked : {false, true}) {
    NotedClass element(wantsUnmarked);
    auto doIt = namedMember<rbMethod>("DoIt", 1);
    auto size = namedMember<rbProperty>("Size", 2);
    element.AddSubElement(doIt, false);
    element.AddSubElement(size, false);

    const std::shared_ptr<rbNote> note = element.ExtractNote("Name = " + name + "\nText\n");
    QCOMPARE(note != nullptr, named && (marked || wantsUnmarked));
    if (!note) continue;
    QCOMPARE(note->GetName(), key);
    QCOMPARE(note->GetValue(), QString("Text"));

    NotesDictionary notes;
    notes.insert(note->GetName(), note);
    element.SetupNotes(&notes);
    // All three possible owners are checked, so a note that reaches the wrong one, or two at once,
    // is noticed as well.
    QCOMPARE(element.note(), documents == "element" ? QString("Text") : QString());
    QCOMPARE(doIt->note(), documents == "DoIt" ? QString("Text") : QString());
    QCOMPARE(size->note(), documents == "Size" ? QString("Text") : QString());
  }
}

void NotesTest::elementNotePrecedence_data() {
  QTest::addColumn<QStringList>("keys");
  QTest::addColumn<QString>("note");

  // The keys are tried as empty, full name, then name. These rows list them in another order to
  // show that the order of insertion does not matter.
  QTest::newRow("empty key wins") << QStringList{"Util", "App.Util", ""} << "note of ";
  QTest::newRow("full name before name") << QStringList{"Util", "App.Util"} << "note of App.Util";
  QTest::newRow("name last") << QStringList{"Util", "M:Util"} << "note of Util";
  QTest::newRow("case ignored") << QStringList{"app.util"} << "note of app.util";
  // A dictionary without a fitting key clears the old note, whereas a null dictionary leaves it,
  // as noDictionaryChangesNothing checks.
  QTest::newRow("none: the note is emptied") << QStringList{"M:DoIt", "Util.Other"} << "";
}

void NotesTest::elementNotePrecedence() {
  QFETCH(QStringList, keys);
  QFETCH(QString, note);
  NotedClass element;
  element.setNote("old");
  const NotesDictionary notes = notesUnder(keys);
  element.SetupNotes(&notes);
  QCOMPARE(element.note(), note);
}

void NotesTest::noDictionaryChangesNothing() {
  NotedClass element;
  element.setNote("old");
  auto method = namedMember<rbMethod>("DoIt", 1);
  method->setNote("kept");
  element.AddSubElement(method, false);
  // Null means that there is nothing to look in, which differs from an empty dictionary: neither
  // the element nor its method is cleared.
  element.SetupNotes(nullptr);
  QCOMPARE(element.note(), QString("old"));
  QCOMPARE(method->note(), QString("kept"));
}

void NotesTest::memberKindPrefixes_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QStringList>("keys");
  QTest::addColumn<QString>("note");  // the note taken, or empty

  const struct {
    const char* kind;
    const char* prefix;
  } firstKeys[] = {
      {"constant", "C:"},        {"event handler", "EH:"},       {"menu handler", "MH:"},
      {"method", "M:"},          {"event definition", "ED:"},    {"property", "P:"},
      {"external method", "EM:"}, {"shared method", "SM:"},      {"delegate", "D:"},
      {"computed property", "CP:"}, {"shared computed property", "SCP:"}, {"shared property", "SP:"},
      {"structure", "S:"},       {"enum", "EN:"},
  };
  // Makes one row per kind from its prefix and the member name X: "SCP:" becomes the key "SCP:X"
  // and the expected text "note of SCP:X".
  for (const auto& row : firstKeys) {
    const QString key = QString(row.prefix) + "X";
    QTest::addRow("%s, %s", row.kind, qPrintable(key)) << row.kind << QStringList{key} << "note of " + key;
  }

  QTest::newRow("event handler, second key") << "event handler" << QStringList{"E:X"} << "note of E:X";
  // E:X is listed first and still loses, so the choice follows the order of the member's keys and
  // not that of the dictionary.
  QTest::newRow("event handler, first key wins") << "event handler" << QStringList{"E:X", "EH:X"} << "note of EH:X";
  QTest::newRow("event definition, second key") << "event definition" << QStringList{"NE:X"} << "note of NE:X";
  QTest::newRow("event definition, first key wins")
      << "event definition" << QStringList{"NE:X", "ED:X"} << "note of ED:X";
  QTest::newRow("key case ignored") << "constant" << QStringList{"c:x"} << "note of c:x";

  // The bare name X is no key for a member either; without its prefix the entry is ignored and the
  // old note is cleared.
  QTest::newRow("method ignores SM:") << "method" << QStringList{"SM:X", "X"} << "";
  QTest::newRow("shared method ignores M:") << "shared method" << QStringList{"M:X"} << "";
  QTest::newRow("property ignores the other property kinds")
      << "property" << QStringList{"SP:X", "CP:X", "SCP:X"} << "";
  QTest::newRow("shared computed property ignores CP:") << "shared computed property" << QStringList{"CP:X"} << "";
  // E: is the second key of event handlers, and an enum must not pick up their note.
  QTest::newRow("enum ignores E:") << "enum" << QStringList{"E:X", "S:X"} << "";
  QTest::newRow("constant without a second key") << "constant" << QStringList{"CO:X", "NE:X"} << "";
}

void NotesTest::memberKindPrefixes() {
  QFETCH(QString, kind);
  QFETCH(QStringList, keys);
  QFETCH(QString, note);
  // Without this check an unknown kind would give an empty std::function, and calling that throws
  // std::bad_function_call.
  QVERIFY(lookups().contains(kind));
  QCOMPARE(lookups().value(kind)(notesUnder(keys)), note);
}

void NotesTest::brokenEntryEndsTheLookup() {
  // An entry without a note under the first key: the member keeps what it
  // had, and the second key is not tried.
  NotesDictionary notes = notesUnder({"NE:X", "M:X"});
  notes.insert("ED:X", nullptr);
  auto event = namedMember<rbEventDefinition>("X");
  event->setNote("old");
  event->SetNoteFromLookup(&notes, false);
  QCOMPARE(event->note(), QString("old"));

  notes.insert("M:X", nullptr);
  auto method = namedMember<rbMethod>("X");
  method->setNote("old");
  // A method holds two texts, its own note and the shared one, and a null entry must leave both as
  // they were.
  method->setSharedNote("shared");
  method->SetNoteFromLookup(&notes, true);
  QCOMPARE(method->note(), QString("old"));
  QCOMPARE(method->GetSharedNote(), QString("shared"));
}

void NotesTest::noteText_data() {
  QTest::addColumn<QString>("contents");
  QTest::addColumn<QString>("text");

  // Tabs are deleted, not turned into blanks, so the words on either side run together.
  QTest::newRow("tabs removed everywhere") << "\tIndented\ttext\n" << "Indentedtext";
  QTest::newRow("leading and inner empty lines kept") << "\n\nFirst\n\nSecond\n" << "\n\nFirst\n\nSecond";
  // One line feed is dropped at the end, not all of them: "Text\n\n" becomes "Text\n".
  QTest::newRow("only the final line feed dropped") << "Text\n\n" << "Text\n";
  QTest::newRow("no final line feed") << "Text" << "Text";
  // A line with a complete marker is cut down to the marker, so "See" and "below" are lost; the
  // lines around it stay whole.
  QTest::newRow("marker line cut to the marker") << "Intro\nSee [ZOB:SECTION:Usage] below\nCall it.\n"
                                                 << "Intro\n[ZOB:SECTION:Usage]\nCall it.";
  QTest::newRow("overload marker in lower case") << "[zob:(Integer)] for integers\n" << "[zob:(Integer)]";
  QTest::newRow("unfinished marker stays") << "See [ZOB:open\n" << "See [ZOB:open";
  QTest::newRow("empty") << "" << "";
}

void NotesTest::noteText() {
  QFETCH(QString, contents);
  QFETCH(QString, text);
  NotedClass element;
  const std::shared_ptr<rbNote> note = element.ExtractNote("Name = ] Size \n" + contents);
  QVERIFY(note != nullptr);
  QCOMPARE(note->GetValue(), text);
  QCOMPARE(note->GetName(), QString("Size"));
  QCOMPARE(note->GetTypeID(), qint64(MemberType::Note));
  QCOMPARE(note->GetScope(), QString());
  // Holds for the row with empty contents too: a note counts as documentation even when its text
  // is empty.
  QVERIFY(note->HasDocs());
}

void NotesTest::appendContents() {
  // What the reader does with a second block under a key already held.
  NotedClass element;
  const std::shared_ptr<rbNote> first = element.ExtractNote("Name=]M:DoIt\nFirst\n");
  const std::shared_ptr<rbNote> second = element.ExtractNote("Name=]m:doit\nSecond\nlines\n");
  // AppendContents puts a line feed between the two texts. Extraction has dropped the one after
  // "First", so otherwise the result would read "FirstSecond".
  first->AppendContents(second->GetValue());
  QCOMPARE(first->GetValue(), QString("First\nSecond\nlines"));
  QVERIFY(rbNote::FromText(QString())->HasDocs());
}

void NotesTest::methodOverloadNotes_data() {
  QTest::addColumn<QString>("block");  // the "M:DoIt" note block, or empty for none
  QTest::addColumn<QString>("shared");
  QTest::addColumn<QString>("integerPart");
  QTest::addColumn<QString>("stringPart");
  QTest::addColumn<QString>("noParameterPart");

  // The words after the first marker are cut off during extraction, so they turn up neither in the
  // shared note nor in the Integer part.
  QTest::newRow("a marker per overload")
      << "Name=]M:DoIt\nShared.\n[ZOB:(Integer)] the integer one\nInt part.\n[ZOB:(String)]\nText part.\n"
      << "Shared." << "Int part." << "Text part." << "";
  // The String overload has no marker here, so its own note is emptied rather than kept. As the
  // text starts with a marker, the shared note is empty too.
  QTest::newRow("a marker for the overload without parameters")
      << "Name=]M:DoIt\n[ZOB:()]\nBare.\n[ZOB:(integer)]\nInt part.\n"
      << "" << "Int part." << "" << "Bare.";
  // Text without markers goes to the shared note of all three overloads, and their own notes are
  // emptied.
  QTest::newRow("no markers") << "Name=]M:DoIt\nJust text.\n" << "Just text." << "" << "" << "";
  // With no entry for the method its own note is cleared, but the shared note keeps its earlier
  // value "kept".
  QTest::newRow("no note") << "" << "kept" << "" << "" << "";
}

void NotesTest::methodOverloadNotes() {
  QFETCH(QString, block);
  QFETCH(QString, shared);
  QFETCH(QString, integerPart);
  QFETCH(QString, stringPart);
  QFETCH(QString, noParameterPart);

  NotedClass element;
  auto byInteger = namedMember<rbMethod>("DoIt", 1, "x As Integer");
  // The different spelling is deliberate test input: names are compared without regard to case, so
  // this method is an overload of DoIt.
  auto byString = namedMember<rbMethod>("doit", 2, "s As String");
  auto bare = namedMember<rbMethod>("DoIt", 3);
  for (const auto& method : {byInteger, byString, bare}) {
    method->setNote("old");
    method->setSharedNote("kept");
    element.AddSubElement(method, false);
  }
  // An empty block becomes an empty dictionary, not a null one, so the lookup still runs and
  // clears the old notes.
  const NotesDictionary notes = notesFrom(element, block.isEmpty() ? QStringList() : QStringList{block});
  element.SetupNotes(&notes);

  for (const auto& method : {byInteger, byString, bare}) QCOMPARE(method->GetSharedNote(), shared);
  QCOMPARE(byInteger->note(), integerPart);
  QCOMPARE(byString->note(), stringPart);
  QCOMPARE(bare->note(), noParameterPart);
}

void NotesTest::twinOverloadNotes_data() {
  QTest::addColumn<QString>("block");  // the "M:Lookup" note block
  QTest::addColumn<QStringList>("parts");  // of the Function, the Sub, the array and the ParamArray method

  // The first two methods both take a String, and the last two both take Color(). What tells them
  // apart is the "as Variant" after the list and the paramarray inside it.
  QTest::newRow("a part per twin")
      << "Name=]M:Lookup\nShared.\n[ZOB:(String) as Variant]\nThe getter.\n[ZOB:(String)]\nThe runner.\n"
         "[ZOB:(Color())]\nAn array.\n[zob:(paramarray Color())]\nOne by one.\n"
      << QStringList{"The getter.", "The runner.", "An array.", "One by one."};
  // With no marker for one twin alone, both fall back to the part of their parameter types, so
  // "Either." goes to the Function and to the Sub.
  QTest::newRow("twins share the part of their types")
      << "Name=]M:Lookup\nShared.\n[ZOB:(String)]\nEither.\n[ZOB:(Color())]\nColors.\n"
      << QStringList{"Either.", "Either.", "Colors.", "Colors."};
}

void NotesTest::twinOverloadNotes() {
  QFETCH(QString, block);
  QFETCH(QStringList, parts);

  NotedClass element;
  // The members are read from a declaration because the return type matters here: "Variant" makes
  // the Function, an empty type the Sub.
  const auto method = [](qint64 id, const char* parameters, const char* type) {
    auto member = readMember<rbMethod>(ElementType::Class,
                                       declaration({{"Name", "Lookup"}, {"Parameters", parameters}, {"Type", type}}));
    member->SetDBID(id);
    return member;
  };
  // The order must match the parts column, since the notes are collected in this order and
  // compared as one list.
  const QList<std::shared_ptr<Open<rbMethod>>> twins{
      method(1, "name As String", "Variant"), method(2, "name As String", ""), method(3, "c() As Color", ""),
      method(4, "paramarray c() As Color", "")};
  for (const auto& twin : twins) element.AddSubElement(twin, false);
  const NotesDictionary notes = notesFrom(element, {block});
  element.SetupNotes(&notes);
  QStringList found;
  for (const auto& twin : twins) {
    QCOMPARE(twin->GetSharedNote(), QString("Shared."));
    found << twin->note();
  }
  QCOMPARE(found, parts);
}

void NotesTest::methodsThatAreNotOverloads() {
  NotedClass element;
  // The parameter type fits the "(Integer)" marker in the note below, so a method wrongly treated
  // as an overload would lose the text around its part.
  auto method = namedMember<rbMethod>("Run", 1, "x As Integer");
  auto sharedMethod = namedMember<rbSharedMethod>("Run", 2, "s As String");
  auto external = namedMember<rbExternalMethod>("Run", 3);
  element.AddSubElement(method, false);
  element.AddSubElement(sharedMethod, false);
  element.AddSubElement(external, false);
  const NotesDictionary notes = notesFrom(element, {"Name=]M:Run\nWhole\n[ZOB:(Integer)]\nstays\n",
                                                    "Name=]SM:Run\nShared kind.\n", "Name=]EM:Run\nExternal.\n"});
  element.SetupNotes(&notes);

  // Each has its own key, and the kinds do not count as overloads of each
  // other: a method alone of its kind takes the whole note, markers included.
  QCOMPARE(method->note(), QString("Whole\n[ZOB:(Integer)]\nstays"));
  QCOMPARE(sharedMethod->note(), QString("Shared kind."));
  QCOMPARE(external->note(), QString("External."));
  // The three classes differ, so the list names their common base class. The raw pointers own
  // nothing; the shared pointers above keep the members alive.
  for (const auto& each : std::initializer_list<rbMethodCore*>{method.get(), sharedMethod.get(), external.get()})
    QCOMPARE(each->GetSharedNote(), QString());
}

ZOB_REGISTER_TEST(NotesTest)
#include "tst_Notes.moc"
