#include "pages/ElementHierarchy.h"
#include "pages/InheritedMembers.h"
#include "pages/ScopedNames.h"
#include "elements/rbClass.h"
#include "elements/rbInterface.h"
#include "elements/rbModule.h"
#include "model/ItemTypeCodes.h"
#include "model/rbComputedProperty.h"
#include "model/rbEventDefinition.h"
#include "model/rbEventHandler.h"
#include "model/rbMethod.h"
#include "model/rbProperty.h"
#include "model/rbSharedMethod.h"
#include "support/TestRegistry.h"

#include <QSet>
#include <QtTest>

namespace {

// An element made in memory with its place, superclass and interfaces.
template <typename Kind>
class Declared : public Kind {
 public:
  Declared(const QString& name, const QString& nameSpace, const QString& superclass = QString(),
           const QString& interfaces = QString()) {
    this->pName = name;
    this->pNamespace = nameSpace;
    this->pSuperclass = superclass;
    this->pInterfaces = interfaces;
  }
  void Add(const rbSubElementRef& member) { this->AddSubElement(member, false); }
  // The scope a reader gives it: "Global" for an element of a module
  // declared without a scope word.
  Declared& Scoped(const QString& scope) {
    this->pScope = scope;
    return *this;
  }
};
using Class = Declared<rbClass>;

template <typename Kind>
std::shared_ptr<Declared<Kind>> GlobalIn(const QString& name, const QString& module, const QString& superclass = QString()) {
  auto element = std::make_shared<Declared<Kind>>(name, module, superclass);
  element->Scoped(QStringLiteral("Global"));
  return element;
}

// A member with the signature and scope a reader would give it.
template <typename Kind>
class Member : public Kind {
 public:
  Member(qint64 id, const QString& parent, const QString& name, const QString& parameterTypes = QString(),
         const QString& scope = QStringLiteral("Public"), const QString& valueType = QString()) {
    this->pDBID = id;
    this->pParentFullName = parent;
    this->pName = name;
    this->pScope = scope;
    this->pValueType = valueType;
    // A declared parameter of each type: "p1 As Integer, p2() As String".
    QStringList parameters;
    for (const QString& type : parameterTypes.split(u',', Qt::SkipEmptyParts)) {
      const QString name1 = u'p' + QString::number(parameters.size() + 1);
      parameters.append(type.endsWith(u"()") ? name1 + "() As " + type.chopped(2) : name1 + " As " + type);
    }
    this->SetParameters(parameters.join(", "));
    this->pSignature = std::is_base_of_v<rbMethodCore, Kind> ? name + u'(' + parameterTypes + u')' : name;
  }
  void setParameters(const QString& text) { this->SetParameters(text); }
};

QStringList Names(const ElementVector& elements) {
  QStringList names;
  for (const ElementRef& element : elements) names.append(element->GetFullName());
  return names;
}

QStringList Names(const QList<const rbElement*>& elements) {
  QStringList names;
  for (const rbElement* element : elements) names.append(element->GetFullName());
  return names;
}

// Each superclass's inherited members as "Super: Member Member ...", the
// members sorted.
QStringList Describe(const QList<InheritedMembersRef>& sets) {
  QStringList lines;
  for (const InheritedMembersRef& set : sets) {
    QStringList members;
    for (const rbSubElementRef& member : set->GetAllSubElements()) members.append(member->GetSignature());
    members.sort();
    lines.append(set->SuperclassFullName() + ": " + members.join(u' '));
  }
  return lines;
}

}  // namespace

class ElementHierarchyTest : public QObject {
  Q_OBJECT

