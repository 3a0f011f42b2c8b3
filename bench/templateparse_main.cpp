// templateparse_bench [n] [--runs r] [--limit-seconds s]: how parsing a
// template grows with its size, in three shapes, each at n, 4n and 16n:
//   depth  n identical IF blocks nested one in another (n at most 62, so
//          that 16n stays within the nesting the parser accepts)
//   width  64n identical IF blocks side by side
//   pages  n levels of sub-page templates, each level opening the next
//          twice
// Each parse runs in a child process of its own, so its peak memory is its
// own: the growth of the resident set over the text the parse starts from.
// Each line gives the least time and peak of the runs, and the ratios to the
// shape's first size; a parse linear in size gives 4 and 16. A parse that
// takes longer than the limit (default 60 s) is stopped and shown as such.

#include "support/TemplateShapes.h"
#include "templates/TemplateNode.h"
#include "templates/zobTemplateSet.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QTextStream out(stdout);

struct Shape {
  const char* name;
  qint64 size;  // blocks or levels
  QString mainTemplate;
  std::unique_ptr<zobTemplateSet> set;
};

Shape MakeShape(const QString& name, qint64 size) {
  const int n = static_cast<int>(size);
  if (name == QLatin1String("depth")) return {"depth", size, TemplateShapes::Nested(n), nullptr};
  if (name == QLatin1String("width")) return {"width", size, TemplateShapes::Flat(n), nullptr};
  return {"pages", size, TemplateShapes::FirstLevel(), TemplateShapes::PageLevels(n)};
}

qint64 ResidentKilobytes() {
  FILE* status = std::fopen("/proc/self/status", "r");
  if (!status) return 0;
  char line[256];
  qint64 kb = 0;
  while (std::fgets(line, sizeof line, status))
    if (std::strncmp(line, "VmRSS:", 6) == 0) kb = std::atoll(line + 6);
  std::fclose(status);
  return kb;
}

struct Result {
  double milliseconds = -1;  // -1: stopped at the limit or failed
  qint64 peakKilobytes = 0;
  bool refused = false;
};

// One parse in a child process: the child reports its time, its peak
// resident set over its start, and whether the parse refused the template.
Result ParseInChild(const Shape& shape, int limitSeconds) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    const qint64 before = ResidentKilobytes();
    Result result;
    QElapsedTimer timer;
    timer.start();
    try {
      PageStack stack;
      TemplateNode root(shape.mainTemplate, shape.set.get(), QStringLiteral("style"), stack);
      result.milliseconds = timer.nsecsElapsed() / 1e6;
    } catch (...) {
      result.milliseconds = timer.nsecsElapsed() / 1e6;
      result.refused = true;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    result.peakKilobytes = std::max<qint64>(0, usage.ru_maxrss - before);
    if (write(pipeEnds[1], &result, sizeof result) != sizeof result) _exit(1);
    _exit(0);
  }
  close(pipeEnds[1]);
  Result result;
  QElapsedTimer waited;
  waited.start();
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (waited.elapsed() > limitSeconds * 1000LL) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      close(pipeEnds[0]);
      return {};
    }
    usleep(2000);
  }
  if (read(pipeEnds[0], &result, sizeof result) != sizeof result) result = {};
  close(pipeEnds[0]);
  return result;
}

QString Ratio(double value, double first) {
  if (value < 0 || first <= 0) return QStringLiteral("-");
  return QString::number(value / first, 'f', 1);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  qint64 n = 60;
  int runs = 3;
  int limitSeconds = 60;
  const QStringList args = app.arguments().mid(1);
  for (qsizetype i = 0; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--runs") && i + 1 < args.size())
      runs = std::max(1, args[++i].toInt());
    else if (args[i] == QLatin1String("--limit-seconds") && i + 1 < args.size())
      limitSeconds = std::max(1, args[++i].toInt());
    else
      n = std::max<qint64>(1, args[i].toLongLong());
  }

  out << "shape  size    chars      ms   x-first   peak KB   x-first\n";
  for (const char* name : {"depth", "width", "pages"}) {
    // Levels of sub-pages: n of them would be a tree of 2^n pages before it
    // is shared, so that shape starts at one level.
    const qint64 base = QLatin1String(name) == QLatin1String("width")   ? 64 * n
                        : QLatin1String(name) == QLatin1String("pages") ? std::max<qint64>(1, n / 60)
                                                                        : std::min<qint64>(n, 62);
    double firstTime = -1;
    double firstPeak = -1;
    for (qint64 factor : {1, 4, 16}) {
      const Shape shape = MakeShape(QLatin1String(name), base * factor);
      Result best;
      for (int run = 0; run < runs; ++run) {
        const Result result = ParseInChild(shape, limitSeconds);
        if (result.milliseconds < 0) {
          best = result;
          break;
        }
        if (best.milliseconds < 0 || result.milliseconds < best.milliseconds) best.milliseconds = result.milliseconds;
        if (run == 0 || result.peakKilobytes < best.peakKilobytes) best.peakKilobytes = result.peakKilobytes;
        best.refused = result.refused;
      }
      if (factor == 1) {
        firstTime = best.milliseconds;
        firstPeak = static_cast<double>(best.peakKilobytes);
      }
      qint64 chars = shape.mainTemplate.size();
      if (shape.set)
        for (qint64 level = 1; level <= shape.size; ++level)
          chars += shape.set->SubPageTemplateContents("L" + QString::number(level)).size();
      out << QString("%1 %2 %3 ").arg(QLatin1String(shape.name), -5).arg(shape.size, 5).arg(chars, 8);
      if (best.milliseconds < 0) {
        out << "   stopped at " << limitSeconds << " s\n";
      } else {
        out << QString("%1 %2 %3 %4").arg(best.milliseconds, 7, 'f', 1).arg(Ratio(best.milliseconds, firstTime), 9)
                   .arg(best.peakKilobytes, 9).arg(Ratio(best.peakKilobytes, firstPeak), 9);
        if (best.refused) out << "   (refused)";
        out << '\n';
      }
      out.flush();
    }
  }
  return 0;
}
