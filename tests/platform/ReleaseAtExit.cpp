// release_at_exit FILE: hands an object that is slow to free over to
// BackgroundRelease and returns from main at once. Its destructor writes
// FILE, so the file tells that the freeing was finished, not cut off, by
// the program's end.
#include "platform/BackgroundRelease.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>

namespace {

struct SlowToFree {
  QString path;
  ~SlowToFree() {
    QThread::msleep(300);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write("freed");
  }
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  if (argc != 2) return 2;
  auto object = std::make_unique<SlowToFree>();
  object->path = QString::fromLocal8Bit(argv[1]);
  BackgroundRelease::Release(std::move(object));
  return 0;
}
