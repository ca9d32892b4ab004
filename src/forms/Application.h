#pragma once
// The program's one application object: it owns the forms, runs the event loop, and ends the
// program when the main form closes.

#include "forms/Form.h"

#include <memory>
#include <vector>

class QApplication;
class QTranslator;
class ShutdownSignals;

class TApplication {
public:
    constexpr TApplication() = default;
    ~TApplication();

    // The toolkit sees the program's name and nothing else of the command line: its own
    // options (-reverse, -style, -stylesheet FILE, ...) would change what the program does.
    void Initialize(int argc, char* argv[]);

    template <class Form>
    void CreateForm(Form*& reference)
    {
        auto form = std::make_unique<Form>();
        reference = form.get();
        adopt(std::move(form));
    }

    void Run();
    void Terminate();
    bool Terminated() const { return m_terminated; }
    // Destroys the forms, then the toolkit.
    void Finalize();

    TForm* MainForm() const { return m_mainForm; }

private:
    void adopt(std::unique_ptr<TForm> form);

    int m_argc = 1;
    char* m_argv[2] = {nullptr, nullptr};
    std::unique_ptr<QApplication> m_toolkit;
    std::unique_ptr<QTranslator> m_toolkitTexts;
    std::unique_ptr<ShutdownSignals> m_shutdownSignals;
    std::vector<std::unique_ptr<TForm>> m_forms;
    TForm* m_mainForm = nullptr;
    bool m_terminated = false;
};

extern TApplication* const Application;
