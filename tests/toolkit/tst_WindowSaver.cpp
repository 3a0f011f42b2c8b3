/*
 * These tests check how a window's controls are written to a property list and set again from it,
 * directly and by way of a preferences file. Test windows are built from named controls; an array
 * member carries an index property, which makes its entry key "name.index". Saving walks the
 * controls in window order and picks a value type for each kind, while restoring looks up a
 * control for each entry and reports whether all of them fitted. The helpers turn controls and
 * value trees into short texts, so one comparison covers a whole window or list.
 */
#include "platform/MessageBoxes.h"
#include "platform/RuntimeException.h"
#include "platform/UserFolders.h"
#include "settings/kova_ArrayProperty.h"
#include "settings/kova_Preferences.h"
#include "support/RecordingMessageBoxes.h"
#include "support/TestRegistry.h"
#include "toolkit/ListBox.h"
#include "toolkit/PopupMenu.h"
#include "toolkit/WindowControls.h"
#include "toolkit/kova_WindowSaver.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace kova_WindowSaver;

namespace {

// The parent owns the new control. With the default index of -1 the property is not set at all, so
// the control stands alone and its entry key is the bare name; 0 already makes it an array member.
template <typename T>
T* Named(QWidget* parent, const QString& name, qint64 index = -1) {
  auto* widget = new T(parent);
  widget->setObjectName(name);
  if (index >= 0) widget->setProperty(WindowControls::kIndexProperty, index);
  return widget;
}

// A window holding every kind of control: arrays of check boxes and radio
// buttons, a list box with a check column, an embedded panel, a group box,
// a tab widget with two pages and a spin box, whose line edit is Qt's own.
class StateWindow : public QWidget {
 public:
  // Controls are created in the order the tests expect to find them, so moving a line here changes
  // the expected keys and entries. The starting state differs from what Fill sets, for example
  // radio button 0 instead of 2, so a restore that does nothing is noticed.
  StateWindow() {
    tf_Name = Named<QLineEdit>(this, "tf_Name");
    bb_Toggle = Named<QToolButton>(this, "bb_Toggle");
    bb_Toggle->setCheckable(true);
    bb_Plain = Named<QToolButton>(this, "bb_Plain");
    for (int i = 0; i < 3; ++i) cb_Option[i] = Named<QCheckBox>(this, "cb_Option", i);
    co_Combo = Named<QComboBox>(this, "co_Combo");
    co_Combo->setEditable(true);
    co_Combo->addItems({"one", "two"});
    pm_Colour = Named<toolkit::PopupMenu>(this, "pm_Colour");
    for (const char* colour : {"Red", "Green", "Blue"}) pm_Colour->AddRow(colour);
    sl_Level = Named<QSlider>(this, "sl_Level");
    sl_Level->setRange(0, 100);
    sp_Count = Named<QSpinBox>(this, "sp_Count");

    auto* panel = Named<QWidget>(this, "pn_Panel");
    tf_Inner = Named<QLineEdit>(panel, "tf_Inner");
    // This button and the rb_Mode group have different parents. Qt makes radio buttons exclusive
    // among siblings, so checking one does not clear the other.
    rb_Single = Named<QRadioButton>(panel, "rb_Single");

    auto* group = Named<QGroupBox>(this, "gb_Group");
    for (int i = 0; i < 3; ++i) rb_Mode[i] = Named<QRadioButton>(group, "rb_Mode", i);
    rb_Mode[0]->setChecked(true);

    auto* tabs = Named<QTabWidget>(this, "tw_Tabs");
    // The pages start without a parent because addTab takes them over.
    auto* first = Named<QWidget>(nullptr, "tp_First");
    auto* second = Named<QWidget>(nullptr, "tp_Second");
    tabs->addTab(first, "First");
    tabs->addTab(second, "Second");
    // The expected order still has the first page before the second, so the walk must follow the
    // tabs and not the order of the child objects.
    tabs->setCurrentIndex(1);  // raises the second page to the end of the stack's children
    tf_First = Named<QLineEdit>(first, "tf_First");
    tf_Second = Named<QLineEdit>(second, "tf_Second");

    lb_Table = Named<ListBox>(this, "lb_Table");
    lb_Table->SetColumnCount(2);
    lb_Table->SetColumnType(1, ListBox::kTypeCheckBox);
    lb_Single = Named<ListBox>(this, "lb_Single");
  }

