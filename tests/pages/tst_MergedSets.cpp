/*
 * Checks how zobMergedSubelementSet gathers members of one name into a single set, and how that
 * set finds its shared note and answers GetInfo. The members come from the Canvas class that
 * PagesFixture loads. A scoped hook puts RecordingConverter in place of the markdown conversion,
 * so the tests see exactly which texts were handed over.
 */
#include "PagesFixture.h"

#include "markdown/ConversionHook.h"
#include "pages/zobMergedDelegateSet.h"
#include "elements/rbClass.h"
#include "model/ItemTypeCodes.h"
#include "model/rbSubElement.h"
#include "support/TestRegistry.h"

namespace {

// Answers every conversion with a marked copy of its text and keeps the texts.
class RecordingConverter : public mmd::ConversionHook {
 public:
  QString Convert(const QString& markdown) override {
    texts.append(markdown);
    return "<md>" + markdown + "</md>";
  }
  // Grows until it is cleared, so a test that expects no conversion has to empty it first.
  QStringList texts;
};

// Gives one line per set: full name, member count, and " type" if the set is also a zoItemForType,
// as in "Canvas.Add 2".
QStringList describe(const QList<MergedSetRef>& sets) {
  QStringList lines;
  for (const MergedSetRef& set : sets)
    lines.append(set->GetFullName() + u' ' + QString::number(set->CountSubElements()) +
                 (dynamic_cast<zoItemForType*>(set.get()) ? " type" : ""));
  return lines;
}

}  // namespace

class tst_MergedSets : public QObject {
  Q_OBJECT

 private slots:
  void mergesOverloadsByName() {
    PagesFixture fixture;
    const std::unique_ptr<DocSetSourceContents> contents = fixture.load();
    const std::shared_ptr<rbClass> canvas = contents->GetClass("Canvas");
    // A copy, so the moves below leave the class's own list as it was.
    SubElementVector methods = *canvas->GetSubElements(MemberType::Method);
    QCOMPARE(describe(zobMergedSubelementSet::MergeMembers(methods)),
             (QStringList{"Canvas.Add 2", "Canvas.Label 1"}));
    // A group stands at its first member; later members of the name join it.
    methods.move(methods.size() - 1, 1);
    // The order is now Add, Label, Add: the overloads are no longer neighbours and must still end
    // up in one set.
    QCOMPARE(methods[1]->GetName(), QString("Label"));
    QCOMPARE(describe(zobMergedSubelementSet::MergeMembers(methods)),
             (QStringList{"Canvas.Add 2", "Canvas.Label 1"}));
    // Moving the first Add to the end gives Label, Add, Add, so Label's set now comes first.
    methods.move(0, methods.size() - 1);
    QCOMPARE(describe(zobMergedSubelementSet::MergeMembers(methods)),
             (QStringList{"Canvas.Label 1", "Canvas.Add 2"}));

    const QList<MergedSetRef> delegates =
        zobMergedSubelementSet::MergeMembers(*canvas->GetSubElements(MemberType::Delegate));
    QCOMPARE(delegates.size(), 1);
    QVERIFY(dynamic_cast<zobMergedDelegateSet*>(delegates.first().get()));
    QVERIFY(describe(delegates).first().endsWith(" 1 type"));
  }

  void sharedNote() {
    PagesFixture fixture;
    const std::unique_ptr<DocSetSourceContents> contents = fixture.load();
    const std::shared_ptr<rbClass> canvas = contents->GetClass("Canvas");
    RecordingConverter converter;
    // Declared after the converter, so the hook is gone before the converter it points to.
    mmd::ScopedConversionHook hook(&converter);

    const MergedSetRef add =
        zobMergedSubelementSet::MergeMembers(*canvas->GetSubElements(MemberType::Method)).first();
    QCOMPARE(add->SharedNote(), QString("Adds shapes to the canvas."));
    // The note reaches the converter with a line break in front, which SharedNote itself does not
    // return.
    QCOMPARE(add->GetInfo("mmd_shared_note_part"), QString("<md>\nAdds shapes to the canvas.</md>"));
    QCOMPARE(add->GetInfo("NAME"), QString("Add"));
    QCOMPARE(add->GetInfo("FULLNAME"), QString("Canvas.Add"));

    // Properties share no note, and nothing is converted for them.
    converter.texts.clear();
    const MergedSetRef title =
        zobMergedSubelementSet::MergeMembers(*canvas->GetSubElements(MemberType::Property)).first();
    QCOMPARE(title->SharedNote(), QString());
    QCOMPARE(title->GetInfo("MMD_SHARED_NOTE_PART"), QString());
    QVERIFY(converter.texts.isEmpty());
  }

  // The first method with a shared note gives it, whatever comes before.
  void sharedNoteOfALaterOverload() {
    PagesFixture fixture;
    const std::shared_ptr<rbClass> canvas = fixture.load()->GetClass("Canvas");
    const SubElementVector methods = *canvas->GetSubElements(MemberType::Method);
    const rbSubElementRef label = methods.last();  // no shared note
    // The null entry is skipped and not counted, and Label is taken in although its name differs
    // from the set's. With no parent name, the full name is "Add" without a leading dot.
    zobMergedSubelementSet set("Add", "", {nullptr, label, methods.first()});
    QCOMPARE(set.CountSubElements(), qint64(2));
    QCOMPARE(set.SharedNote(), QString("Adds shapes to the canvas."));
    QCOMPARE(set.GetFullName(), QString("Add"));
  }
};

ZOB_REGISTER_TEST(tst_MergedSets)
#include "tst_MergedSets.moc"
