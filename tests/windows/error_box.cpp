// The program where a handler fails, for the end-to-end tests under Wine: the program's own start,
// then an error escaping a handler, which the error box shows; it ends once the box is closed.
// No handler of the program fails, so the program itself never shows that box. As the box is
// shown it prints the font of the box's text and the system's font for message boxes, each as
// "FAMILY PIXELS" in the pixels of the box's screen.

#include "controls/Events.h"
#include "forms/Application.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFontInfo>
#include <QTextEdit>

#include <windows.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace {

class FontReport : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const auto* box = qobject_cast<QDialog*>(watched);
        const auto* text = box ? box->findChild<QTextEdit*>() : nullptr;
        if (event->type() != QEvent::Show || !text)
            return false;
        const QFontInfo shown(text->font());
        // The system's figures are the box's screen's device pixels.
        const UINT dpi = UINT(std::lround(USER_DEFAULT_SCREEN_DPI * box->devicePixelRatioF()));
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof metrics;
        if (!SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi))
            return false;
        // The toolkit asks the system for the whole pixel nearest to its size in points.
        const long pixels = std::lround(shown.pointSizeF() * dpi / 72.0);
        std::printf("text %s %ld px, message font %ls %ld px\n", qPrintable(shown.family()), pixels,
                    metrics.lfMessageFont.lfFaceName, std::labs(metrics.lfMessageFont.lfHeight));
        std::fflush(stdout);
        return false;
    }
};

} // namespace

int main(int argc, char* argv[])
{
    Application->Initialize(argc, argv);
    FontReport report;
    qApp->installEventFilter(&report);
    fire([](TObject*) { throw std::runtime_error("Der Versuch ist gescheitert."); }, nullptr);
    qApp->removeEventFilter(&report);
    Application->Finalize();
    return 0;
}
