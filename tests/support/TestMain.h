#pragma once
// Tests run under the program's own application set-up: the same style, the same handling of
// shutdown signals.

#include "forms/Application.h"

#include <QApplication>
#include <QTest>

// Runs the test class's tests; the program's exit code is the number of failures.
template <class TestClass>
int runTests(int argc, char* argv[])
{
    QApplication toolkit(argc, argv);
    Application->Initialize(0, nullptr);
    TestClass test;
    const int failures = QTest::qExec(&test, argc, argv);
    Application->Finalize();
    return failures;
}

#define MORVANE_TEST_MAIN(TestClass)                                                                                   \
    int main(int argc, char* argv[])                                                                                   \
    {                                                                                                                  \
        return runTests<TestClass>(argc, argv);                                                                        \
    }
