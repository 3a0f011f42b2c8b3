// projectdump <manifest>: a developer's and tester's aid that reads a
// text-format project the way a rescan does and prints what it read.

#include "ProjectDump.h"

#include "model/ModelExceptions.h"
#include "platform/FileLocation.h"
#include "projectreader/kova_FileProcessing.h"
#include "projectreader/xojoProject.h"
#include "projectreader/xojoProjectExceptions.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {

// Returns the exit code, so a handler can report and leave main in one statement. The colon is
// dropped when there is no message. Errors go to stderr, which keeps stdout for the dump alone.
int fail(const QString& what, const QString& message) {
  QTextStream(stderr) << "Error: " << what << (message.isEmpty() ? QString() : QStringLiteral(": ") + message)
                      << '\n';
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList arguments = app.arguments();
  // The list includes the program's name, so 2 means exactly one argument.
  if (arguments.size() != 2) {
    QTextStream(stderr) << "usage: projectdump <manifest>\n";
    return 2;
  }

  const FileLocation manifest(arguments.at(1));
  try {
    const QString text = kova_FileProcessing::LoadTextFileContents(manifest).toQString();
    const kova_XojoProjectProcessing::xojoProject project(text, manifest.parent());
    QTextStream out(stdout);
    // DumpProject builds the whole list before the first line is printed, so an exception while
    // reading or dumping leaves no partial output.
    for (const QString& line : DumpProject(project)) out << line << '\n';
  } catch (const kova_FileProcessing::Exceptions::OperationException& e) {
    return fail(QStringLiteral("the manifest could not be loaded"), e.Message());
  } catch (const kova_XojoProjectProcessing::Exceptions::BadParametersException&) {
    return fail(QStringLiteral("bad parameters (an empty manifest?)"), QString());
  } catch (const HierarchyLoopException&) {
    return fail(QStringLiteral("the manifest's containers run in a circle"), QString());
  } catch (const zoProjectParsingException& e) {
    return fail(QStringLiteral("an item file does not read"), e.Message());
  } catch (const RuntimeException& e) {
    // Handlers are tried from top to bottom, so one for a more specific exception belongs above
    // this general one.
    return fail(QStringLiteral("reading failed"), e.Message());
  }
  // Problems that the project merely recorded appear as lines in the dump and do not change the
  // exit code.
  return 0;
}
