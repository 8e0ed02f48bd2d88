#pragma once

// Where top-level windows open.

#include <QList>
#include <QRect>

class QWidget;

namespace platform {

// The frame rectangle brought within reach: a frame larger than the
// available area of its screen, or whose title bar would lie on no available
// area, is cut to the nearest area and moved inside it. areas: the available
// areas of the screens, the first being the primary screen's.
QRect ReachableFrame(const QRect& frame, const QList<QRect>& areas);

// The available areas of the screens, the primary screen's first.
QList<QRect> AvailableAreas();

// Places a top-level window so that its frame (title bar and borders
// included) covers frame, then gives it state. Before the window manager has
// framed the window the bounds are the client area's; they are set again as
// the frame's once the window is exposed and its frame margins are known, and
// only then does the window take a maximized or minimized state, so that it
// returns to that frame when restored.
void PlaceFrame(QWidget* window, const QRect& frame, Qt::WindowStates state);

// Centres a fixed-size dialog's frame on the available area of its owner's
// screen (the primary screen without one). Call it once the dialog's
// content, and so its size, is final.
void CentreOnScreen(QWidget* dialog);

}  // namespace platform
