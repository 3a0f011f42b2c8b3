/*
 * Checks how property values behave when held in dictionaries, arrays and property lists: lookup
 * by index and key, choice of kind, identity, text forms and shared ownership. The tests build
 * small trees through the public calls and compare them either entry by entry or as one line of
 * text from DumpValue and DumpList, which shows kind, content and order together. Each test makes
 * its own containers, so none depends on another having run. Values are held by shared pointers,
 * and several tests rest on that: the same object, not equal content, decides whether a value is
 * already present.
 */
#include "PlistDump.h"
#include "settings/kova_ArrayProperty.h"
#include "settings/kova_BooleanProperty.h"
#include "settings/kova_DataProperty.h"
#include "settings/kova_DateProperty.h"
#include "settings/kova_DictProperty.h"
#include "settings/kova_IntegerProperty.h"
#include "settings/kova_PropertyList.h"
#include "settings/kova_RealProperty.h"
#include "settings/kova_StringProperty.h"
#include "support/TestRegistry.h"

#include <QTimeZone>

using Value = std::shared_ptr<kova_PropertyCore>;
// Lets a Value travel through the QVariant storage behind QTest::addColumn and QFETCH in
// valuesAsText.
Q_DECLARE_METATYPE(Value)

namespace {

Value text(const QString& s) { return std::make_shared<kova_StringProperty>(s); }
Value integer(qint64 n) { return std::make_shared<kova_IntegerProperty>(n); }

// Returns the concrete array type rather than Value, so that callers can go on to use Append,
// Insert, Remove and GetItem on it.
std::shared_ptr<kova_ArrayProperty> arrayOf(std::initializer_list<QString> texts) {
  auto array = std::make_shared<kova_ArrayProperty>();
  for (const QString& s : texts) array->Append(s);
  return array;
}

}  // namespace

// Qt Test runs the private slots as test functions, except that valuesAsText_data only supplies
// the rows for valuesAsText. Q_OBJECT in a .cpp file needs the moc output included at the end of
// the same file.
class PropertyValuesTest : public QObject {
  Q_OBJECT

 private slots:
  void indexesOutsideTheRangeGiveNothing();
  void insertNeedsAnExistingIndex();
  void keysIgnoreCaseAndKeepTheirFirstSpelling();
  void literalsPickTheirKind();
  void aValueObjectStandsOnceBelowItsContainer();
  void containsFollowsIdentityAndEndsAtLoops();
  void absentEntriesAreKeptAndSkipped();
  void valuesAsText_data();
  void valuesAsText();
  void dataKeepsBase64InLinesOf76();
  void dateReadsTheListForm();
  void refusedDateTextRaisesAfterReplacingTheDate();
  void dateObjectIsSharedWithTheCaller();
  void clearDropsTheTreeButNotWhatWasTaken();
};

void PropertyValuesTest::indexesOutsideTheRangeGiveNothing() {
  kova_DictProperty dict;
  dict.Add("a", "x");
  dict.Add("b", "y");
  auto array = arrayOf({"x", "y"});
  // Indexes count from 1, so with two entries 0, -1 and 3 all lie outside; 3 is the first index
  // past the end.
  for (qint64 index : {qint64(0), qint64(-1), qint64(3)}) {
    QVERIFY(!dict.GetItem(index));
    QVERIFY(!array->GetItem(index));
    QCOMPARE(dict.GetKey(index), QString());
    QCOMPARE(dict.GetItemAsString(index), QString());
    // Has to leave the array alone for these indexes; the dump after the loop shows both items
    // still there.
    array->Remove(index);
  }
  QCOMPARE(dict.GetItemAsString("missing"), QString());
  QVERIFY(!dict.GetItem("missing"));
  dict.Remove("missing");
  QCOMPARE(dict.Count(), 2);
  QCOMPARE(DumpValue(array), "[string:x, string:y]");
  array->Remove(1);
  QCOMPARE(DumpValue(array), "[string:y]");
}

