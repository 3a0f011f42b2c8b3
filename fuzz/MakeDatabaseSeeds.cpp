// Writes the seeds of the database fuzz target into the folder given: the
// sound and the damaged document databases of the database tests, with few
// rows and small pages. A seed is one file, so journals are left out.

#include "support/DamagedDatabases.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: fuzz_seeds <folder>\n", stderr);
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  if (!folder.mkpath(QStringLiteral("."))) {
    std::fprintf(stderr, "cannot make %s\n", argv[1]);
    return 1;
  }
  constexpr int kRows = 20;
  constexpr int kPageSize = 512;
  const QList<DamagedDatabases::Case> seeds =
      DamagedDatabases::Refused(kRows, kPageSize) + DamagedDatabases::Sound(kRows, kPageSize);
  for (qsizetype i = 0; i < seeds.size(); ++i) {
    const DamagedDatabases::Case& seed = seeds[i];
    QString name = seed.name;
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
    const QString path = folder.filePath(QStringLiteral("%1-%2.zobrin").arg(i, 2, 10, QLatin1Char('0')).arg(name));
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
    if (!seed.make(path)) {
      std::fprintf(stderr, "cannot make the seed %s\n", qPrintable(seed.name));
      return 1;
    }
    QFile::remove(path + QStringLiteral("-journal"));
  }
  return 0;
}
