#include "platform/Placement.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace platform {

namespace {

// The strip along the frame's top edge where a window manager draws the
// title bar, and how much of it must be on an available area for the user to
// grab it.
constexpr int kTitleBarHeight = 24;
constexpr int kGrabWidth = 48;

bool TitleBarReachable(const QRect& frame, const QRect& area)
{
    const QRect titleBar(frame.left(), frame.top(), frame.width(), kTitleBarHeight);
    const QRect shown = titleBar.intersected(area);
    return shown.height() == kTitleBarHeight && shown.width() >= std::min(kGrabWidth, frame.width());
}

// The area nearest to the frame's top-left corner.
QRect NearestArea(const QRect& frame, const QList<QRect>& areas)
{
    const auto distance = [&frame](const QRect& area) {
        const QPoint inside(std::clamp(frame.left(), area.left(), area.right()),
                            std::clamp(frame.top(), area.top(), area.bottom()));
        return (inside - frame.topLeft()).manhattanLength();
    };
    return *std::min_element(areas.begin(), areas.end(),
                             [&](const QRect& a, const QRect& b) { return distance(a) < distance(b); });
}

// The frame margins that the window manager has given the window so far;
// null before it has framed the window.
QMargins FrameMargins(const QWidget* window)
{
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

// Moves and sizes a window's frame to the bounds asked once the window
// manager has framed the window: until then only the client area is known,
// and the bounds set were taken as the client area's. The frame exists when
// the window is first exposed, though its margins may reach the program a
// little later; without a window manager they never do.
class FramePlacer : public QObject {
public:
    FramePlacer(QWidget* window, const QRect& frame, Qt::WindowStates state)
        : QObject(window), window_(window), frame_(frame), state_(state)
    {
        window->windowHandle()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, &FramePlacer::place);
        }
        return false;
    }

private:
    void place()
    {
        QWindow* handle = window_->windowHandle();
        const QMargins margins = handle ? handle->frameMargins() : QMargins();
        if (margins.isNull() && handle && ++tries_ < kTries) {
            QTimer::singleShot(kRetryMs, this, &FramePlacer::place);
            return;
        }
        if (!margins.isNull() && window_->windowState() == Qt::WindowNoState) {
            // One request, of the client area inside the frame asked.
            window_->setGeometry(frame_.marginsRemoved(margins));
        }
        // A window that opens maximized or minimized takes that state only
        // now: its frame margins are known in the normal state alone, and the
        // normal bounds are what it returns to.
        if (state_ != Qt::WindowNoState) window_->setWindowState(state_);
        deleteLater();
    }

    static constexpr int kRetryMs = 20;
    static constexpr int kTries = 250;  // five seconds

    QWidget* window_;
    QRect frame_;
    Qt::WindowStates state_;
    int tries_ = 0;
};

}  // namespace

QRect ReachableFrame(const QRect& frame, const QList<QRect>& areas)
{
    if (areas.isEmpty()) return frame;
    for (const QRect& area : areas) {
        if (TitleBarReachable(frame, area) && frame.width() <= area.width() && frame.height() <= area.height())
            return frame;
    }
    const QRect area = NearestArea(frame, areas);
    QRect placed(frame.topLeft(), frame.size().boundedTo(area.size()));
    if (placed.size() != frame.size() || !TitleBarReachable(placed, area)) {
        placed.moveLeft(std::clamp(placed.left(), area.left(), area.right() - placed.width() + 1));
        placed.moveTop(std::clamp(placed.top(), area.top(), area.bottom() - placed.height() + 1));
    }
    return placed;
}

QList<QRect> AvailableAreas()
{
    QList<QRect> areas;
    if (QScreen* primary = QGuiApplication::primaryScreen()) areas.append(primary->availableGeometry());
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen != QGuiApplication::primaryScreen()) areas.append(screen->availableGeometry());
    }
    return areas;
}

void PlaceFrame(QWidget* window, const QRect& frame, Qt::WindowStates state)
{
    const QMargins margins = FrameMargins(window);
    window->move(frame.topLeft());
    window->resize(frame.size().shrunkBy(margins));
    // Platforms without a window manager draw no frames: nothing to wait for.
    const QString platform = QGuiApplication::platformName();
    const bool framed = platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
    if (framed && margins.isNull() && window->windowHandle() && !window->windowHandle()->isExposed())
        new FramePlacer(window, frame, state);
    else
        window->setWindowState(state);
}

void CentreOnScreen(QWidget* dialog)
{
    if (QLayout* layout = dialog->layout()) layout->activate();
    const QWidget* owner = dialog->parentWidget() ? dialog->parentWidget()->window() : QApplication::activeWindow();
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    // Before the window manager has framed the dialog its margins are
    // unknown, and a position set places the client area: take the owner's
    // margins and place the client area inside the frame to be.
    const bool framed = !FrameMargins(dialog).isNull();
    const QMargins margins = framed || !owner ? FrameMargins(dialog) : FrameMargins(owner);
    QRect frame(QPoint(), dialog->size().grownBy(margins));
    frame.moveCenter(screen->availableGeometry().center());
    dialog->move(framed ? frame.topLeft() : frame.topLeft() + QPoint(margins.left(), margins.top()));
}

}  // namespace platform
