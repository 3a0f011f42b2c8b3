/*
 * Checks what sets the element kinds apart: their type code, whether they can be inherited from,
 * and whether they declare a type. Each row of the kinds table carries a small factory, and the
 * test asks the fresh element for these properties before it reads a short source text. The folder
 * is checked by its constructor values alone. The window tests read a whole window source and look
 * at the interfaces listed after the window's name.
 */
#include "support/TestRegistry.h"

#include "elements/rbClass.h"
#include "elements/rbContainerControl.h"
#include "elements/rbFolder.h"
#include "elements/rbInterface.h"
#include "elements/rbModule.h"
#include "elements/rbWebContainer.h"
#include "elements/rbWebDialog.h"
#include "elements/rbWebPage.h"
#include "elements/rbWindow.h"
#include "elements/zobInfoModule.h"

#include <QtTest>
#include <functional>

// The element kinds: type codes, which can be inherited from, which declare
// a type, the folder, and the interfaces on a window's "Begin" line.
class ElementKindsTest : public QObject {
  Q_OBJECT

 private slots:
  void kinds_data();
  void kinds();
  void folder();
  void windowInterfaces_data();
  void windowInterfaces();
};

using MakeKind = std::function<std::shared_ptr<rbElement>()>;
// Lets the factory type serve as a column of test data. It has to stand ahead of the first use of
// the type in addColumn.
Q_DECLARE_METATYPE(MakeKind)

void ElementKindsTest::kinds_data() {
  QTest::addColumn<MakeKind>("make");
  QTest::addColumn<qint64>("typeCode");
  QTest::addColumn<bool>("canInherit");
  QTest::addColumn<bool>("declaresType");
  // Wraps a maker of a concrete kind so that it returns the common base pointer. The element is
  // created when the test calls the factory, not when the table is built. The codes in the rows
  // are cast to qint64 because a value must have exactly its column's type.
  auto kind = [](auto make) { return MakeKind([make] { return std::shared_ptr<rbElement>(make()); }); };
  QTest::newRow("class") << kind([] { return std::make_shared<rbClass>(); }) << qint64(1) << true << true;
  QTest::newRow("interface") << kind([] { return std::make_shared<rbInterface>(); }) << qint64(2) << false << true;
  QTest::newRow("module") << kind([] { return std::make_shared<rbModule>(); }) << qint64(3) << false << false;
  // The info module shares type code 3 with the plain module, so the code alone cannot tell them
  // apart.
  QTest::newRow("info module") << kind([] { return std::make_shared<zobInfoModule>(); }) << qint64(3) << false
                               << false;
  QTest::newRow("window") << kind([] { return std::make_shared<rbWindow>(); }) << qint64(4) << true << true;
  QTest::newRow("container control") << kind([] { return std::make_shared<rbContainerControl>(); }) << qint64(6)
                                     << true << true;
  QTest::newRow("web page") << kind([] { return std::make_shared<rbWebPage>(); }) << qint64(8) << true << true;
  QTest::newRow("web dialog") << kind([] { return std::make_shared<rbWebDialog>(); }) << qint64(9) << true << true;
  QTest::newRow("web container") << kind([] { return std::make_shared<rbWebContainer>(); }) << qint64(10) << true
                                 << true;
}

void ElementKindsTest::kinds() {
  QFETCH(MakeKind, make);
  const std::shared_ptr<rbElement> element = make();
  QTEST(element->GetTypeID(), "typeCode");
  QTEST(element->CanInherit(), "canInherit");
  // A kind declares a type when it also derives from zoItemForType. The cast finds that out at run
  // time and gives null for both module kinds.
  const auto* declared = dynamic_cast<const zoItemForType*>(element.get());
  QTEST(declared != nullptr, "declaresType");
  if (declared != nullptr) {
    // One text serves each type-declaring kind: it has a class line and an empty window code
    // block. The name is then asked through the cast pointer and must combine the namespace "App"
    // with "Foo".
    element->ReadItemFile(1, 0, "App", "#tag Class\nClass Foo\n#tag WindowCode\n#tag EndWindowCode\n");
    QCOMPARE(declared->GetFullName(), QString("App.Foo"));
  }
}

// The constructor takes the object ID, then the ID of the container, then the name. Namespace,
// database ID and members stay empty or zero.
void ElementKindsTest::folder() {
  const rbFolder folder(0x20, 0x10, "Assets");
  QCOMPARE(folder.GetTypeID(), qint64(7));
  QCOMPARE(folder.GetName(), QString("Assets"));
  QCOMPARE(folder.GetObjID(), qint64(0x20));
  QCOMPARE(folder.GetObjContainerID(), qint64(0x10));
  QCOMPARE(folder.GetNamespace(), QString());
  QCOMPARE(folder.GetDBID(), qint64(0));
  QCOMPARE(folder.CountSubElements(), qint64(0));
}

void ElementKindsTest::windowInterfaces_data() {
  QTest::addColumn<QString>("rest");
  QTest::addColumn<QString>("interfaces");
  QTest::newRow("list") << "Implements Foo, Bar" << "Foo,Bar";
  QTest::newRow("lower case") << "implements Foo" << "Foo";
  QTest::newRow("blanks around names") << "Implements  A , B  " << "A,B";
  // Blanks around a name are removed, but a tab is kept as part of it.
  QTest::newRow("a tab stays") << "Implements A,\tB" << "A,\tB";
  // The word must be followed by a blank, otherwise the rest of the line names no interface.
  QTest::newRow("no blank after the word") << "ImplementsFoo" << "";
  QTest::newRow("the word alone") << "Implements" << "";
  QTest::newRow("something else") << "Foo" << "";
}

void ElementKindsTest::windowInterfaces() {
  QFETCH(QString, rest);
  auto window = std::make_shared<rbWindow>();
  window->ReadItemFile(1, 0, QString(),
                       "#tag Window\nBegin Window W " + rest + "\n   Title = 1\nEnd\n#tag WindowCode\n#tag EndWindowCode\n");
  // The superclass is the same for each row, whatever follows the window's name.
  QCOMPARE(window->GetSuperClass(), QString("Window"));
  QTEST(window->GetInterfaces(), "interfaces");
}

ZOB_REGISTER_TEST(ElementKindsTest)
#include "tst_ElementKinds.moc"
