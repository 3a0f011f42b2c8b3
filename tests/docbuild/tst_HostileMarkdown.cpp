// A project whose notes and comments the Markdown converter never finishes
// (64 of them, each a reply quoted 300 levels deep) builds with Markdown on
// within the build's conversion budget, where each text on its own limit
// would hold the build for minutes. Those texts show as plain text and are
// named for the message at the end; the ordinary Markdown of the same
// project is converted.
#include "docbuild/DocBuildTestSupport.h"
#include "markdown/ConversionMemo.h"
#include "markdown/mmd.h"
#include "platform/BundleResources.h"
#include "selection/SelectionTestSupport.h"
#include "selection/zobDocSetOptions.h"
#include "support/DocBuildFixture.h"
#include "support/TestRegistry.h"

#include <QElapsedTimer>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

using namespace DocBuildTestSupport;

class HostileMarkdownTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();
  void textsThatNeverEndCostTheBudgetOnce();
};

namespace {

// The classes of tests/fixtures/QuotedMail whose class note and method
// comments quote a reply thread 300 levels deep, and those methods.
const QStringList kQuotingClasses{"Archive", "Conversation", "Digest", "Excerpt",
                                  "Forward", "Quote",        "Reply",  "Thread"};
const QStringList kQuotingMethods{"Body", "Depth", "Sender", "Subject", "Quote", "Strip", "Unquoted"};

}  // namespace

void HostileMarkdownTest::initTestCase() {
  UseBuiltInTemplates();
}

void HostileMarkdownTest::cleanupTestCase() {
  BundleResources::resetResourcesFolder();
  UseTestTemplates();
}

void HostileMarkdownTest::textsThatNeverEndCostTheBudgetOnce() {
  if (mmd::CommandPath().isEmpty()) QSKIP("multimarkdown is not linked into the bundle's Resources folder");
  DocBuildFixture fixture(QStringLiteral("Default Template"), QStringLiteral("Default"), false);
  zobDatabase& store = fixture.database.db();
  const qint64 docSet = SelectionTestSupport::addDocSet(store, "Mail");
  const qint64 source = SelectionTestSupport::storeFixtureProject(store, "QuotedMail");
  QVERIFY(source > 0);
  SelectionTestSupport::selectWholeSource(store, source, docSet);
  fixture.AddSource(docSet, source, "QuotedMail", "Quoted Mail");
  fixture.SetOptions(docSet, {{zobDocSetOptions::kUseMultiMarkdown, "1"}});

  QTemporaryDir out;
  QVERIFY(out.isValid());
  QElapsedTimer clock;
  clock.start();
  Run run(fixture.db(), docSet, out.path());
  const qint64 elapsed = clock.elapsed();
  QVERIFY(run.finished);
  QVERIFY(run.thread.FinishedSuccessfully());
  // The budget and a grace at either end, and the build; one limit per text
  // would be more than ten minutes. The minute beside the budget is for a
  // busy machine's build, which the clock must not decide.
  QVERIFY2(elapsed < mmd::kConversionTimeLimitMs + 60000, qPrintable(QString::number(elapsed) + " ms"));

  QSet<QString> expected;
  for (const QString& element : kQuotingClasses) {
    expected.insert(element);
    for (const QString& method : kQuotingMethods) expected.insert(element + u'.' + method);
  }
  QCOMPARE(expected.size(), 64);
  const QStringList named = run.thread.UnconvertedMarkdown();
  QCOMPARE(QSet<QString>(named.begin(), named.end()), expected);
  QCOMPARE(named.size(), expected.size());
  const QString message = mmd::UnconvertedMessage(named);
  QVERIFY2(message.endsWith("\nand 44 more."), qPrintable(message));

  // The quoting shows as written, in a class note and in a method's
  // comments; the ordinary note and comments are Markdown's.
  const QString reply = Read(out.filePath("QuotedMail/Reply.html"));
  QVERIFY2(reply.contains("<pre>Holds a reply as the mail client shows it"), qPrintable(reply.left(2000)));
  QVERIFY(reply.contains("&gt; &gt; On Sunday, Bob wrote about the Reply class: thanks!</pre>"));
  QVERIFY(Read(out.filePath("QuotedMail/Reply.Body.html"))
              .contains("&gt; &gt; On Monday, Ann wrote about Reply.Body: see you then.</pre>"));
  const QString address = Read(out.filePath("QuotedMail/Address.html"));
  QVERIFY2(address.contains("<li>the <em>display name</em>, which may be empty;</li>"),
           qPrintable(address.left(4000)));
  QVERIFY(!address.contains("<pre>"));
  QVERIFY(Read(out.filePath("QuotedMail/Address.Parse.html"))
              .contains("<p>Reads an address written as <code>Name &lt;mailbox@host&gt;</code>.</p>"));
}

ZOB_REGISTER_TEST(HostileMarkdownTest)

#include "tst_HostileMarkdown.moc"