  // Every control set away from its start.
  void Fill() {
    tf_Name->setText("Ann");
    bb_Toggle->setChecked(true);
    cb_Option[1]->setChecked(true);
    co_Combo->setEditText("typed");
    pm_Colour->setCurrentIndex(1);
    sl_Level->setValue(40);
    // A spin box is of no kind that is saved, so this value must appear neither in the saved
    // entries nor in a restored window.
    sp_Count->setValue(9);
    tf_Inner->setText("12.5");
    rb_Single->setChecked(true);
    rb_Mode[2]->setChecked(true);
    tf_First->setText("12");
    tf_Second->setText("-x");
    lb_Table->AddRow({"a", "b"});
    lb_Table->SetCellCheck(0, 1, Qt::Checked);
    lb_Table->AddRow({"c", "d"});
    lb_Table->SetCellType(1, 0, ListBox::kTypeCheckBox);  // a check cell in a plain column
    lb_Single->AddRow({"x"});
  }

  // Plain pointers, because every control belongs to the window or to one of its panels and goes
  // with it.
  QLineEdit *tf_Name, *tf_Inner, *tf_First, *tf_Second;
  QToolButton *bb_Toggle, *bb_Plain;
  QCheckBox* cb_Option[3];
  QComboBox* co_Combo;
  toolkit::PopupMenu* pm_Colour;
  QSlider* sl_Level;
  QSpinBox* sp_Count;
  QRadioButton* rb_Single;
  QRadioButton* rb_Mode[3];
  ListBox *lb_Table, *lb_Single;
};

// What a control shows, in one text: a list box as rows joined by ";" and
// cells by "|", a checked cell marked "*".
QString State(QWidget* control) {
  // A control that was not found gives "none", which lets the result of FindControl be passed in
  // unchecked.
  if (!control) return "none";
  if (auto* field = qobject_cast<QLineEdit*>(control)) return field->text();
  if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->isChecked() ? "on" : "off";
  // An editable box shows its text, any other its current row, so a popup menu without a selection
  // reads "-1".
  if (auto* combo = qobject_cast<QComboBox*>(control))
    return combo->isEditable() ? combo->currentText() : QString::number(combo->currentIndex());
  if (auto* slider = qobject_cast<QSlider*>(control)) return QString::number(slider->value());
  if (auto* list = qobject_cast<ListBox*>(control)) {
    QStringList rows;
    for (int row = 0; row < list->RowCount(); ++row) {
      QStringList cells;
      for (int column = 0; column < list->ColumnCount(); ++column)
        cells << list->Cell(row, column) + (list->CellCheck(row, column) == Qt::Checked ? "*" : "");
      rows << cells.join('|');
    }
    return rows.join(';');
  }
  // Panels, tabs and the spin box all end here. Comparing two windows through these texts
  // therefore says nothing about a spin box's value.
  return "other";
}

QStringList States(StateWindow& window) {
  // One "key=state" text per control in window order, so a mismatch names the control that
  // differs.
  QStringList states;
  for (QWidget* control : WindowControls::Controls(window))
    states << WindowControls::EntryKey(*control) + "=" + State(control);
  return states;
}

// A tree of values as one line: kind:text for scalars, [...] for arrays.
QString Dump(const std::shared_ptr<kova_PropertyCore>& value) {
  // An entry can exist without a value object, and that must stay distinguishable from an empty
  // string.
  if (!value) return "absent";
  if (const auto array = std::dynamic_pointer_cast<kova_ArrayProperty>(value)) {
    QStringList items;
    // Arrays and property lists count from 1, up to and including Count.
    for (qint64 i = 1; i <= array->Count(); ++i) items << Dump(array->GetItem(i));
    return "[" + items.join(", ") + "]";
  }
  return value->GetTypeAsString() + ":" + value->GetValueAsString();
}

QStringList Entries(const kova_PropertyList& plist) {
  QStringList entries;
  for (qint64 i = 1; i <= plist.Count(); ++i) entries << plist.GetKey(i) + "=" + Dump(plist.GetItem(i));
  return entries;
}

// A list read from the entries of a root dictionary, written in XML.
kova_PropertyList FromXml(const QString& entries) {
  // The text goes through the list's own XML reader, so restored values have the types a file
  // would give them.
  return kova_PropertyList(QString("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + entries +
                                   "</dict></plist>"));
}

}  // namespace

