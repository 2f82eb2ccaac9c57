// A suite that crashes on purpose, as a double free in a real suite would.
// Not a test of its own: suite_crash.sh runs it to see that a crash ends a
// suite at once under the environment every suite gets.
#include <QtTest>

#include <cstdlib>

class CrashingSuite : public QObject {
    Q_OBJECT

private slots:
    void freesTwice()
    {
        // volatile: the compiler must not see through the second free.
        void* volatile block = std::malloc(32);
        std::free(block);
        std::free(block);
    }
};

QTEST_MAIN(CrashingSuite)
#include "crashing_suite.moc"