void PropertyValuesTest::insertNeedsAnExistingIndex() {
  kova_ArrayProperty empty;
  // Even index 1 is refused here, because Insert puts an item before an existing one and an empty
  // array has none. Append is the way to add the first item.
  empty.Insert(1, "x");
  QCOMPARE(empty.Count(), 0);

  auto array = arrayOf({"a", "b", "c"});
  array->Insert(4, "past the end");
  array->Insert(0, "before the start");
  QCOMPARE(array->Count(), 3);
  // The new item takes the given index and the rest move up: x at 1 gives x, a, b, c, and then 7
  // at 3 lands before b.
  array->Insert(1, "x");
  array->Insert(3, qint64(7));
  QCOMPARE(DumpValue(array), "[string:x, string:a, integer:7, string:b, string:c]");
}

void PropertyValuesTest::keysIgnoreCaseAndKeepTheirFirstSpelling() {
  kova_DictProperty dict;
  dict.Add("Width", 1);
  dict.Add("Height", 3);
  // Replaces the value of the existing entry: the count stays 2, the value becomes 2, and the
  // entry keeps both its first place and the spelling "Width".
  dict.Add("width", 2);
  QCOMPARE(dict.Count(), 2);
  QVERIFY(dict.HasKey("wIdTh"));
  const auto width = std::dynamic_pointer_cast<kova_IntegerProperty>(dict.GetItem("WIDTH"));
  QVERIFY(width);
  QCOMPARE(width->GetValue(), 2);
  QCOMPARE(dict.GetKey(1), "Width");
  dict.Remove("HEIGHT");
  QCOMPARE(dict.Count(), 1);
}

// A C string must not turn into a Boolean, nor a plain int into a double.
void PropertyValuesTest::literalsPickTheirKind() {
  kova_PropertyList list;
  list.Add("s", "text");
  list.Add("i", 5);
  list.Add("r", 2.5);
  list.Add("b", true);
  auto array = std::make_shared<kova_ArrayProperty>();
  array->Append("text");
  array->Append(5);
  array->Insert(1, "first");
  list.Add("a", array);
  QCOMPARE(DumpList(list), "{s=string:text, i=integer:5, r=real:2.5, b=boolean:true, "
                           "a=[string:first, string:text, integer:5]}");
}

void PropertyValuesTest::aValueObjectStandsOnceBelowItsContainer() {
  auto dict = std::make_shared<kova_DictProperty>();
  const Value shared = text("x");
  dict->Add("first", shared);
  dict->Add("second", shared);  // already the value of another key
  auto nested = std::make_shared<kova_ArrayProperty>();
  const Value deep = text("deep");
  nested->Append(deep);
  dict->Add("list", nested);
  dict->Add("again", deep);     // already inside a nested array
  dict->Add("copy", text("x"));  // same content, another object
  QCOMPARE(DumpValue(dict), "{first=string:x, list=[string:deep], copy=string:x}");

  kova_ArrayProperty array;
  const Value number = integer(1);
  array.Append(number);
  array.Append(number);
  // Insert follows the same rule as Append: the object is already an item, so nothing is added.
  // The count of 2 below is this number once and the separate integer(1) once.
  array.Insert(1, number);
  array.Append(integer(1));
  QCOMPARE(array.Count(), 2);

  // Only the receiver's own subtree is searched: a sibling may hold it too.
  auto left = std::make_shared<kova_DictProperty>();
  auto right = std::make_shared<kova_DictProperty>();
  left->Add("v", shared);
  right->Add("v", shared);
  QCOMPARE(right->GetItem("v"), shared);
}

