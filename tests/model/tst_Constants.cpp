/*
 * Checks how the escaped text of a constant turns into its value. The decoder is tested alone
 * first, then through a member read from a declaration, where the default and the definition of
 * each platform instance lose their quoting and are decoded. The remaining tests cover the dynamic
 * flag and the name, scope and type of a constant. Instances are numbered from 1.
 */
#include "support/TestRegistry.h"
#include "ModelTestSupport.h"

#include "model/rbConstant.h"

#include <QtTest>

// Constants: quoted, backslash-escaped values and their platform instances.
class ConstantsTest : public QObject {
  Q_OBJECT

 private slots:
  void unescape_data();
  void unescape();
  void defaultValue_data();
  void defaultValue();
  void dynamicFlag_data();
  void dynamicFlag();
  void instances();
  void fieldsOfAConstant();
};

void ConstantsTest::unescape_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("decoded");

  QTest::newRow("no backslash") << "plain" << "plain";
  QTest::newRow("line feed") << "a\\nb" << "a\nb";
  QTest::newRow("capital N") << "a\\Nb" << "a\nb";
  QTest::newRow("carriage return") << "\\r" << "\r";
  QTest::newRow("tab") << "x\\ty" << "x\ty";
  QTest::newRow("hex") << "\\x41" << "A";
  // The x may have either case and the two digits after it are used up: 6a is 106, the letter j,
  // and the exclamation mark follows as plain text.
  QTest::newRow("hex capital X, lower digits") << "\\X6a!" << "j!";
  // Two characters are used up after the x even when neither is a hex digit, and the result is
  // character 0. The expected text is put together from a QChar because a string literal would end
  // at that character.
  QTest::newRow("hex non-digits") << QString("\\xZZend") << QString(QChar(0)) + "end";
  // The 4 counts and the G is swallowed with it, so the value is 4 and the text goes on at z.
  QTest::newRow("hex one digit then other") << "\\x4Gz" << QString(QChar(4)) + "z";
  QTest::newRow("hex at end") << "a\\x4" << QString("a") + QChar(4);
  // The two backslashes are taken as one pair. The n after them is then an ordinary letter and
  // must not become a line feed.
  QTest::newRow("backslash backslash n") << "\\\\n" << "\\n";
  QTest::newRow("escaped quote") << "say \\\"hi\\\"" << "say \"hi\"";
  // An unknown escape loses its backslash and keeps its letter.
  QTest::newRow("other letter") << "\\q" << "q";
  QTest::newRow("lone final backslash") << "end\\" << "end";
  QTest::newRow("text around escapes") << "a\\tb\\nc" << "a\tb\nc";
  QTest::newRow("escapes touching") << "\\n\\t" << "\n\t";
  QTest::newRow("non-ASCII kept") << "\u00e9\\t\u00fc" << "\u00e9\t\u00fc";
  // Hex escapes stand for UTF-8 bytes, not for characters. C3 and A9 have to be decoded together
  // to give the one letter; taken singly they would give two.
  QTest::newRow("UTF-8 bytes by hex") << "\\xC3\\xA9" << "\u00e9";
}

void ConstantsTest::unescape() {
  QFETCH(QString, text);
  QFETCH(QString, decoded);
  QCOMPARE(rbConstant::UnescapeSlashEscaped(text), decoded);
}

void ConstantsTest::defaultValue_data() {
  QTest::addColumn<QString>("defaultText");
  QTest::addColumn<QString>("value");

  // A text counts as quoted when it starts with backslash and quote and ends with a plain quote;
  // both marks are removed before the rest is decoded.
  QTest::newRow("quoted text") << "\\\"abc\"" << "abc";
  // With the outer marks gone, a\tb\" is left, which decodes to a, tab, b and a quote.
  QTest::newRow("quoted with escapes") << "\\\"a\\tb\\\"\"" << "a\tb\"";
  QTest::newRow("number") << "42" << "42";
  QTest::newRow("plain quotes kept") << "\"abc\"" << "\"abc\"";
  // Without the closing quote nothing is stripped, but the text is still decoded, so the opening
  // pair turns into a plain quote.
  QTest::newRow("no closing quote") << "\\\"abc" << "\"abc";
  // Here one quote serves as both opening and closing mark. The value must be empty, not the
  // single quote that decoding alone would give.
  QTest::newRow("only the opening pair") << "\\\"" << "";
  QTest::newRow("empty quoted") << "\\\"\"" << "";
  QTest::newRow("missing") << "" << "";
}