class WindowSaverTest : public QObject {
  Q_OBJECT

 private slots:
  void controlsInDepthFirstChildOrder() {
    StateWindow window;
    QStringList keys;
    for (QWidget* control : WindowControls::Controls(window)) keys << WindowControls::EntryKey(*control);
    // Containers are listed before their contents. The inner parts of the spin box, the editable
    // combo box and the tab widget don't appear, although they are child widgets too.
    QCOMPARE(keys, QStringList({"tf_Name", "bb_Toggle", "bb_Plain", "cb_Option.0", "cb_Option.1", "cb_Option.2",
                                "co_Combo", "pm_Colour", "sl_Level", "sp_Count", "pn_Panel", "tf_Inner",
                                "rb_Single", "gb_Group", "rb_Mode.0", "rb_Mode.1", "rb_Mode.2", "tw_Tabs",
                                "tp_First", "tf_First", "tp_Second", "tf_Second", "lb_Table", "lb_Single"}));
    QCOMPARE(WindowControls::KindOf(*window.sp_Count), WindowControls::Kind::Other);
    // A popup menu is also a QComboBox, so it has to be recognised before the general case or it
    // would be treated as a combo box.
    QCOMPARE(WindowControls::KindOf(*window.pm_Colour), WindowControls::Kind::PopupMenu);
    QCOMPARE(WindowControls::KindOf(*window.co_Combo), WindowControls::Kind::ComboBox);
  }

  void savedEntriesFollowEachKind() {
    StateWindow window;
    window.Fill();
    const kova_PropertyList plist = CreatePlist(&window, "");
    // bb_Plain is missing because it cannot be checked, as are the spin box and the containers.
    // The radio array makes one entry holding the checked member's index, whereas the radio button
    // without an index is saved as a Boolean. The popup stores the text of its row, not the
    // number. In the list box a plain cell is a string and a check cell a pair of text and state.
    QCOMPARE(Entries(plist),
             QStringList({"tf_Name=string:Ann", "bb_Toggle=boolean:true", "cb_Option.0=boolean:false",
                          "cb_Option.1=boolean:true", "cb_Option.2=boolean:false", "co_Combo=string:typed",
                          "pm_Colour=string:Green", "sl_Level=integer:40", "tf_Inner=real:12.5",
                          "rb_Single=boolean:true", "rb_Mode=integer:2", "tf_First=integer:12",
                          "tf_Second=string:-x",
                          "lb_Table=[[string:a, [string:b, boolean:true]], [[string:c, boolean:false], "
                          "[string:d, boolean:false]]]",
                          "lb_Single=[[string:x]]"}));
  }