void PropertyValuesTest::containsFollowsIdentityAndEndsAtLoops() {
  auto loop = std::make_shared<kova_ArrayProperty>();
  const Value member = text("in");
  loop->Append(member);
  loop->Append(loop);  // accepted: the receiver is not its own item
  QCOMPARE(loop->Count(), 2);
  // An equal string in a new object is not found; only the very object that was appended is.
  QVERIFY(!loop->Contains(text("in")));
  QVERIFY(loop->Contains(member));
  QVERIFY(loop->Contains(loop));

  auto inner = std::make_shared<kova_DictProperty>();
  const Value needle = integer(3);
  inner->Add("n", needle);
  auto middle = std::make_shared<kova_ArrayProperty>();
  middle->Append(inner);
  kova_DictProperty outer;
  outer.Add("m", middle);
  QVERIFY(outer.Contains(needle));
  QVERIFY(!needle->Contains(needle));
  QVERIFY(!text("scalar")->Contains(needle));
  // The array holds a shared pointer to itself, so without this its reference count would never
  // reach zero and it would leak.
  loop->Clear();  // undo the self-reference
}

void PropertyValuesTest::absentEntriesAreKeptAndSkipped() {
  kova_ArrayProperty array;
  // A null pointer takes a place like any other item, so "x" ends up at index 2 and index 1 reads
  // back as null.
  array.Append(Value());
  array.Append("x");
  QCOMPARE(array.Count(), 2);
  QVERIFY(!array.GetItem(1));
  kova_DictProperty dict;
  dict.Add("none", Value());
  // GetItem gives null both for a missing key and for an absent value; HasKey tells the two apart.
  QVERIFY(dict.HasKey("none"));
  QCOMPARE(dict.GetItemAsString("none"), QString());
  QVERIFY(!dict.Contains(Value()));
}

void PropertyValuesTest::valuesAsText_data() {
  QTest::addColumn<Value>("value");
  QTest::addColumn<QString>("type");
  QTest::addColumn<QString>("text");
  // The explicit Value(...) is needed because Qt Test wants the exact type of the column, not a
  // pointer to a derived class.
  QTest::newRow("true") << Value(std::make_shared<kova_BooleanProperty>(true)) << "boolean" << "true";
  QTest::newRow("false") << Value(std::make_shared<kova_BooleanProperty>(false)) << "boolean" << "false";
  QTest::newRow("negative integer") << integer(-5) << "integer" << "-5";
  QTest::newRow("real") << Value(std::make_shared<kova_RealProperty>(0.1)) << "real" << "0.1";
  QTest::newRow("large real") << Value(std::make_shared<kova_RealProperty>(1e300)) << "real" << "1e+300";
  QTest::newRow("string") << text("a b") << "string" << "a b";
  QTest::newRow("array") << Value(arrayOf({"x"})) << "array" << "";
  QTest::newRow("dict") << Value(std::make_shared<kova_DictProperty>()) << "dict" << "";
  // The flag says whether the bytes are already Base64: false takes them raw, so "abc" reads back
  // encoded as YWJj.
  QTest::newRow("data") << Value(std::make_shared<kova_DataProperty>("abc", false)) << "data" << "YWJj";
  QTest::newRow("date") << Value(std::make_shared<kova_DateProperty>(QString("2019-03-04 05:06:07")))
                        << "date" << "2019-03-04 05:06:07";
  QTest::newRow("no date") << Value(std::make_shared<kova_DateProperty>(SharedDate())) << "date" << "";
}

void PropertyValuesTest::valuesAsText() {
  QFETCH(Value, value);
  QFETCH(QString, type);
  QFETCH(QString, text);
  QCOMPARE(value->GetTypeAsString(), type);
  QCOMPARE(value->GetValueAsString(), text);
  kova_DictProperty dict;
  dict.Add("k", value);
  QCOMPARE(dict.GetItemAsString("k"), text);
}