void ConstantsTest::defaultValue() {
  QFETCH(QString, defaultText);
  QFETCH(QString, value);
  DeclarationDictionary fields;
  fields.insert("Name", QString("Greeting"));
  if (!defaultText.isEmpty()) fields.insert("Default", defaultText);
  QCOMPARE(readMember<rbConstant>(ElementType::Class, fields)->GetValue(), value);
}

void ConstantsTest::dynamicFlag_data() {
  QTest::addColumn<QString>("dynamic");
  QTest::addColumn<bool>("set");

  // The word true sets the flag, whatever its case and the blanks around it; "1" and "yes" do not.
  QTest::newRow("true") << "true" << true;
  QTest::newRow("TRUE") << "TRUE" << true;
  QTest::newRow("padded True") << "  True \t" << true;
  QTest::newRow("False") << "False" << false;
  QTest::newRow("1") << "1" << false;
  QTest::newRow("yes") << "yes" << false;
  QTest::newRow("missing") << QString() << false;
}

void ConstantsTest::dynamicFlag() {
  QFETCH(QString, dynamic);
  QFETCH(bool, set);
  DeclarationDictionary fields;
  fields.insert("Name", QString("kTitle"));
  // A null text marks the row in which the field is absent.
  if (!dynamic.isNull()) fields.insert("Dynamic", dynamic);
  QCOMPARE(readMember<rbConstant>(ElementType::Class, fields)->dynamic(), set);
}

void ConstantsTest::instances() {
  DeclarationDictionary fields = declaration({{"Name", "kTitle"}, {"Default", "\\\"Title\""}});
  fields.insert("ConstantInstances",
                repetitions({{{"Platform", "Any"}, {"Language", "Default"}, {"Definition", "\\\"Title\""}},
                             {{"Platform", " Mac "}, {"Language", "de"}, {"Definition", "\\\"Titel\\n2\""}},
                             {{"Platform", "Windows"}, {"Language", "fr"}, {"Definition", "Titre"}}}));
  const auto constant = readMember<rbConstant>(ElementType::Class, fields);

  QCOMPARE(constant->CountInstances(), qint64(3));
  // Instance numbers run from 1 to the count; 0 and 4 give a null pointer here.
  QVERIFY(constant->GetInstance(0) == nullptr);
  QVERIFY(constant->GetInstance(4) == nullptr);
  QCOMPARE(constant->GetInstance(1)->pPlatform, QString("Any"));
  QCOMPARE(constant->GetInstance(1)->pDefinition, QString("Title"));
  // Platform and language stay as read; the definition is decoded.
  QCOMPARE(constant->GetInstance(2)->pPlatform, QString(" Mac "));
  QCOMPARE(constant->GetInstance(2)->pLanguage, QString("de"));
  QCOMPARE(constant->GetInstance(2)->pDefinition, QString("Titel\n2"));
  // An unquoted definition comes through as it is.
  QCOMPARE(constant->GetInstance(3)->pDefinition, QString("Titre"));

  const auto bare = readMember<rbConstant>(ElementType::Class, declaration({{"Name", "k"}}));
  QCOMPARE(bare->CountInstances(), qint64(0));
  // A repetition without fields still counts, with empty texts.
  DeclarationDictionary sparse = declaration({{"Name", "k"}});
  sparse.insert("ConstantInstances", repetitions({{}}));
  const auto one = readMember<rbConstant>(ElementType::Class, sparse);
  QCOMPARE(one->CountInstances(), qint64(1));
  QCOMPARE(one->GetInstance(1)->pDefinition, QString());
}

void ConstantsTest::fieldsOfAConstant() {
  const auto fields = declaration({{"Name", " kMax "}, {"Type", " Number "}, {"Scope", "Public"},
                                   {"Default", "10"}, {"Dynamic", "False"}});
  const auto constant = readMember<rbConstant>(ElementType::Module, fields);
  // Name and type are trimmed. The parent is a module, so the scope "Public" is reported as
  // "Global".
  QCOMPARE(constant->GetName(), QString("kMax"));
  QCOMPARE(constant->GetScope(), QString("Global"));
  QCOMPARE(constant->GetValueType(), QString("Number"));
  QCOMPARE(constant->GetValue(), QString("10"));
  QCOMPARE(constant->GetSignature(), QString("kMax"));
  QCOMPARE(constant->GetTypeID(), qint64(MemberType::Constant));
}

ZOB_REGISTER_TEST(ConstantsTest)
#include "tst_Constants.moc"