  void textFieldNumbers_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored");
    // A text counts as a number only if all of it is an optional sign and the digits 0 to 9, with
    // at most one point. Without a point it becomes an integer, with one a real.
    QTest::newRow("integer") << "12" << "integer:12";
    QTest::newRow("signs") << "-3" << "integer:-3";
    // The number is stored, not the spelling, so the plus sign and leading zeros are lost.
    QTest::newRow("plus") << "+4" << "integer:4";
    QTest::newRow("leading zeros") << "007" << "integer:7";
    QTest::newRow("largest integer") << "9223372036854775807" << "integer:9223372036854775807";
    // One more than the largest 64-bit integer. It stays text instead of becoming a real, which
    // would lose digits.
    QTest::newRow("beyond 64 bits") << "9223372036854775808" << "string:9223372036854775808";
    QTest::newRow("real") << "12.5" << "real:12.5";
    QTest::newRow("no leading digit") << "-.5" << "real:-0.5";
    QTest::newRow("no trailing digit") << "5." << "real:5";
    QTest::newRow("two points") << "1.2.3" << "string:1.2.3";
    QTest::newRow("only a point") << "." << "string:.";
    QTest::newRow("only a sign") << "-" << "string:-";
    QTest::newRow("blank around") << " 12" << "string: 12";
    // In a regular expression "$" also matches before a final line feed, so a pattern needs a
    // stricter end to keep this row as text.
    QTest::newRow("line feed after") << "12\n" << "string:12\n";
    QTest::newRow("exponent") << "1e5" << "string:1e5";
    QTest::newRow("hexadecimal") << "0x1F" << "string:0x1F";
    QTest::newRow("grouping") << "1,000" << "string:1,000";
    // Arabic-Indic digits are digits to Unicode, but they must be kept as text.
    QTest::newRow("other digits") << QString::fromUtf8("\u0661\u0662") << QString::fromUtf8("string:\u0661\u0662");
    QTest::newRow("empty") << "" << "string:";
  }
  void textFieldNumbers() {
    QFETCH(QString, text);
    QFETCH(QString, stored);
    QWidget window;
    Named<QLineEdit>(&window, "tf")->setText(text);
    QCOMPARE(Entries(CreatePlist(&window, "")), QStringList("tf=" + stored));
  }

  void skipNamesOnSaving_data() {
    QTest::addColumn<QString>("skip");
    QTest::addColumn<QStringList>("keys");
    // Saving compares the list of skipped names with the control's name without its index, so
    // "cb_Option" drops the whole array and "cb_Option.1" in a later row drops nothing. Blanks are
    // removed everywhere, even inside a name, and empty parts between commas are ignored.
    QTest::newRow("blanks around commas") << " cb_Option , tf_Name" << QStringList({"rb_Mode"});
    QTest::newRow("inner blank removed") << "tf_ Name" << QStringList({"cb_Option.0", "cb_Option.1", "rb_Mode"});
    QTest::newRow("index suffix skips nothing")
        << "cb_Option.1,," << QStringList({"tf_Name", "cb_Option.0", "cb_Option.1", "rb_Mode"});
    QTest::newRow("case ignored") << "RB_MODE,nosuch" << QStringList({"tf_Name", "cb_Option.0", "cb_Option.1"});
  }
  void skipNamesOnSaving() {
    QFETCH(QString, skip);
    QFETCH(QStringList, keys);
    QWidget window;
    Named<QLineEdit>(&window, "tf_Name");
    Named<QCheckBox>(&window, "cb_Option", 0);
    Named<QCheckBox>(&window, "cb_Option", 1);
    Named<QRadioButton>(&window, "rb_Mode", 0);
    Named<QRadioButton>(&window, "rb_Mode", 1)->setChecked(true);
    const kova_PropertyList plist = CreatePlist(&window, skip);
    QStringList saved;
    for (qint64 i = 1; i <= plist.Count(); ++i) saved << plist.GetKey(i);
    QCOMPARE(saved, keys);
  }

  void updateAddsAndReplacesButNeverRemoves() {
    QWidget window;
    Named<QLineEdit>(&window, "tf_Name")->setText("new");
    auto* first = Named<QRadioButton>(&window, "rb_Mode", 0);
    Named<QRadioButton>(&window, "rb_Mode", 1);
    first->setAutoExclusive(false);  // a group with no member selected
    kova_PropertyList plist;
    plist.Add("TemplatesFolder", "AB CD");
    // The key differs from the control's name only in case. The update must find this entry,
    // replace the value in place and keep the key as it was spelled.
    plist.Add("TF_NAME", "old");
    plist.Add("rb_Mode", qint64(1));
    QVERIFY(UpdatePlist(&window, &plist, ""));
    // No radio button is checked, so there is no index to write and the old 1 stays. The entry
    // that belongs to no control is untouched as well.
    QCOMPARE(Entries(plist), QStringList({"TemplatesFolder=string:AB CD", "TF_NAME=string:new", "rb_Mode=integer:1"}));

    QVERIFY(UpdatePlist(nullptr, nullptr, ""));  // no list: the window is never read
    QVERIFY(UpdatePlist(&window, nullptr, ""));
    // Only once there is a list does a missing window raise the exception, so the list has to be
    // checked first.
    QVERIFY_THROWS_EXCEPTION(NilObjectException, UpdatePlist(nullptr, &plist, ""));
    QVERIFY_THROWS_EXCEPTION(NilObjectException, CreatePlist(nullptr, ""));
    QWidget empty;
    QCOMPARE(CreatePlist(&empty, "").Count(), 0);
  }

  void restoringFollowsEachKind_data() {
    QTest::addColumn<QString>("entries");
    QTest::addColumn<QString>("skip");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("key");  // the control to look at
    QTest::addColumn<QString>("state");
    const QString name = "<key>tf_Name</key><string>x</string>";
    QTest::newRow("empty list") << "" << "" << true << "tf_Name" << "";
    // One entry that fits no control makes the result false, but the others are still applied, so
    // the text field has its new value.
    QTest::newRow("unknown key") << name + "<key>nosuch</key><string>y</string>" << "" << false << "tf_Name" << "x";
    QTest::newRow("unknown key skipped") << name + "<key>nosuch</key><string>y</string>" << " NoSuch , z" << true
                                         << "tf_Name" << "x";
    // Restoring compares the skipped names with the full entry key, unlike saving. The array name
    // leaves "cb_Option.1" alone, and only the key with its index skips it.
    QTest::newRow("skip by name leaves members")
        << "<key>cb_Option.1</key><true/>" << "cb_Option" << true << "cb_Option.1" << "on";
    QTest::newRow("skip by entry key") << "<key>cb_Option.1</key><true/>" << "cb_Option.1" << true << "cb_Option.1"
                                       << "off";
    QTest::newRow("field given an integer") << "<key>tf_Name</key><integer>7</integer>" << "" << true << "tf_Name"
                                            << "7";
    QTest::newRow("field given a Boolean") << "<key>tf_Name</key><false/>" << "" << true << "tf_Name" << "false";
    // A field accepts any value here, even an array, which leaves it empty and still counts as
    // success.
    QTest::newRow("field given an array") << "<key>tf_Name</key><array><string>a</string></array>" << "" << true
                                          << "tf_Name" << "";
    // Only a real Boolean sets a check box. The number 1 and the text "true" are refused and the
    // box stays as it was.
    QTest::newRow("check box given 1") << "<key>cb_Option.0</key><integer>1</integer>" << "" << false
                                       << "cb_Option.0" << "off";
    QTest::newRow("check box given text") << "<key>cb_Option.0</key><string>true</string>" << "" << false
                                          << "cb_Option.0" << "off";
    QTest::newRow("toggle bevel") << "<key>bb_Toggle</key><true/>" << "" << true << "bb_Toggle" << "on";
    QTest::newRow("plain bevel") << "<key>bb_Plain</key><true/>" << "" << false << "bb_Plain" << "off";
    QTest::newRow("combo box") << "<key>co_Combo</key><integer>5</integer>" << "" << true << "co_Combo" << "5";
    QTest::newRow("popup, case ignored") << "<key>pm_Colour</key><string>green</string>" << "" << true
                                         << "pm_Colour" << "1";
    // A text that matches no row clears the selection and is not an error.
    QTest::newRow("popup without match") << "<key>pm_Colour</key><string>Purple</string>" << "" << true
                                         << "pm_Colour" << "-1";
    QTest::newRow("slider") << "<key>sl_Level</key><integer>30</integer>" << "" << true << "sl_Level" << "30";
    QTest::newRow("slider given a real") << "<key>sl_Level</key><real>30</real>" << "" << false << "sl_Level"
                                         << "0";
    QTest::newRow("radio group") << "<key>rb_Mode</key><integer>2</integer>" << "" << true << "rb_Mode.2" << "on";
    // The index in the key only leads to the group. The value decides which member is checked, so
    // key 1 with value 2 checks member 2.
    QTest::newRow("radio group by a member's key")
        << "<key>rb_Mode.1</key><integer>2</integer>" << "" << true << "rb_Mode.2" << "on";
    // There is no member 5, so the entry fails and the button that was checked stays checked.
    QTest::newRow("radio group, no such member") << "<key>rb_Mode</key><integer>5</integer>" << "" << false
                                                 << "rb_Mode.0" << "on";
    QTest::newRow("single radio") << "<key>rb_Single</key><true/>" << "" << true << "rb_Single" << "on";
    QTest::newRow("no kind") << "<key>gb_Group</key><true/>" << "" << false << "gb_Group" << "other";
    QTest::newRow("spin box") << "<key>sp_Count</key><integer>3</integer>" << "" << false << "sp_Count" << "other";

    const QString rows = "<key>%1</key><array><array><string>a</string><array><string>b</string><true/></array>"
                         "</array><array><string>c</string></array></array>";
    // In the second row the missing cell stays empty: "c|".
    QTest::newRow("two columns") << rows.arg("lb_Table") << "" << true << "lb_Table" << "a|b*;c|";
    // The list has a single column, so the second cell of the first row is dropped without an
    // error.
    QTest::newRow("one column") << rows.arg("lb_Single") << "" << true << "lb_Single" << "a;c";
    // Column 0 is a plain column, yet a pair of text and Boolean still gives a checked cell there.
    QTest::newRow("first cell a pair")
        << "<key>lb_Table</key><array><array><array><string>a</string><true/></array></array></array>" << ""
        << true << "lb_Table" << "a*|";
    // The value is no array, so it is refused before the list is touched and the old row remains.
    QTest::newRow("list given text") << "<key>lb_Table</key><string>a</string>" << "" << false << "lb_Table"
                                     << "old|";
    // The outer array is accepted and the old row removed before the elements are looked at. The
    // list therefore ends empty although the entry fails.
    QTest::newRow("row element a text") << "<key>lb_Table</key><array><string>a</string></array>" << "" << false
                                        << "lb_Table" << "";
    // The middle row starts with a number instead of a text or pair and is left out; the rows
    // around it are added.
    QTest::newRow("bad first cell skips its row")
        << "<key>lb_Table</key><array><array><string>a</string></array><array><integer>5</integer>"
           "<string>x</string></array><array><string>c</string></array></array>"
        << "" << false << "lb_Table" << "a|;c|";
    // A bad cell after the first costs only that cell. The row stays, with an empty text in its
    // place.
    QTest::newRow("bad pair later in the row")
        << "<key>lb_Table</key><array><array><string>a</string><array><integer>1</integer><true/></array>"
           "</array></array>"
        << "" << false << "lb_Table" << "a|";
  }
  void restoringFollowsEachKind() {
    QFETCH(QString, entries);
    QFETCH(QString, skip);
    QFETCH(bool, result);
    QFETCH(QString, key);
    QFETCH(QString, state);
    StateWindow window;
    // An old row shows whether restoring replaced the content of the list or left it alone.
    window.lb_Table->AddRow({"old"});
    const kova_PropertyList plist = FromXml(entries);
    QCOMPARE(SetControlsFromPlist(&window, &plist, skip), result);
    QCOMPARE(State(FindControl(&window, key)), state);
  }

  void findControlByEntryKey_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("found");  // the member's index, "-" none
    QTest::newRow("member") << "cb_Option.2" << "2";
    // The part after the point is read as a number, so "02" means index 2, and the name matches in
    // any case.
    QTest::newRow("leading zero") << "CB_OPTION.02" << "2";
    QTest::newRow("bare array name: first in window order") << "cb_Option" << "1";
    // After the point only digits are allowed, so a second point, a sign, a blank or an empty
    // index finds nothing.
    QTest::newRow("two points") << "cb_Option.2.0" << "-";
    QTest::newRow("sign") << "cb_Option.+2" << "-";
    QTest::newRow("blank") << "cb_Option. 2" << "-";
    QTest::newRow("empty index") << "cb_Option." << "-";
    QTest::newRow("no such member") << "cb_Option.7" << "-";
    // Too large for any integer type. It must find nothing and not wrap round to some other index.
    QTest::newRow("huge index") << "cb_Option.99999999999999999999" << "-";
  }
  void findControlByEntryKey() {
    QFETCH(QString, key);
    QFETCH(QString, found);
    QWidget window;
    // Created out of order on purpose: the bare array name must give the first member in the
    // window, which is index 1, not the lowest index.
    for (int index : {1, 0, 2}) Named<QCheckBox>(&window, "cb_Option", index);
    QWidget* control = FindControl(&window, key);
    QCOMPARE(control ? QString::number(WindowControls::Index(*control)) : QString("-"), found);
  }

  void restoringErrorsAndSignals() {
    StateWindow window;
    const kova_PropertyList plist = FromXml("<key>tf_Name</key><string>x</string>");
    // A missing list is an ordinary failure here, whereas UpdatePlist answers true for it. A
    // missing window raises the exception.
    QVERIFY(!SetControlsFromPlist(&window, nullptr, ""));
    QVERIFY_THROWS_EXCEPTION(NilObjectException, SetControlsFromPlist(nullptr, &plist, ""));
    QVERIFY_THROWS_EXCEPTION(NilObjectException, FindControl(nullptr, "tf_Name"));
    QVERIFY_THROWS_EXCEPTION(NilObjectException, SetPopup(nullptr, "Red"));

    kova_PropertyList absent;  // an entry without a value object
    // An entry without a value fails on its own, and the one after it is still restored.
    absent.Add("tf_Name", std::shared_ptr<kova_PropertyCore>());
    absent.Add("tf_Inner", "y");
    QVERIFY(!SetControlsFromPlist(&window, &absent, ""));
    QCOMPARE(window.tf_Inner->text(), QString("y"));
    QVERIFY_THROWS_EXCEPTION(NilObjectException, SetControlsFromPlist(nullptr, &absent, ""));

    QSignalSpy text(window.tf_Name, &QLineEdit::textChanged);
    QSignalSpy toggled(window.cb_Option[0], &QCheckBox::toggled);
    QSignalSpy index(window.pm_Colour, &QComboBox::currentIndexChanged);
    const kova_PropertyList values =
        FromXml("<key>tf_Name</key><string>x</string><key>cb_Option.0</key><true/>"
                "<key>pm_Colour</key><string>Blue</string>");
    QVERIFY(SetControlsFromPlist(&window, &values, ""));
    // Restoring must send the usual signals, so code that reacts to its controls also sees
    // restored values. The text and check box change exactly once, while the popup may pass
    // through another row on its way.
    QCOMPARE(text.count(), 1);
    QCOMPARE(toggled.count(), 1);
    QVERIFY(index.count() >= 1);
    QCOMPARE(window.pm_Colour->currentIndex(), 2);

    // A single radio button is cleared too, though it is its parent's checked one.
    const kova_PropertyList cleared = FromXml("<key>rb_Single</key><false/>");
    window.rb_Single->setChecked(true);
    QVERIFY(SetControlsFromPlist(&window, &cleared, ""));
    QVERIFY(!window.rb_Single->isChecked());
    // If the restore lifts the exclusive setting to clear the button, it has to put it back.
    QVERIFY(window.rb_Single->autoExclusive());

    toolkit::PopupMenu empty;
    empty.setCurrentIndex(-1);
    SetPopup(&empty, "Red");  // no rows: left alone
    QCOMPARE(empty.currentIndex(), -1);
  }
};

