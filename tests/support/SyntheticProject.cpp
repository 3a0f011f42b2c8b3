/*
 * Generates a project on disk whose contents depend only on the element count, the member count
 * and changeEvery. Write goes through the elements, adds a manifest line for each and writes its
 * text from ElementText, which in turn joins the pieces MemberText returns. Names, kinds and
 * object IDs come from the element number alone, so writing the same project with another
 * changeEvery alters stored member details but no identity. ChangedMembers predicts how many
 * members such a rewrite touches, and must agree with the test in ElementText.
 */
#include "support/SyntheticProject.h"

#include <QDir>
#include <QFile>

namespace {

void writeFile(const QString& path, const QString& text) {
  QFile file(path);
  // A file that cannot be opened ends the whole process through qFatal, so callers get no error to
  // handle.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write %s", qPrintable(path));
  file.write(text.toUtf8());
}

// Sixteen hexadecimal digits padded with zeros, offset by 0x10000 so that element 0 does not get a
// zero ID. Element 5 gives &h0000000000010005.
QString objectID(int element) { return QStringLiteral("&h%1").arg(0x10000 + element, 16, 16, QLatin1Char('0')); }

// Every fourth element is a module: 3, 7, 11 and so on. The names therefore run C0, C1, C2, M3,
// C4.
bool isModule(int element) { return element % 4 == 3; }

QString elementName(int element) { return (isModule(element) ? QStringLiteral("M") : QStringLiteral("C")) + QString::number(element); }

}  // namespace

QStringList SyntheticProject::Write(const QString& folder, int changeEvery) const {
  QDir().mkpath(folder);
  QString manifest = QStringLiteral("Type=Desktop\nRBProjectVersion=2023.01\n");
  QStringList files;
  for (int element = 0; element < pElements; ++element) {
    const QString file = elementName(element) + QStringLiteral(".xojo_code");
    // The file name here is relative, as the manifest lies in the same folder as the item files.
    // Nothing in this line depends on changeEvery, so the manifest is the same for every revision.
    manifest += (isModule(element) ? QStringLiteral("Module=") : QStringLiteral("Class=")) + elementName(element) +
                u';' + file + u';' + objectID(element) + QStringLiteral(";&h0000000000000000;false\n");
    const QString path = QDir(folder).filePath(file);
    writeFile(path, ElementText(element, changeEvery));
    files.append(path);
  }
  writeFile(QDir(folder).filePath(ManifestName()), manifest);
  return files;
}

qint64 SyntheticProject::ChangedMembers(int changeEvery) const {
  const qint64 all = qint64(pElements) * pMembers;
  // Rounds up, because member 0 is itself a multiple. With 3 elements of 10 members and
  // changeEvery 7, the changed numbers are 0, 7, 14, 21 and 28, and (30 + 6) / 7 gives 5. Zero or
  // less means no changes and also avoids dividing by zero.
  return changeEvery <= 0 ? 0 : (all + changeEvery - 1) / changeEvery;
}

QString SyntheticProject::ElementText(int element, int changeEvery) const {
  const QString name = elementName(element);
  const QString kind = isModule(element) ? QStringLiteral("Module") : QStringLiteral("Class");
  QString text = QStringLiteral("#tag ") + kind + u'\n' + QStringLiteral("Protected ") + kind + u' ' + name + u'\n';
  if (!isModule(element)) text += QStringLiteral("Inherits Base%1\n").arg(element % 7);
  for (int member = 0; member < pMembers; ++member) {
    // Numbers members across the whole project: with 10 members per element, member 3 of element 2
    // is 23. The widening to qint64 comes before the multiplication, so large projects do not
    // overflow an int.
    const qint64 number = qint64(element) * pMembers + member;
    const bool changed = changeEvery > 0 && number % changeEvery == 0;
    text += MemberText(member, changed ? 2 : 1);
  }
  text += QStringLiteral("\n\t#tag Note, Name = ]\n\t\tElement %1 of the synthetic project.\n\t#tag EndNote\n\n").arg(name);
  // Steps by 10 to meet just the members that MemberText writes as Run methods, so each of these
  // notes names a method that exists in the element. Changing the position of that kind in the
  // switch means changing this loop.
  for (int member = 0; member < pMembers; member += 10)
    text += QStringLiteral("\t#tag Note, Name = ] M: Run%1\n\t\tThe note of Run%1.\n\t#tag EndNote\n\n").arg(member);
  text += QStringLiteral("End ") + kind + QStringLiteral("\n#tag End") + kind + u'\n';
  return text;
}

