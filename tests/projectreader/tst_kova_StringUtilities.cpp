/*
 * Checks the conversion between bytes and blank-separated hex text, and the cutting of a file
 * name's extension. Each _data slot fills a table, and Qt Test runs the slot of the same base name
 * once per row, where QFETCH reads the columns by name and type. The two hex tables pin down each
 * direction by itself, and the round trip then joins them over the 256 byte values.
 */
#include "support/TestRegistry.h"

#include "projectreader/kova_StringExtensions.h"
#include "projectreader/kova_StringUtilities.h"

#include <QtTest>

using kova_StringExtensions::RemoveFileExtension_KOVA;
using kova_StringUtilities::HexToString;
using kova_StringUtilities::StringToHex;

class StringUtilitiesTest : public QObject {
  Q_OBJECT

 private slots:
  void stringToHex_data();
  void stringToHex();
  void hexToString_data();
  void hexToString();
  void everyByteSurvivesTheRoundTrip();
  void removeFileExtension_data();
  void removeFileExtension();
};

void StringUtilitiesTest::stringToHex_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QString>("hex");
  QTest::newRow("empty") << QByteArray() << QString();
  QTest::newRow("ABC") << QByteArray("ABC") << QStringLiteral("41 42 43");
  // The length is passed because the data begins with a zero byte and would be empty if read as a
  // C string. Digits are not padded, so 00 becomes 0.
  QTest::newRow("no leading zeros") << QByteArray("\x00\x0A\xFF", 3) << QStringLiteral("0 A FF");
  QTest::newRow("one and two digits") << QByteArray("\x0F\x10") << QStringLiteral("F 10");
  QTest::newRow("one group per UTF-8 byte") << QStringLiteral("é").toUtf8() << QStringLiteral("C3 A9");
}

void StringUtilitiesTest::stringToHex() {
  QFETCH(QByteArray, bytes);
  QFETCH(QString, hex);
  QCOMPARE(StringToHex(bytes), hex);
}

void StringUtilitiesTest::hexToString_data() {
  QTest::addColumn<QString>("hex");
  QTest::addColumn<QByteArray>("bytes");
  QTest::newRow("41 42 43") << QStringLiteral("41 42 43") << QByteArray("ABC");
  QTest::newRow("single digits") << QStringLiteral("0 A FF") << QByteArray("\x00\x0A\xFF", 3);
  QTest::newRow("lower case") << QStringLiteral("ff") << QByteArray("\xFF");
  // An empty group reads as 0: 41, nothing, 42 gives three bytes.
  QTest::newRow("two blanks enclose a 0") << QStringLiteral("41  42") << QByteArray("\x41\x00\x42", 3);
  QTest::newRow("trailing blank gives a 0") << QStringLiteral("41 ") << QByteArray("\x41\x00", 2);
  QTest::newRow("leading blank gives a 0") << QStringLiteral(" 41") << QByteArray("\x00\x41", 2);
  QTest::newRow("stops at a non-digit") << QStringLiteral("4G") << QByteArray("\x04");
  QTest::newRow("no digit gives 0") << QStringLiteral("ZZ") << QByteArray("\x00", 1);
  // A group may hold more digits than a 64-bit integer can: the 19 digits of the second one still
  // end in the byte 23.
  QTest::newRow("above FF keeps the low byte") << QStringLiteral("1FF 123456789ABCDEF0123")
                                               << QByteArray("\xFF\x23");
  QTest::newRow("empty") << QString() << QByteArray();
}

void StringUtilitiesTest::hexToString() {
  QFETCH(QString, hex);
  QFETCH(QByteArray, bytes);
  QCOMPARE(HexToString(hex), bytes);
}

void StringUtilitiesTest::everyByteSurvivesTheRoundTrip() {
  QByteArray all;
  // The counter is an int, since an unsigned byte would wrap at 0 and never end the loop.
  for (int b = 255; b >= 0; --b) all.append(static_cast<char>(b));
  QCOMPARE(HexToString(StringToHex(all)), all);
}

void StringUtilitiesTest::removeFileExtension_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("expected");
  QTest::newRow("project") << "MyProject.xojo_project" << "MyProject";
  QTest::newRow("last extension only") << "a.b.c" << "a.b";
  QTest::newRow("trailing dot") << "name." << "name";
  QTest::newRow("leading dot") << ".hidden" << "";
  // The cut takes the last dot and what follows it, so the first dot stays.
  QTest::newRow("double dot") << "a..b" << "a.";
  QTest::newRow("no dot") << "plain" << "plain";
  QTest::newRow("empty") << "" << "";
}

void StringUtilitiesTest::removeFileExtension() {
  QFETCH(QString, name);
  QFETCH(QString, expected);
  QCOMPARE(RemoveFileExtension_KOVA(name), expected);
}

ZOB_REGISTER_TEST(StringUtilitiesTest)
#include "tst_kova_StringUtilities.moc"
