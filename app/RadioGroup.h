#pragma once

// A captioned group of radio buttons with one selected item, laid out in
// columns; setting the item index from code emits nothing.

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;

class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(const QString& caption, const QStringList& items, int columns, QWidget* parent = nullptr);

    int ItemIndex() const;
    void SetItemIndex(int index);
    int ItemCount() const;

private:
    QButtonGroup* buttons_;
};