// The window's values through the preferences file and back.
class WindowStatePrefsTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs before each test. Every test gets its own temporary folders and its own message recorder
  // in place of real message boxes, so no preferences of the user are read or written.
  void init() {
    root = std::make_unique<QTemporaryDir>();
    UserFolders folders;
    QDir(root->path()).mkdir("data");
    QDir(root->path()).mkdir("config");
    folders.userData = FileLocation(root->filePath("data"));
    folders.userPreferences = FileLocation(root->filePath("config"));
    UserFolders::setCurrent(folders);
    MessageBoxes::setCurrent(&messages);
  }
  // Undoes init in reverse: the global settings let go of the recorder and the folders before the
  // temporary directory is deleted.
  void cleanup() {
    MessageBoxes::setCurrent(nullptr);
    UserFolders::setCurrent(UserFolders());
    root.reset();
  }

  void roundTripRestoresEveryValue() {
    StateWindow window;
    window.Fill();
    auto store = kova_Preferences::Make("state.prefs.plist", "StateTest");
    // Stands for a preference that belongs to no control. It must survive saving the window's
    // values beside it.
    store->SetStringPref("TemplatesFolder", "2F 74");
    SetPrefsFromWindow(*store, &window, false, "");
    store->Save();
    // Saving reports no problem to the user.
    QVERIFY(messages.shown.isEmpty());

    auto reread = kova_Preferences::Make("state.prefs.plist", "StateTest");
    QCOMPARE(reread->GetStringPref("TemplatesFolder"), QString("2F 74"));
    StateWindow restored;
    // The preference that is no control is skipped, so true here means that every other entry
    // found its control and fitted.
    QVERIFY(SetWindowFromPrefs(*reread, &restored, "TemplatesFolder"));
    QCOMPARE(States(restored), States(window));
    // Checked separately because restoring must also clear button 0, which a new window starts
    // with.
    QVERIFY(restored.rb_Single->isChecked() && restored.rb_Mode[2]->isChecked() && !restored.rb_Mode[0]->isChecked());

    // Without the skip, the preference itself names no control.
    QVERIFY(!SetWindowFromPrefs(*reread, &restored, ""));
  }

  // "007" is saved as the integer 7, so the field comes back as "7". Codes with leading zeros do
  // not keep their spelling.
  void leadingZerosComeBackAsTheNumber() {
    QWidget window;
    Named<QLineEdit>(&window, "tf_Code")->setText("007");
    auto store = kova_Preferences::Make("state.prefs.plist", "StateTest");
    SetPrefsFromWindow(*store, &window, true, "");
    store->Save();
    QWidget fresh;
    auto* field = Named<QLineEdit>(&fresh, "tf_Code");
    QVERIFY(SetWindowFromPrefs(*kova_Preferences::Make("state.prefs.plist", "StateTest"), &fresh, ""));
    QCOMPARE(field->text(), QString("7"));
  }

  void startNewDropsEveryOtherPreference() {
    QWidget window;
    Named<QCheckBox>(&window, "cb_A")->setChecked(true);
    auto store = kova_Preferences::Make("state.prefs.plist", "StateTest");
    store->SetStringPref("TemplatesFolder", "2F");
    // With false the window's entries are added to those already there; with true the list is
    // emptied first and holds only the window's values.
    SetPrefsFromWindow(*store, &window, false, "");
    QCOMPARE(Entries(store->Plist()), QStringList({"TemplatesFolder=string:2F", "cb_A=boolean:true"}));
    SetPrefsFromWindow(*store, &window, true, "");
    QCOMPARE(Entries(store->Plist()), QStringList({"cb_A=boolean:true"}));

    QVERIFY_THROWS_EXCEPTION(NilObjectException, SetPrefsFromWindow(*store, nullptr, true, ""));
    // The missing window has to be noticed before the old entries are cleared, or the failed call
    // would lose them.
    QCOMPARE(store->Plist().Count(), 1);  // untouched
    QVERIFY_THROWS_EXCEPTION(NilObjectException, SetWindowFromPrefs(*store, nullptr, ""));
  }

 private:
  std::unique_ptr<QTemporaryDir> root;
  // Declared in the class and not in init, so it outlives each test; MessageBoxes is only given a
  // pointer to it.
  RecordingMessageBoxes messages;
};

ZOB_REGISTER_TEST(WindowSaverTest)
ZOB_REGISTER_TEST(WindowStatePrefsTest)
#include "tst_WindowSaver.moc"