 private slots:
  void candidatesRunFromTheInnermostScope_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("scope");
    QTest::addColumn<QStringList>("candidates");
    QTest::newRow("short name in a nested module")
        << "Shape" << "Geometry.Units" << QStringList{"Geometry.Units.Shape", "Geometry.Shape", "Shape"};
    QTest::newRow("dotted name starts in the scope too")
        << "Units.Length" << "Geometry" << QStringList{"Geometry.Units.Length", "Units.Length"};
    QTest::newRow("global scope") << "Shape" << "" << QStringList{"Shape"};
    QTest::newRow("Global. forces the global name")
        << "global.Geometry.Shape" << "Geometry" << QStringList{"Geometry.Shape"};
    QTest::newRow("a class named Global is no prefix") << "Global" << "Util" << QStringList{"Util.Global", "Global"};
    QTest::newRow("blanks and stray dots") << " Units . Length " << "Geometry." << QStringList{"Geometry.Units.Length", "Units.Length"};
    QTest::newRow("nothing written") << "  " << "Geometry" << QStringList{};
  }
  void candidatesRunFromTheInnermostScope() {
    QFETCH(QString, name);
    QFETCH(QString, scope);
    QFETCH(QStringList, candidates);
    QCOMPARE(ScopedNames::EnclosingScopeCandidates(scope, name), candidates);
  }

  void resolvesAsTheLanguageDoes() {
    const QSet<QString> known{"Geometry.Shape", "Shape", "Geometry.Units.Length"};
    const auto isKnown = [&](const QString& name) { return known.contains(name); };
    // The module's own Shape hides the global one inside the module only.
    QCOMPARE(ScopedNames::ResolveInEnclosingScopes("Geometry.Units", "Shape", isKnown), QString("Geometry.Shape"));
    QCOMPARE(ScopedNames::ResolveInEnclosingScopes("Other", "Shape", isKnown), QString("Shape"));
    QCOMPARE(ScopedNames::ResolveInEnclosingScopes("Geometry", "Global.Shape", isKnown), QString("Shape"));
    QCOMPARE(ScopedNames::ResolveInEnclosingScopes("Geometry", "Length", isKnown), QString());
  }

  // Superclass and implementor names resolve from the class's own modules
  // outward; the same short name in two modules, or in a module and
  // globally, stands for the nearest one.
  void superclassesAndImplementorsResolveInScope() {
    ElementVector set{
        std::make_shared<Declared<rbInterface>>("Drawable", "Geometry"),
        std::make_shared<Declared<rbInterface>>("Drawable", ""),
        std::make_shared<Class>("Shape", "Geometry"),
        std::make_shared<Class>("Shape", "Plot"),
        std::make_shared<Class>("Shape", ""),
        std::make_shared<Class>("Circle", "Geometry", "Shape", "Drawable"),
        std::make_shared<Class>("Dot", "Plot", "Shape", "Drawable, drawable"),
        std::make_shared<Class>("Blob", "", "Shape", "Drawable"),
        std::make_shared<Class>("Square", "Geometry.Units", "Geometry.Shape", "Global.Drawable"),
        std::make_shared<Class>("Plain", "Plot", "Global.Shape"),
        std::make_shared<Class>("Far", "Geometry.Units", "shape"),
    };
    const ElementHierarchy hierarchy(set);
    QCOMPARE(Names(hierarchy.Subclasses(*set[2])), (QStringList{"Geometry.Circle", "Geometry.Units.Square",
                                                                 "Geometry.Units.Far"}));
    QCOMPARE(Names(hierarchy.Subclasses(*set[3])), QStringList{"Plot.Dot"});
    QCOMPARE(Names(hierarchy.Subclasses(*set[4])), (QStringList{"Blob", "Plot.Plain"}));
    QCOMPARE(Names(hierarchy.Implementors(*set[0])), QStringList{"Geometry.Circle"});
    // Named twice, listed once; the interface of the enclosing module is
    // not there, so the global one is meant.
    QCOMPARE(Names(hierarchy.Implementors(*set[1])), (QStringList{"Plot.Dot", "Blob", "Geometry.Units.Square"}));
    QCOMPARE(Names(hierarchy.Superclasses(*set[5])), QStringList{"Geometry.Shape"});
    // A class is not an interface and an interface no superclass.
    QVERIFY(hierarchy.Implementors(*set[2]).isEmpty());
    QVERIFY(hierarchy.Subclasses(*set[0]).isEmpty());
  }

  // A module's Global element is found from anywhere by its short name,
  // after the enclosing modules; a Public one only by its full name.
  void globalElementsOfModulesAreFoundByShortName() {
    ElementVector set{
        GlobalIn<rbClass>("ThreadPool", "M_ThreadPool", "Thread"),
        GlobalIn<rbInterface>("Runnable", "M_ThreadPool"),
        std::make_shared<Class>("Worker", "M_ThreadPool"),
        GlobalIn<rbClass>("ThreadPool", "M_Other"),
        std::make_shared<Class>("ThreadPool", "Plot"),
        std::make_shared<Class>("DownloadPool", "", "ThreadPool", "Runnable"),
        std::make_shared<Class>("Prefixed", "", "Global.threadpool"),
        std::make_shared<Class>("Near", "Plot", "ThreadPool"),
        std::make_shared<Class>("Helper", "", "Worker"),
        std::make_shared<Class>("Mirror", "", "DownloadPool", "Runnable, M_ThreadPool.Runnable"),
    };
    const ElementHierarchy hierarchy(set);
    QCOMPARE(hierarchy.GlobalElement("threadpool"), QString("M_ThreadPool.ThreadPool"));  // the first of two
    QCOMPARE(hierarchy.GlobalElement("Worker"), QString());
    QCOMPARE(Names(hierarchy.Subclasses(*set[0])), (QStringList{"DownloadPool", "Prefixed"}));
    QCOMPARE(Names(hierarchy.Subclasses(*set[4])), QStringList{"Plot.Near"});
    QVERIFY(hierarchy.Superclass(*set[8]) == nullptr);
    QCOMPARE(Names(hierarchy.Implementors(*set[1])), (QStringList{"DownloadPool", "Mirror"}));
    // The scopes a name written in a class is also found in: superclasses
    // nearest first, then every interface of the chain once.
    QCOMPARE(hierarchy.InheritedScopes("mirror"),
             (QStringList{"DownloadPool", "M_ThreadPool.ThreadPool", "M_ThreadPool.Runnable"}));
    QVERIFY(hierarchy.InheritedScopes("Nowhere").isEmpty());
    // The chain of project classes ends in the language's Thread.
    QCOMPARE(hierarchy.OutsideSuperclass(*set[9]), QString("Thread"));
    QCOMPARE(hierarchy.OutsideSuperclass(*set[4]), QString());
  }

  void chainsEndAtCyclesAndOutsideTheSet() {
    ElementVector set{
        std::make_shared<Class>("A", "", "B"),  std::make_shared<Class>("B", "", "A"),
        std::make_shared<Class>("Self", "", "self"), std::make_shared<Class>("C", "", "D"),
        std::make_shared<Class>("D", "", "Outside"), std::make_shared<Class>("E", "M", "C"),
        std::make_shared<Class>("Twin", ""), std::make_shared<Class>("twin", "", "C"),
    };
    const ElementHierarchy hierarchy(set);
    QCOMPARE(Names(hierarchy.Superclasses(*set[0])), QStringList{"B"});
    QCOMPARE(Names(hierarchy.Superclasses(*set[1])), QStringList{"A"});
    QCOMPARE(Names(hierarchy.Subclasses(*set[0])), QStringList{"B"});
    QVERIFY(hierarchy.Superclass(*set[2]) == nullptr);
    QVERIFY(hierarchy.Subclasses(*set[2]).isEmpty());
    QCOMPARE(Names(hierarchy.Superclasses(*set[5])), (QStringList{"C", "D"}));
    // The first of two classes of one full name stands for both.
    QVERIFY(hierarchy.Superclass(*set[7]) == nullptr);
    // Members of a cycle are inherited once each and the walk ends.
    QCOMPARE(hierarchy.Inherited(*set[0]).size(), 1);
    // An element the set does not hold has no relations.
    const Class stranger("Stranger", "", "A");
    QVERIFY(hierarchy.Superclasses(stranger).isEmpty());
  }

  // Ring inherits Circle inherits Shape: what the nearest class declares
  // hides what lies further up; private members are not inherited.
  void inheritedMembersLeaveOutWhatIsHidden() {
    auto shape = std::make_shared<Class>("Shape", "G");
    auto circle = std::make_shared<Class>("Circle", "G", "Shape");
    auto ring = std::make_shared<Class>("Ring", "G", "Circle");
    shape->Add(std::make_shared<Member<rbMethod>>(1, "G.Shape", "Area"));
    shape->Add(std::make_shared<Member<rbMethod>>(2, "G.Shape", "Move", "Integer"));
    shape->Add(std::make_shared<Member<rbMethod>>(3, "G.Shape", "Move", "Double"));
    shape->Add(std::make_shared<Member<rbMethod>>(4, "G.Shape", "Secret", "", "Private"));
    shape->Add(std::make_shared<Member<rbMethod>>(5, "G.Shape", "Helper", "", "Protected"));
    shape->Add(std::make_shared<Member<rbProperty>>(6, "G.Shape", "Size"));
    shape->Add(std::make_shared<Member<rbEventDefinition>>(7, "G.Shape", "Paint", "Graphics"));
    shape->Add(std::make_shared<Member<rbEventDefinition>>(8, "G.Shape", "Resized"));
    shape->Add(std::make_shared<Member<rbSharedMethod>>(9, "G.Shape", "Make"));
    circle->Add(std::make_shared<Member<rbMethod>>(10, "G.Circle", "Area"));
    circle->Add(std::make_shared<Member<rbMethod>>(11, "G.Circle", "Move", "Integer"));
    circle->Add(std::make_shared<Member<rbEventHandler>>(12, "G.Circle", "Paint", "Graphics"));
    circle->Add(std::make_shared<Member<rbMethod>>(13, "G.Circle", "Helper", "", "Private"));
    ring->Add(std::make_shared<Member<rbMethod>>(14, "G.Ring", "Area"));
    ring->Add(std::make_shared<Member<rbComputedProperty>>(15, "G.Ring", "Size"));
    ring->Add(std::make_shared<Member<rbMethod>>(16, "G.Ring", "Make"));
    const ElementHierarchy hierarchy(ElementVector{shape, circle, ring});
    // Circle's private Helper hides Shape's from Circle itself, nothing
    // from the classes below it; Ring's computed Size
    // hides the stored one; an instance Make does not hide the shared one;
    // Circle's handler uses up the Paint event.
    QCOMPARE(Describe(hierarchy.Inherited(*ring)),
             (QStringList{"G.Circle: Move(Integer)", "G.Shape: Helper() Make() Move(Double) Resized"}));
    QCOMPARE(Describe(hierarchy.Inherited(*circle)),
             (QStringList{"G.Shape: Make() Move(Double) Resized Size"}));
    QVERIFY(hierarchy.Inherited(*shape).isEmpty());
  }

  // The sets hold the superclass's own members, and the last element's
  // answer is kept for the next question about it.
  // A method hides only the method of its overload identity above it: a
  // Function does not hide the Sub of the same parameters, nor a plain
  // method its ParamArray twin.
  void twinsAreHiddenOneByOne() {
    auto base = std::make_shared<Class>("Base", "G");
    auto derived = std::make_shared<Class>("Derived", "G", "Base");
    base->Add(std::make_shared<Member<rbMethod>>(1, "G.Base", "Lookup", "String", "Public", "Variant"));
    base->Add(std::make_shared<Member<rbMethod>>(2, "G.Base", "Lookup", "String"));
    base->Add(std::make_shared<Member<rbMethod>>(3, "G.Base", "Fill", "Color()"));
    auto paramArray = std::make_shared<Member<rbMethod>>(4, "G.Base", "Fill", "Color()");
    paramArray->setParameters("paramarray colors() As Color");
    base->Add(paramArray);
    derived->Add(std::make_shared<Member<rbMethod>>(5, "G.Derived", "Lookup", "String", "Public", "variant"));
    derived->Add(std::make_shared<Member<rbMethod>>(6, "G.Derived", "Fill", "Color()"));
    const ElementHierarchy hierarchy(ElementVector{base, derived});
    const QList<InheritedMembersRef> inherited = hierarchy.Inherited(*derived);
    QCOMPARE(inherited.size(), 1);
    QStringList ids;
    for (const rbSubElementRef& member : inherited.first()->GetAllSubElements())
      ids.append(QString::number(member->GetDBID()));
    ids.sort();
    QCOMPARE(ids, (QStringList{"2", "4"}));
  }

  void inheritedSetsShareTheMembers() {
    auto shape = std::make_shared<Class>("Shape", "");
    auto circle = std::make_shared<Class>("Circle", "", "Shape");
    const auto area = std::make_shared<Member<rbMethod>>(0, "Shape", "Area");
    shape->Add(area);
    const ElementHierarchy hierarchy(ElementVector{shape, circle});
    const QList<InheritedMembersRef> first = hierarchy.Inherited(*circle);
    QCOMPARE(first.size(), 1);
    QCOMPARE(first.first()->GetFullName(), QString("Shape"));
    QCOMPARE(first.first()->GetSubElement(MemberType::Method, 1).get(), area.get());
    QCOMPARE(hierarchy.Inherited(*circle).first().get(), first.first().get());
  }
};

ZOB_REGISTER_TEST(ElementHierarchyTest)
#include "tst_ElementHierarchy.moc"