void PropertyValuesTest::dataKeepsBase64InLinesOf76() {
  QByteArray bytes;
  // The products run past 255 and wrap, so the data holds zero bytes and bytes outside ASCII. 100
  // bytes make 34 groups of four characters, 136 in all: one line of 76 and one of 60.
  for (int i = 0; i < 100; ++i) bytes.append(char(i * 7));
  kova_DataProperty data(bytes, false);
  const QStringList lines = data.GetValueAsString().split(u'\n');
  QCOMPARE(lines.size(), 2);
  QCOMPARE(lines[0].size(), 76);
  QCOMPARE(lines[0] + lines[1], QString::fromLatin1(bytes.toBase64()));
  QCOMPARE(data.GetDecodedValueAsString(), bytes);

  // Whitespace is dropped wherever it stands, even between the two padding signs.
  data.SetValue(" YW\tJj\r\nZA =\n= ", true);
  QCOMPARE(data.GetValueAsString(), "YWJjZA==");
  QCOMPARE(data.GetDecodedValueAsString(), QByteArray("abcd"));
}

void PropertyValuesTest::dateReadsTheListForm() {
  kova_DateProperty date(QString("2019-03-04T05:06:07Z"));
  QCOMPARE(date.GetValueAsString(), "2019-03-04 05:06:07");
  QCOMPARE(date.GetValue()->date(), QDate(2019, 3, 4));
  QCOMPARE(date.GetValue()->time(), QTime(5, 6, 7));
  // The form with a space, as GetValueAsString writes it, is read too, and a year below 1000 keeps
  // its leading zero.
  date.SetValue(QString("0987-12-31 23:59:59"));
  QCOMPARE(date.GetValueAsString(), "0987-12-31 23:59:59");
}

void PropertyValuesTest::refusedDateTextRaisesAfterReplacingTheDate() {
  const SharedDate before = std::make_shared<QDateTime>(QDate(2020, 1, 2), QTime(3, 4, 5));
  kova_DateProperty date(before);
  for (const QString& refused : {QString("yesterday"), QString("2019-13-04T05:06:07Z"), QString()}) {
    QVERIFY_THROWS_EXCEPTION(UnsupportedFormatException, date.SetValue(refused));
    // Compares pointers: the old date object is already gone from the property when the exception
    // arrives. Only the first pass starts from `before`; the later ones start from what the
    // previous refusal left.
    QVERIFY(date.GetValue() != before);
    QCOMPARE(date.GetValueAsString(), QString());
  }
  QVERIFY_THROWS_EXCEPTION(UnsupportedFormatException, kova_DateProperty(QString("05:06:07")));
}

void PropertyValuesTest::dateObjectIsSharedWithTheCaller() {
  const SharedDate when = std::make_shared<QDateTime>(QDate(2024, 3, 5), QTime(9, 7, 3), QTimeZone::utc());
  // The braces matter: with SharedDate() this line would declare a function instead of a variable.
  kova_DateProperty date(SharedDate{});
  date.SetValue(when);
  kova_PropertyList list;
  list.Add("when", when);
  // Changes the caller's object after it was handed over; the property and the list both show the
  // new day with the old time, so neither holds a copy.
  when->setDate(QDate(2025, 1, 1));
  QCOMPARE(date.GetValueAsString(), "2025-01-01 09:07:03");
  QCOMPARE(list.GetItemAsString("when"), "2025-01-01 09:07:03");
  QCOMPARE(date.GetValue(), when);
}

void PropertyValuesTest::clearDropsTheTreeButNotWhatWasTaken() {
  kova_PropertyList list;
  list.Add("list", arrayOf({"a", "b"}));
  // Holds its own reference to the array, which keeps the array and its items alive once Clear
  // lets go of the list's reference.
  const auto taken = std::dynamic_pointer_cast<kova_ArrayProperty>(list.GetItem("list"));
  list.Clear();
  QCOMPARE(list.Count(), 0);
  QVERIFY(!list.HasKey("list"));
  QCOMPARE(DumpValue(taken), "[string:a, string:b]");
}

ZOB_REGISTER_TEST(PropertyValuesTest)
#include "tst_PropertyValues.moc"
