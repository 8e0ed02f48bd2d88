#pragma once

class QColor;
class QLabel;

// Draws the label's text in color, whatever the style's text colour.
void SetTextColor(QLabel* label, const QColor& color);
