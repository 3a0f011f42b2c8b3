/*
 * Runs six database test suites in one process and turns their summed results into the exit code.
 */
#include <QCoreApplication>
#include <QStandardPaths>

int runSQLiteLayerTests(int argc, char** argv);
int runDatabaseFileTests(int argc, char** argv);
int runDeletesTests(int argc, char** argv);
int runQueriesTests(int argc, char** argv);
int runChangeListTests(int argc, char** argv);
int runApplyChangesTests(int argc, char** argv);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // Points the standard paths at test locations, so it comes before the first suite.
  QStandardPaths::setTestModeEnabled(true);
  int failures = 0;
  failures += runSQLiteLayerTests(argc, argv);
  failures += runDatabaseFileTests(argc, argv);
  failures += runDeletesTests(argc, argv);
  failures += runQueriesTests(argc, argv);
  failures += runChangeListTests(argc, argv);
  failures += runApplyChangesTests(argc, argv);
  // A raw sum could wrap: 256 would reach a Unix shell as 0.
  return failures == 0 ? 0 : 1;
}
