#include "forms/Dialogs.h"

#include "artwork_paths.h"
#include "artwork_pixels.h"
#include "forms/BoxTitleBar.h"
#include "forms/Form.h"
#include "forms/MessageText.h"
#include "platform/AnsiQt.h"
#include "platform/ScreenCentring.h"
#include "platform/wayland/Wayland.h"
#include "platform/windows/BoxIcon.h"
#include "platform/x11/DesktopHints.h"
#include "platform/x11/SizeSteps.h"
#include "texts/Texts.h"

#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// A title and a close button, nothing to minimise or maximise: from the desktop's title bar, or
// on Wayland from the box's own (see TBoxTitleBar).
Qt::WindowFlags borderOfABox()
{
    return runsOnWayland() ? Qt::Dialog | Qt::FramelessWindowHint
                           : Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
}

// The box: its icon at the top left, the text to its right, one OK button centred below, which
// is the default and, with Escape, the cancel button. It takes the size its contents need and
// cannot be resized; it is centred on the screen, frame included.
class TMessageForm : public QDialog {
public:
    TMessageForm(const QString& text, morvane::TMsgDlgType type, QWidget* owner) : QDialog(owner, borderOfABox())
    {
        const bool error = type == morvane::TMsgDlgType::Error;
        setWindowTitle(toQString(error ? std::string_view(Texts::ErrorTitle) : std::string_view(Texts::MessageTitle)));
        auto* whole = new QVBoxLayout(this);
        whole->setSizeConstraint(QLayout::SetFixedSize);
        whole->setContentsMargins({});
        whole->setSpacing(0);
        if (windowFlags() & Qt::FramelessWindowHint)
            whole->addWidget(new TBoxTitleBar(*this));
        auto* grid = new QGridLayout;
        whole->addLayout(grid);
        grid->setContentsMargins(
            style()->pixelMetric(QStyle::PM_LayoutLeftMargin), style()->pixelMetric(QStyle::PM_LayoutTopMargin),
            style()->pixelMetric(QStyle::PM_LayoutRightMargin), style()->pixelMetric(QStyle::PM_LayoutBottomMargin));
        auto* icon = new QLabel(this);
        icon->setPixmap(QPixmap::fromImage(iconOfBox(error)));
        icon->setFixedSize(icon->pixmap().deviceIndependentSize().toSize());
        grid->addWidget(icon, 0, 0, Qt::AlignTop);
        m_text = new TMessageText(text, halfScreen(), roomForText(*grid, icon->width(), owner), this);
        grid->addWidget(m_text, 0, 1);
        auto* ok = new QPushButton(toQString(Texts::Ok), this);
        ok->setDefault(true);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        grid->addWidget(ok, 1, 0, 1, 2, Qt::AlignHCenter);
        ok->setFocus();
    }

protected:
    // Without the desktop's frame, a line of its own round the box.
    void paintEvent(QPaintEvent* event) override
    {
        QDialog::paintEvent(event);
        if (windowFlags() & Qt::FramelessWindowHint) {
            QPainter painter(this);
            painter.setPen(palette().color(QPalette::Dark));
            painter.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    }

    void showEvent(QShowEvent* event) override
    {
        QDialog::showEvent(event);
        publishMessageBoxBorder(*this); // before the window maps, after the toolkit's own hints
        stepFromMinimumSize(*this); // its fixed size, now that the layout has given it
        centreOnScreen(*this);
    }

    // Copying and selecting all act on the text wherever the focus is in the box.
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->matches(QKeySequence::Copy))
            m_text->copyMessage();
        else if (event->matches(QKeySequence::SelectAll))
            m_text->selectWholeMessage();
        else
            QDialog::keyPressEvent(event);
    }

private:
    const QScreen& screenOfBox() const { return screen() ? *screen() : *QGuiApplication::primaryScreen(); }

    // The system's icon where its boxes have one of their own (Windows), the program's drawing
    // elsewhere.
    QImage iconOfBox(bool error) const
    {
        const QImage system =
            windowsBoxIcon(error ? BoxIconKind::Error : BoxIconKind::Information, screenOfBox().devicePixelRatio());
        return system.isNull() ? pixelsFromResource(error ? artwork::errorIconPixels : artwork::informationIconPixels)
                               : system;
    }

    int halfScreen() const { return screenOfBox().geometry().width() / 2; }

    // The widest the text may be with the box still on the screen: the work area less what the
    // box needs beside its text, and less the frame, which the window manager adds as it does
    // to the window the box belongs to.
    int roomForText(const QGridLayout& grid, int iconWidth, const QWidget* owner) const
    {
        const QMargins margins = grid.contentsMargins();
        const int frame = owner ? owner->frameGeometry().width() - owner->width() : 0;
        return screenOfBox().availableGeometry().width() - frame - margins.left() - margins.right() - iconWidth
            - grid.horizontalSpacing();
    }

    TMessageText* m_text = nullptr;
};

// The box belongs to the window it came from: the active one, or else the program's own window
// (where no window manager runs, no window is ever active).
QWidget* owningWindow()
{
    if (QWidget* active = QApplication::activeWindow())
        return active;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (dynamic_cast<TForm*>(window) && window->isVisible())
            return window;
    return nullptr;
}

} // namespace

morvane::TModalResult MessageDlg(std::string_view ansiText, morvane::TMsgDlgType type,
                                 std::initializer_list<morvane::TMsgDlgBtn>, [[maybe_unused]] int helpContext)
{
    Q_ASSERT(helpContext == 0);
    QWidget* owner = owningWindow();
    // Lines are kept with a lone CR between them; the box's text has a line feed there.
    TMessageForm box(toQString(ansiText).replace(QLatin1Char('\r'), QLatin1Char('\n')), type, owner);
    box.exec();
    if (owner && owner->isVisible())
        owner->activateWindow(); // back to the window it came from, its focus where it was
    return morvane::TModalResult::Ok;
}
