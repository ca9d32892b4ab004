#pragma once
// A child process that cannot outlive the test: it runs in a process group of its own, dies with
// the test process, and its whole group is killed when the object goes.

#include <QProcess>

class OwnedProcess : public QProcess {
public:
    OwnedProcess();
    ~OwnedProcess() override;

    void sendSignal(int signal);
};