// Each kind keeps the revision in one stored column.
QString SyntheticProject::MemberText(int member, int revision) {
  // The last digit of the member number picks the kind, and the whole number goes into the names
  // to keep them apart: member 13 is the constant kText13. The revision must stay out of the
  // member's own name, or a changed member would look like one removed and another added.
  const QString j = QString::number(member);
  const QString r = QString::number(revision);
  switch (member % 10) {
    case 0:
      return "\t#tag Method, Flags = &h0\n\t\tSub Run" + j + "(value As Integer, label As String)\n"
             "\t\t  '] Runs step " + j + ", revision " + r + ".\n\t\t  '] value:: the amount\n"
             "\t\t  '] label:: the caption\n\t\t  Dim x As Integer = value\n\t\tEnd Sub\n\t#tag EndMethod\n\n";
    case 1:  // overloads of one name, told apart by their parameter types
      return "\t#tag Method, Flags = &h0\n\t\tFunction Compute(v As T" + j + ") As Double\n"
             "\t\t  '] Computes for T" + j + ", revision " + r + ".\n\t\t  Return 0\n\t\tEnd Function\n"
             "\t#tag EndMethod\n\n";
    case 2:
      return "\t#tag Property, Flags = &h0\n\t\t#tag Note\n\t\t\t'] Holds value " + j + ", revision " + r +
             ".\n\t\t#tag EndNote\n\t\tValue" + j + " As Integer = " + j + "\n\t#tag EndProperty\n\n";
    case 3:
      // Only the default text carries the revision; the German and French texts stay the same in
      // both.
      return "\t#tag Constant, Name = kText" + j + ", Type = String, Dynamic = True, Default = \\\"Text " + j + " r" +
             r + "\", Scope = Public\n\t\t#Tag Instance, Platform = Any, Language = de, Definition  = \\\"Text " + j +
             " de\"\n\t\t#Tag Instance, Platform = Any, Language = fr, Definition  = \\\"Text " + j +
             " fr\"\n\t#tag EndConstant\n\n";
    case 4:
      return "\t#tag Enum, Name = Mode" + j + ", Type = Integer, Flags = &h0\n\t\tFirst\n\t\tSecond = " + r +
             "\n\t#tag EndEnum\n\n";
    case 5:
      return "\t#tag Structure, Name = Pair" + j + ", Flags = &h0\n\t\tLeft As Integer\n\t\tRight" + r +
             " As Integer\n\t#tag EndStructure\n\n";
    case 6:
      return "\t#tag DelegateDeclaration, Flags = &h0\n\t\tDelegate Sub Notify" + j + "(sender As Object, code" + r +
             " As Integer)\n\t#tag EndDelegateDeclaration\n\n";
    case 7:
      return "\t#tag Method, Flags = &h0\n\t\tShared Function Make" + j + "() As Integer\n"
             "\t\t  '] Makes item " + j + ", revision " + r + ".\n\t\t  Return " + j + "\n\t\tEnd Function\n"
             "\t#tag EndMethod\n\n";
    case 8:
      // The revision shows in the library name, while the alias depends on the member number
      // alone.
      return "\t#tag ExternalMethod, Flags = &h21\n\t\tPrivate Soft Declare Sub Native" + j + " Lib \"libnative" + r +
             "\" Alias \"native_" + j + "\" (p As Ptr)\n\t#tag EndExternalMethod\n\n";
    default:
      return "\t#tag ComputedProperty, Flags = &h0\n\t\t#tag Note\n\t\t\t'] Size " + j + ", revision " + r +
             ".\n\t\t#tag EndNote\n\t\t#tag Getter\n\t\t\tGet\n\t\t\t  Return " + j +
             "\n\t\t\tEnd Get\n\t\t#tag EndGetter\n\t\tSize" + j + " As Integer\n\t#tag EndComputedProperty\n\n";
  }
}
