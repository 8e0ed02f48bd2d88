/*
 * Changes one colour role in the label's own palette and keeps the rest.
 */
#include "app/LabelColor.h"

#include <QColor>
#include <QLabel>
#include <QPalette>

void SetTextColor(QLabel* label, const QColor& color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}
