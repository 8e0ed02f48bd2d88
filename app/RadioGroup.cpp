/*
 * Builds radio buttons whose id in buttons_ is their item index, so reading and setting the
 * selection need no lookup table.
 */
#include "app/RadioGroup.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>
#include <QSignalBlocker>

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, int columns, QWidget* parent)
    : QGroupBox(caption, parent), buttons_(new QButtonGroup(this))
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 2, 6, 2);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        buttons_->addButton(button, i);
        // Fills row by row: with 4 columns, item 5 lands in row 1, column 1. columns must not be
        // 0.
        grid->addWidget(button, i / columns, i % columns);
    }
    SetItemIndex(0);
}

// Gives -1 when no button is checked, as in a group without items.
int RadioGroup::ItemIndex() const { return buttons_->checkedId(); }

void RadioGroup::SetItemIndex(int index)
{
    // An index without a button leaves the selection unchanged.
    if (QAbstractButton* button = buttons_->button(index)) {
        const QSignalBlocker quiet(buttons_);
        button->setChecked(true);
    }
}

int RadioGroup::ItemCount() const { return static_cast<int>(buttons_->buttons().size()); }
