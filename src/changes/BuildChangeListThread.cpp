#include "changes/BuildChangeListThread.h"

#include "database/zobDatabase.h"
#include "model/records/zob_DB_SourceChanges.h"
#include "platform/BackgroundRelease.h"
#include "platform/SharedExceptions.h"
#include "platform/TextCase.h"
#include "projectreader/kova_FileProcessing.h"
#include "projectreader/xojoProject.h"

using kova_XojoProjectProcessing::xojoProject;

BuildChangeListThread::BuildChangeListThread(const FileLocation& file, qint64 sourceID,
                                             std::shared_ptr<zobDatabase> db, QObject* parent)
    : KillableThread(parent) {
  setStackSize(kStackSize);
  pFile = file;
  pSourceID = sourceID;
  pDB = std::move(db);
}

BuildChangeListThread::~BuildChangeListThread() {
  // The project model and the change list are many small objects; the
  // thread object goes away on the main thread, which should not wait for
  // their freeing (a cancelled scan's results are never even read).
  BackgroundRelease::Release(std::shared_ptr<const void>(std::move(pDBChanges)));
  BackgroundRelease::Release(std::shared_ptr<const void>(std::move(pProject)));
}

QStringList BuildChangeListThread::Errors() const {
  QStringList copy;
  for (const QString& text : pErrors) {
    copy.append(text);
    yieldPoint();
  }
  return copy;
}

void BuildChangeListThread::Event_Run() {
  if (pFile.isNone() || !pDB || pSourceID < 1) {
    pErrors.append(QStringLiteral("BCLT: Bad Parameters"));
    return;
  }

  try {
    ReadAndCompare();
  } catch (const ThreadEndException&) {
    throw;  // a stop unwinds on to the thread's end, which notes it
  } catch (const EndException&) {
    throw;
  } catch (const kova_FileProcessing::Exceptions::OperationException&) {
    pErrors.append(QStringLiteral("BCLT: File Processing Operation Exception"));
  } catch (const zobDatabaseException&) {
    pErrors.append(QStringLiteral("BCLT: Database Exception"));
  } catch (const DatabaseOperationFailedException&) {
    // A statement of the comparison that the item model runs itself, such
    // as the one read of a source's constant instances.
    pErrors.append(QStringLiteral("BCLT: Database Exception"));
  } catch (const RuntimeException& failure) {
    // The cause follows the fixed text when the error carries one: the item
    // file and block that did not read, or what SQLite said about a failed
    // statement. Without it the user could not tell where to look.
    pErrors.append(QStringLiteral("BCLT: Other Exception"));
    if (!failure.Message().isEmpty()) pErrors.append(failure.Message());
  } catch (...) {
    pErrors.append(QStringLiteral("BCLT: Other Exception"));
  }
}

void BuildChangeListThread::ReadAndCompare() {
  // Only the field after the last "." counts: "Release.1.2.rbvcp" is a text
  // project, "Project." has an empty extension.
  const QString extension = pFile.name().section(u'.', -1);
  // Read before the extension is looked at, so an unreadable file is
  // reported as such whatever its name.
  const QString projectText = kova_FileProcessing::LoadTextFileContents(pFile).toQString();

  if (textEquals(extension, u"xml") || textEquals(extension, u"xojo_xml_project")) {
    pErrors.append(QStringLiteral("BCLT: XML Project not supported."));
  } else if (textEquals(extension, u"rbvcp") || textEquals(extension, u"xojo_project")) {
    auto project = std::make_shared<xojoProject>(projectText, pFile.parent());
    pProject = project;
    pDBChanges = pDB->BuildChangeList(pSourceID, project.get());
    pSkippedExternalFiles = project->CopySkippedExternalFiles();
  } else {
    pErrors.append(QStringLiteral("BCLT: Unknown Project Format."));
  }
}
