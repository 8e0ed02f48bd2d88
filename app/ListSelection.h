#pragma once

#include <QComboBox>

// Sets a list's current item from code (which raises no handler); an index
// that names no item leaves the list without a current item.
inline void SelectItem(QComboBox* list, int index)
{
    list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
}
