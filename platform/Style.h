#pragma once

// The look of the application's widgets.

class QStyle;

namespace platform {

// The application's style: the platform's default one, except that
// - a drop-down list opens below itself as a list of its set number of rows,
//   not as a menu of every item over the list itself;
// - the picture of a menu bar's overflow button, hidden unless the menus
//   overflow, is read when the button is first drawn, not when the menu bar
//   is made (reading it loads every image plugin).
// The application object installs it; it belongs to the application.
QStyle* NewApplicationStyle();

}  // namespace platform
